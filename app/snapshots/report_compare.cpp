// The comparison of places: the band levels of several reports side by side.
#include "analysis/assessment.h"
#include "analysis/bands.h"
#include "app/snapshots/assessment_text.h"
#include "app/snapshots/report.h"

#include <cmath>
#include <limits>
#include <set>

namespace zv::app {

namespace {

// Neighbouring 1/3 octave centres lie about 26 % apart, so this tolerance joins nominal and exact
// centres such as 1250 and 1258.9 Hz but never two bands.
constexpr double kSameBand = 0.03;

// Frequencies closer than 3 % are one band; `b` is the frequency tested.
bool sameBand(double a, double b)
{
    // Relative to `b`, so the order of the arguments matters: 100 against 103.05 is 2.96 % off and
    // matches, 103.05 against 100 is 3.05 % off and does not. `b` must not be 0, which
    // usablePoint() sees to.
    return std::fabs(a / b - 1.0) < kSameBand;
}

// One column of the comparison. `bands` points into the reports given to compare(), so it must not
// outlive them.
struct Gathered {
    const ReportBands* bands;
    QString column;
};

// Band points that can take part: a finite frequency above 0.
bool usablePoint(const std::pair<double, double>& p)
{
    // The level is not tested: a point with a NaN level still makes a row.
    return std::isfinite(p.first) && p.first > 0;
}

QString titleFor(ReportKind kind, int condition)
{
    if (kind == ReportKind::Transfer)
        return Report::tr("Comparison: transfer function");
    switch (condition) {
    case 1: return Report::tr("Comparison: spectrum (pink noise)");
    case 2: return Report::tr("Comparison: spectrum (white noise)");
    case 3: return Report::tr("Comparison: spectrum (sine wave)");
    default: return Report::tr("Comparison: spectrum (generator stopped)");
    }
}

// Works in two passes, because the rows must be complete before a level can be given its place:
// first the frequencies of all sets, then the levels of each.
ReportSection compareSets(ReportKind kind, int condition, const std::vector<Gathered>& sets)
{
    // The rows: each point's frequency unless one already taken lies in its
    // band. A sorted set keeps this O(points log rows) for damaged files.
    std::set<double> taken;
    for (const auto& g : sets) {
        for (const auto& p : g.bands->points) {
            if (!usablePoint(p))
                continue;
            const double b = p.first;
            bool found = false;
            // The window is a hair wider than the tolerance so that rounding cannot hide a row at
            // its edge; sameBand() then decides. For 1000 Hz it runs from about 970 to 1030.
            for (auto it = taken.lower_bound(b * (1.0 - kSameBand) * (1.0 - 1e-9));
                 it != taken.end() && *it <= b * (1.0 + kSameBand) * (1.0 + 1e-9); ++it) {
                if (sameBand(*it, b)) {
                    found = true;
                    break;
                }
            }
            // The first frequency seen names the row: after 1000, a point at 1010 adds nothing,
            // while 1040 opens a row of its own.
            if (!found)
                taken.insert(b);
        }
    }
    const std::vector<double> rows(taken.begin(), taken.end());

    // Each set's level per row: its last point in the row's band.
    std::vector<std::vector<std::pair<double, double>>> aligned;
    aligned.reserve(sets.size());
    for (const auto& g : sets) {
        // Every set gets all rows, with NaN where it has no point, so index r means the same band
        // in each.
        std::vector<std::pair<double, double>> levels(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            levels[r] = {rows[r], std::numeric_limits<double>::quiet_NaN()};
        for (const auto& p : g.bands->points) {
            if (!usablePoint(p))
                continue;
            const double f = p.first;
            // The binary search relies on the ascending order the set gave. A point can fill two
            // rows: 1017 Hz lies in the band of both 1000 and 1035.
            for (auto it = std::lower_bound(rows.begin(), rows.end(), f * (1.0 - kSameBand) * (1.0 - 1e-9));
                 it != rows.end() && *it <= f * (1.0 + kSameBand) * (1.0 + 1e-9); ++it)
                if (sameBand(*it, f))
                    levels[size_t(it - rows.begin())].second = p.second;
        }
        aligned.push_back(std::move(levels));
    }

    ReportSection section;
    section.kind = kind;
    section.title = titleFor(kind, condition);
    // The sets aligned on the table's rows: bands 1 % apart are compared as one.
    section.findings = AssessmentText::places(analysis::compareSpectra(aligned), int(sets.size()));

    ReportTable table;
    table.title = Report::tr("1/3 octave levels by place");
    QStringList header{Report::tr("Band (Hz)")};
    for (size_t j = 0; j < sets.size(); ++j)
        header << QString::number(j + 1);
    table.rows.reserve(qsizetype(rows.size()) + 1);
    table.rows << header;
    for (size_t r = 0; r < rows.size(); ++r) {
        QStringList row;
        row.reserve(qsizetype(sets.size()) + 1);
        row << QString::fromStdString(analysis::frequencyLabel(rows[r]));
        for (const auto& levels : aligned)
            row << Report::formatNumber(levels[r].second, 1);
        table.rows << row;
    }
    // The columns carry only numbers, to stay narrow; these notes tell which place each number
    // stands for.
    for (size_t j = 0; j < sets.size(); ++j)
        table.notes << Report::tr("%1: %2").arg(QString::number(j + 1), sets[j].column);
    section.tables << table;
    return section;
}

} // namespace

QList<ReportSection> Report::compare(const QList<Report>& places)
{
    QList<ReportSection> out;
    for (const ReportKind kind : {ReportKind::Spectrum, ReportKind::Transfer}) {
        for (int condition = 0; condition <= 3; ++condition) {
            std::vector<Gathered> sets;
            int contributing = 0;
            for (const auto& place : places) {
                for (const auto& section : place.sections) {
                    if (section.kind != kind)
                        continue;
                    bool contributed = false;
                    for (const auto& bands : section.bands) {
                        if (bands.condition != condition)
                            continue;
                        // The size counts the section's bands of every condition, so a place with
                        // one pink and one white entry has its band names shown in both
                        // comparisons.
                        const QString column = section.bands.size() < 2
                            ? place.title
                            : QStringLiteral("%1 \u00b7 %2").arg(place.title, bands.name);
                        sets.push_back({&bands, column});
                        contributed = true;
                    }
                    contributing += contributed ? 1 : 0;
                }
            }
            if (contributing < 2 || sets.size() < 2)
                continue;
            out << compareSets(kind, condition, sets);
        }
    }
    return out;
}

} // namespace zv::app

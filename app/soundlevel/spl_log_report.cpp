/*
 * Writes a stored sound level log as a PDF: a facts list, a whole-log table with a row per input,
 * a level graph, then pages of time rows. The entry point picks a row length, aggregates the log
 * to it and computes a summary per channel, then runs the same layout routine twice on one object.
 * The first run has no painter and just advances the page counter; its result becomes the total in
 * the footers of the second. Both runs must therefore take the same page breaks, so positions are
 * computed from sizes and font metrics, outside the blocks that need a painter.
 */
#include "app/soundlevel/spl_log_report.h"

#include "app/shell/audio_loss_json.h"
#include "app/shell/pdf_output.h"
#include "app/soundlevel/spl_log_graph.h"
#include "app/soundlevel/spl_log_texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// Sizes are in points, so the same font scales with the resolution of the device it is measured or
// drawn on.
QFont styled(double points, int weight)
{
    QFont f = QGuiApplication::font();
    f.setPointSizeF(points);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QString utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Lays the report out once to count its pages and once more to draw it; with
// a null painter nothing is drawn.
struct Report {
    // Held by reference, so the log must outlive the report object.
    const StoredSplLog& stored;
    // Index of the frequency weighting, 0 to 2; the caller clamps it, since it subscripts the
    // level arrays directly.
    int w;
    QPdfWriter* writer;
    QPainter* p = nullptr;
    // Page size in the writer's pixels; both must be set before draw(), as the page breaks and
    // column widths derive from them.
    double W = 0, H = 0;
    int page = 1;
    // Stays 1 during the counting pass, where no footer is drawn, and holds the real total before
    // the drawing pass.
    int pages = 1;

    QFont title = styled(16, 700), facts = styled(10, 400), heading = styled(11, 700), tableHead = styled(9, 700),
          tableRow = styled(9, 400), small = styled(8, 400), rowHead = styled(8, 700), rowFont = styled(8, 400),
          note = styled(7.5, 400);
    QColor textColor{32, 36, 44};
    QColor ruleColor{192, 196, 204};

    // Measures against the PDF writer, not the screen, so text widths and line heights are in the
    // same units as W and H and come out alike with and without a painter.
    QFontMetricsF metrics(const QFont& f) const { return QFontMetricsF(f, writer); }
    double lineHeight(const QFont& f) const { return metrics(f).height(); }
    // Where page content ends: the footer keeps its line and some space.
    double contentBottom() const { return H - lineHeight(small) - 31.25; }

    // Takes the baseline, not the top edge, so callers add the font's ascent to the top of the
    // line.
    void text(const QFont& f, double x, double baseline, const QString& s)
    {
        if (!p)
            return;
        // Font and pen are set on each call because the painter is shared: after rule() the pen
        // still has the rule's colour and width.
        p->setFont(f);
        p->setPen(textColor);
        p->drawText(QPointF(x, baseline), s);
    }
    void cell(const QFont& f, const QRectF& r, int align, const QString& s)
    {
        if (!p)
            return;
        p->setFont(f);
        p->setPen(textColor);
        // Shortened only when it would reach into the next cell's text.
        const bool fits = metrics(f).horizontalAdvance(s) <= r.width() + 18.75;
        // A cell narrower than its insets has a negative width; it counts as zero here, so the
        // elision gets a valid limit.
        p->drawText(r, align, fits ? s : metrics(f).elidedText(s, Qt::ElideRight, std::max(0.0, r.width())));
    }
    void rule(double y)
    {
        if (!p)
            return;
        p->setPen(QPen(ruleColor, 3.125, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p->drawLine(QPointF(0, y), QPointF(W, y));
    }
    void footer()
    {
        if (!p)
            return;
        p->setFont(small);
        p->setPen(textColor);
        const double lh = lineHeight(small);
        p->drawText(QRectF(0, H - lh, W, lh), Qt::AlignRight | Qt::AlignVCenter,
                    QCoreApplication::translate("zv::app::SplLogDialog", "Orvane · %1 / %2").arg(page).arg(pages));
    }
    // The footer has to come first: once the writer has moved on, the painter draws on the new
    // page. The counter rises without a painter too, which is how the first pass counts. The last
    // page gets no footer from here, so draw() adds that one itself before it returns.
    void newPage()
    {
        footer();
        if (p)
            writer->newPage();
        ++page;
    }

    void draw(const std::vector<zv::analysis::SplLogSummary>& summaries,
              const std::vector<zv::analysis::SplLogRow>& rows, int M);
};

void Report::draw(const std::vector<zv::analysis::SplLogSummary>& summaries,
                  const std::vector<zv::analysis::SplLogRow>& rows, int M)
{
    const auto& log = stored.log;
    const std::size_t channels = log.channels.size();
    const double d = log.duration();
    // Restarts the count, as the second pass runs on the same object and would otherwise go on
    // from the first pass's total.
    page = 1;

    // Page 1: title and facts.
    text(title, 0, metrics(title).ascent(), QCoreApplication::translate("zv::app::SplLogDialog", "Sound level report"));
    double y = lineHeight(title) + 31.25;
    QStringList lines;
    // Converting a double outside the 64-bit range to an integer is undefined, so the length is
    // limited first; 9e15 is also below 2^53, where doubles still hold whole milliseconds exactly.
    const qint64 endMs = log.startMs + qint64(std::clamp(d * 1000.0, -9e15, 9e15));
    lines << QCoreApplication::translate("zv::app::SplLogDialog", "Start: %1").arg(formatLogTime(log.startMs, true)) << QCoreApplication::translate("zv::app::SplLogDialog", "End: %1").arg(formatLogTime(endMs, true))
          << QCoreApplication::translate("zv::app::SplLogDialog", "Length: %1").arg(formatDuration(d)) << QCoreApplication::translate("zv::app::SplLogDialog", "Logging interval: %1").arg(intervalText(log.intervalSeconds));
    if (!stored.device.isEmpty())
        lines << QCoreApplication::translate("zv::app::SplLogDialog", "Audio interface: %1").arg(stored.device);
    const zv::analysis::AudioLoss lost = log.totalLoss();
    if (lost.any())
        lines << audioLossText(lost)
              << QCoreApplication::translate("zv::app::SplLogDialog",
                                             "The rows marked * span it: their levels miss that audio.");
    // One line per input, for example "Name: microphone · calibration · unit"; the calibration
    // part drops out when it is empty.
    for (std::size_t c = 0; c < channels; ++c) {
        const auto& ch = log.channels[c];
        QString line = utf8(ch.name) + QStringLiteral(": ") + (ch.mic.empty() ? QCoreApplication::translate("zv::app::SplLogDialog", "no microphone registered") : utf8(ch.mic));
        if (!ch.calibration.empty())
            line += QStringLiteral(" · ") + utf8(ch.calibration);
        line += QStringLiteral(" · ") + levelUnit(stored, c);
        lines << line;
    }
    const double factsLine = lineHeight(facts);
    for (const QString& line : lines) {
        if (y + factsLine > contentBottom()) {
            newPage();
            y = 0;
        }
        // Cut to the page width, so each entry takes exactly one line, which the step in y below
        // relies on.
        QString shown = metrics(facts).elidedText(line, Qt::ElideRight, W);
        text(facts, 0, y + metrics(facts).ascent(), shown);
        y += 1.2 * factsLine;
    }

    // The whole-log table; it continues on the next page with its header again.
    y += 31.25;
    const double r = 1.5 * lineHeight(tableRow);
    const double headingLine = lineHeight(heading);
    // Asks for room for the heading, the header row and one input row together, so the heading or
    // header is never left alone at the foot of a page.
    if (y + headingLine + 12.5 + 2 * r > contentBottom()) {
        newPage();
        y = 0;
    }
    text(heading, 0, y + metrics(heading).ascent(), QCoreApplication::translate("zv::app::SplLogDialog", "Whole log"));
    double top = y + headingLine + 12.5;
    // The input column takes 20 % of the width and the eight others share the rest, 10 % each. The
    // header and the rows below list their nine cells in this order.
    const double first = 0.2 * W, other = (W - first) / 8;
    auto column = [&](int i) { return i == 0 ? QRectF(0, 0, first, 0) : QRectF(first + (i - 1) * other, 0, other, 0); };
    auto rowCells = [&](const QFont& f, double rowTop, const QStringList& cells) {
        for (int i = 0; i < cells.size(); ++i) {
            QRectF c = column(i);
            // Moving the top of a QRectF keeps its bottom edge and so changes its height; the
            // height must be set afterwards.
            c.setTop(rowTop);
            c.setHeight(r);
            cell(f, c.adjusted(12.5, 0, -12.5, 0), (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[i]);
        }
    };
    const QStringList header{QCoreApplication::translate("zv::app::SplLogDialog", "Input"),  levelLabel("eq", w),   levelLabel("Fmax", w),
                             levelLabel("Fmin", w), QStringLiteral("LCpeak"), QStringLiteral("LAF10"),
                             QStringLiteral("LAF50"), QStringLiteral("LAF90"), QCoreApplication::translate("zv::app::SplLogDialog", "Overload")};
    rowCells(tableHead, top, header);
    // Bottom edge of the last row laid out, and so the top of the next one.
    double ruleY = top + r;
    rule(ruleY);
    for (std::size_t c = 0; c < channels; ++c) {
        if (ruleY + r > contentBottom()) {
            newPage();
            rowCells(tableHead, 0, header);
            ruleY = r;
            rule(ruleY);
        }
        // Summaries are matched to channels by index; the caller builds one per channel, in order.
        const auto& s = summaries[c];
        const double off = channelOffset(stored, c);
        rowCells(tableRow, ruleY,
                 {utf8(log.channels[c].name) + QStringLiteral(" (") + levelUnit(stored, c) + QLatin1Char(')'),
                  formatLevel(s.leq[w], off), formatLevel(s.max[w], off), formatLevel(s.min[w], off),
                  formatLevel(s.peak[2], off), formatLevel(s.l10, off), formatLevel(s.l50, off),
                  formatLevel(s.l90, off), s.overload ? QCoreApplication::translate("zv::app::SplLogDialog", "Yes") : QCoreApplication::translate("zv::app::SplLogDialog", "No")});
        ruleY += r;
        rule(ruleY);
    }

    // The graph; on a page of its own when too little of this one is left.
    y = ruleY + 43.75;
    const double minGraph = 0.2 * H;
    // Height left below the heading, less 125 units for the explanation under the graph, capped at
    // 38 % of the page. With H = 10000 and a heading line of 200, a start at 0 leaves 9662.5 and
    // gives 3800; past 7662.5 less than the minimum of 2000 is left and the graph moves to a new
    // page.
    auto graphHeight = [&](double from) { return std::min(H - (from + headingLine + 12.5) - 125, 0.38 * H); };
    if (graphHeight(y) < minGraph) {
        newPage();
        y = 0;
    }
    text(heading, 0, y + metrics(heading).ascent(),
         QCoreApplication::translate("zv::app::SplLogDialog", "Level over time: %1 per row (line), %2 (faint line)").arg(levelLabel("eq", w), levelLabel("Fmax", w)));
    const double g = y + headingLine + 12.5;
    const double gh = graphHeight(y);
    // Nothing in this block moves the layout, so the counting pass can skip it whole.
    if (p) {
        p->setFont(heading);
        paintSplLog(p, QRectF(0, g, W, gh), stored, w, true);
        p->setFont(small);
        p->setPen(textColor);
        const double explTop = g + gh + 31.25;
        p->drawText(QRectF(0, explTop, W, H - explTop - 62.5), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                    QCoreApplication::translate("zv::app::SplLogDialog", "Fast and Slow time weighting, A, C and Z frequency weighting as in sound level meter standards. "
                       "LAF10, LAF50 and LAF90: the A-weighted Fast level exceeded 10, 50 and 90 % of the time. "
                       "Levels in dB SPL come from the SPL calibration of each input; levels in dBFS are not "
                       "calibrated."));
    }

    // With no rows this is the last page, so it gets its footer here; the code below reads the
    // first and last row and needs at least one.
    if (rows.empty()) {
        footer();
        return;
    }

    // Row pages: 52 rows each; inputs in groups when their numbers no longer fit the width.
    const QDate firstDay = QDateTime::fromMSecsSinceEpoch(rows.front().start).date();
    const QDate lastDay = QDateTime::fromMSecsSinceEpoch(rows.back().start).date();
    const bool withDate = M >= 3600 || firstDay != lastDay; // local days, as the times are printed
    // Wider than the Part's 16 % only when a time with its date would not fit.
    const double firstColumn =
        std::max(0.16 * W, metrics(rowFont).horizontalAdvance(formatLogTime(rows.back().start, withDate) + QStringLiteral(" *")) + 3 * 9.375);
    // Samples of a wide value with its overload mark and of a long label stand in for the real
    // contents, so the grouping does not depend on the levels in the log.
    const double numberWidth = std::max(metrics(rowFont).horizontalAdvance(QStringLiteral("-000.0 !")),
                                        metrics(rowHead).horizontalAdvance(QStringLiteral("LZFmax (dB SPL)")) * 0.5);
    const double need = numberWidth + 2 * 9.375;
    // At least 1 even without channels, as it is a divisor below.
    std::size_t group = std::max<std::size_t>(channels, 1);
    // Each input needs three number columns. With 8000 units left, a need of 500 and 8 inputs, a
    // column would get 333, so a group becomes 8000 / 1500 = 5 inputs and there are 2 groups, the
    // second with 3.
    if ((W - firstColumn) / double(3 * group) < need)
        group = std::max<std::size_t>(1, std::size_t((W - firstColumn) / (3 * need)));
    const std::size_t groups = channels == 0 ? 1 : (channels + group - 1) / group;

    const double rowHeadLine = lineHeight(rowHead);
    const double hh = 2.4 * rowHeadLine;
    const double rr = 1.35 * lineHeight(rowFont);
    const QString every = QCoreApplication::translate("zv::app::SplLogDialog", "Levels every %1").arg(intervalText(M));
    // The groups are the inner loop, so the pages covering the same 52 rows follow each other: 120
    // rows in 2 groups make 3 x 2 = 6 pages.
    for (std::size_t chunk = 0; chunk < rows.size(); chunk += 52) {
        for (std::size_t gi = 0; gi < groups; ++gi) {
            // Also closes the page before it, which on the first turn is the one with the graph.
            newPage();
            const std::size_t c0 = gi * group, c1 = std::min(channels, c0 + group);
            const std::size_t shown = c1 - c0;
            text(heading, 0, metrics(heading).ascent(), every);
            const double headTop = headingLine + 18.75;
            // With several groups the width is that of a full group, so a shorter last group keeps
            // the same columns as the others. The lower limit of 1 avoids dividing by zero when
            // there are no inputs.
            const double cw = (W - firstColumn) / double(std::max<std::size_t>(3 * (groups > 1 ? group : shown), 1));
            auto columnRect = [&](std::size_t i, double t, double height) {
                return i == 0 ? QRectF(0, t, firstColumn, height) : QRectF(firstColumn + (i - 1) * cw, t, cw, height);
            };
            if (p) {
                cell(rowHead, columnRect(0, headTop, hh).adjusted(9.375, 0, -9.375, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QCoreApplication::translate("zv::app::SplLogDialog", "Start"));
                p->setFont(rowHead);
                for (std::size_t c = c0; c < c1; ++c) {
                    const QString name = utf8(log.channels[c].name);
                    const QString labels[] = {levelLabel("eq", w), levelLabel("Fmax", w), QStringLiteral("LCpeak")};
                    for (int q = 0; q < 3; ++q) {
                        // Columns count from the group's first input: with c0 = 5, input 6 and q =
                        // 2 give column 1 + 3 + 2 = 6. Column 0 holds the time.
                        const QRectF rc = columnRect(1 + 3 * (c - c0) + q, headTop, hh).adjusted(9.375, 0, -9.375, 0);
                        // The name is shortened on its own, before the line break and label are
                        // added, so a long name cannot cost the label.
                        const QString elided = metrics(rowHead).elidedText(name, Qt::ElideRight, rc.width());
                        p->drawText(rc, Qt::AlignRight | Qt::AlignVCenter, elided + QLatin1Char('\n') + labels[q]);
                    }
                }
            }
            rule(headTop + hh);
            double ry = headTop + hh;
            const std::size_t end = std::min(rows.size(), chunk + 52);
            for (std::size_t x = chunk; x < end; ++x) {
                const auto& row = rows[x];
                if (p) {
                    cell(rowFont, columnRect(0, ry, rr).adjusted(9.375, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         formatLogTime(row.start, withDate) + (row.lost.any() ? QStringLiteral(" *") : QString()));
                    // A row may hold values for fewer inputs than the log has; the missing cells
                    // stay blank.
                    for (std::size_t c = c0; c < c1 && c < row.values.size(); ++c) {
                        const auto& v = row.values[c];
                        const double off = channelOffset(stored, c);
                        const QString cells[] = {formatLevel(v.leq[w], off), formatLevel(v.max[w], off),
                                                 formatLevel(v.peak[2], off) + (v.overload ? QStringLiteral(" !") : QString())};
                        for (int q = 0; q < 3; ++q)
                            cell(rowFont, columnRect(1 + 3 * (c - c0) + q, ry, rr).adjusted(0, 0, -9.375, 0),
                                 Qt::AlignRight | Qt::AlignVCenter, cells[q]);
                    }
                }
                // Advances without a painter too, since the notes below are placed from it.
                ry += rr;
            }
            text(note, 0, ry + 25 + metrics(note).ascent(), QCoreApplication::translate("zv::app::SplLogDialog", "Units as on page 1. \"!\": the input was overloaded in this row."));
            // Looks at this page's rows alone, so the star is explained just where one is printed.
            // Loss belongs to the row, not to an input, so each group's page of these rows has the
            // note.
            const bool pageLost = std::any_of(rows.begin() + std::ptrdiff_t(chunk), rows.begin() + std::ptrdiff_t(end),
                                              [](const zv::analysis::SplLogRow& row) { return row.lost.any(); });
            if (pageLost)
                text(note, 0, ry + 25 + metrics(note).ascent() + 1.3 * lineHeight(note),
                     QCoreApplication::translate("zv::app::SplLogDialog", "\"*\": input audio was lost in this row."));
        }
    }
    footer();
}

} // namespace

// Picks the shortest listed row length that is a whole multiple of the logging interval and gives
// at most 400 rows. One hour logged each second: 1 s would give 3600 rows, 10 s gives 360, so 10.
// An interval of 7 s divides none of the listed lengths, so it is returned itself, whatever the
// row count.
int splReportRowSeconds(const zv::analysis::SplLog& log)
{
    // Keeps the remainder below from dividing by zero.
    const int interval = std::max(log.intervalSeconds, 1);
    const double d = log.duration();
    for (int m : {1, 10, 60, 300, 900, 3600, 21600})
        if (m >= interval && m % interval == 0 && d / m <= 400)
            return m;
    return interval;
}

// Returns false when painting cannot start, with the path as the error text if `error` is not
// null; otherwise the result is that of saving the output.
bool writeSplLogReport(const QString& path, const StoredSplLog& stored, int weighting, QString* error)
{
    const auto& log = stored.log;
    const int w = std::clamp(weighting, 0, 2);
    const int M = splReportRowSeconds(log);
    const std::vector<zv::analysis::SplLogRow> rows = log.aggregated(M);
    std::vector<zv::analysis::SplLogSummary> summaries;
    for (std::size_t c = 0; c < log.channels.size(); ++c)
        summaries.push_back(log.summary(int(c)));

    PdfOutput out(QCoreApplication::translate("zv::app::SplLogDialog", "Sound level report"));
    QPdfWriter* writer = out.writer();
    Report report{stored, w, writer};
    // No painter is active on the writer yet, so the counting pass takes its page size from the
    // layout, at the writer's own resolution so that it matches the font metrics.
    const QRect page = writer->pageLayout().paintRectPixels(writer->resolution());
    report.W = page.width();
    report.H = page.height();
    // First the page count, then the pages with it in their footers.
    report.draw(summaries, rows, M);
    // The page number the first pass ended on is the total.
    report.pages = report.page;

    QPainter painter;
    if (!painter.begin(writer)) {
        if (error)
            *error = path;
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    report.W = writer->width();
    report.H = writer->height();
    report.p = &painter;
    report.draw(summaries, rows, M);
    // Ending the painter completes the PDF data, so it must come before the save.
    painter.end();
    return out.save(path, error);
}

} // namespace zv::app

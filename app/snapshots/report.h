#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "app/shell/wording.h"

#include <utility>
#include <vector>

class QWidget;

namespace zv::app {

// Which screen built a section; also a snapshot's "reportKinds".
enum class ReportKind {
    None = -1, // a new section, or a value out of range in a file
    Spectrum = 0,
    Transfer = 1,
    SoundLevel = 2,
    Impulse = 3,
};

// Heading is a title line for the findings after it; the others judge.
enum class FindingKind {
    Heading = 0,
    Good = 1,    // nothing to do
    Check = 2,   // worth a look or an improvement
    Problem = 3, // measure again or fix first
    Info = 4,    // how to read the values
};

struct Finding {
    FindingKind kind = FindingKind::Info;
    QString text;  // as worded when it was made (all a file of older versions holds)
    Wording words; // when not plain, the text is worded from it when shown

    QString shown() const { return words.isPlain() ? text : words.text(); }
};

struct ReportPicture {
    QString title; // may be empty
    QImage image;  // may be null: drawn as nothing
};

struct ReportTable {
    QString title;
    QList<QStringList> rows; // row 0 holds the column headers; rows may differ in length
    QStringList notes;       // printed under the table
};

// The band levels of one place, for the comparison of places.
struct ReportBands {
    QString name;
    int condition = 0; // generator while measured: 0 stopped, 1 pink, 2 white, 3 sine
    std::vector<std::pair<double, double>> points; // band centre in Hz, level in dB (NaN = none)
};

struct ReportSection {
    ReportKind kind = ReportKind::None;
    QString title;
    QStringList lines; // settings and values, one per line
    QList<Finding> findings;
    QList<ReportPicture> pictures;
    QList<ReportTable> tables;
    QStringList notes;
    QList<ReportBands> bands;
};

struct Report;

// What the PDF writer is given: the present results, then further reports
// each from a new page (snapshots, the comparison of places, ...).
struct ReportDocument {
    QString title;
    QStringList conditions;
    QList<ReportSection> sections;
    QList<Report> parts;
};

// A measurement report; texts in it are translated when it is built.
struct Report {
    Q_DECLARE_TR_FUNCTIONS(zv::app::Report)
public:
    QString title;
    QStringList conditions; // e.g. the date and the software version
    QList<ReportSection> sections;

    static constexpr int formatVersion = 1;

    // The .zvreport object.
    QJsonObject toJson() const;
    // False with a translated reason, `out` untouched, for another kind of file
    // or a newer one; damage inside is read around.
    static bool fromJson(const QJsonObject& json, Report* out, QString* error);

    // A picture of a graph at `size`, on screen or not; the widget is left as it was.
    // The controls on it (title buttons, zoom bar, help) are left out.
    static QImage grabGraph(QWidget* graph, QSize size);
    // The graphs as they lie in `area` on screen, cut to the rectangle around
    // them, on `background`: what lies around them (option rows, tool bars)
    // and the controls on them are left out.
    static QImage grabGraphs(QWidget* area, const QList<QWidget*>& graphs, const QColor& background);
    // A table cell: fixed decimals, "—" for no value, never "-0.0".
    static QString formatNumber(double value, int decimals);

    // Sections that set the places' 1/3 octave levels side by side, one per
    // kind (spectrum, transfer function) and generator condition that at least
    // two places share; empty when none do.
    static QList<ReportSection> compare(const QList<Report>& places);

    // The document as an A4 PDF. False when it could not be saved, with the
    // path (and the reason when known) as the error; an old file stays whole.
    static bool writePdf(const QString& path, const ReportDocument& document, QString* error);
};

} // namespace zv::app

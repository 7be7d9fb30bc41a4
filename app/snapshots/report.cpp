/*
 * Turns a snapshot report into JSON and back, takes the pictures of graphs for it, and formats its
 * numbers. Writing and reading are mirrored helpers that must agree on the key names and on the
 * numbers of the enums. Reading is strict about the format name and a newer version only; below
 * that, a missing or wrong field falls back to a default, so a damaged part does not cost the
 * whole report. The grabs work on the live widgets: they change visibility, size and flags for a
 * moment and put them back before returning.
 */
#include "app/snapshots/report.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QComboBox>
#include <QImageReader>
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSlider>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <limits>

namespace zv::app {

namespace {

// Written into each report and compared exactly on reading, so changing it makes reports already
// stored unreadable.
const QString kFormat = QStringLiteral("orvane-snapshot-report");

QJsonArray stringsToJson(const QStringList& list)
{
    QJsonArray a;
    for (const auto& s : list)
        a.append(s);
    return a;
}

// Anything but an array gives an empty list. An element that is not a string becomes an empty
// string instead of being dropped, so the cells of a table row keep their columns.
QStringList stringsFromJson(const QJsonValue& v)
{
    QStringList list;
    for (const auto& e : v.toArray())
        list.append(e.toString());
    return list;
}

// An integer, or `fallback` when the value is missing, not a number or not whole.
int intFrom(const QJsonValue& v, int fallback)
{
    if (!v.isDouble())
        return fallback;
    const double d = v.toDouble();
    // The range has to be checked before the cast, since converting a double outside the range of
    // int is undefined. 2.5 and 3e9 both give the fallback.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return fallback;
    return int(d);
}

// A null image becomes an empty string, which imageFromBase64() turns back into a null image, so a
// missing picture survives the round trip.
QString pngBase64(const QImage& image)
{
    if (image.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

QImage imageFromBase64(const QString& text)
{
    if (text.isEmpty())
        return QImage();
    // By default Qt skips characters that are not base64 and decodes the rest. Aborting instead
    // turns damaged text into a null image, not into altered PNG data.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QImage();
    QByteArray png = std::move(*decoded);
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    // The reader checks the declared size against Qt's allocation limit, so a
    // hostile header claiming a huge picture gives a null image, not gigabytes.
    QImageReader reader(&buffer, "PNG");
    return reader.read();
}

QJsonObject sectionToJson(const ReportSection& s)
{
    QJsonObject o;
    // Enums are stored as their numbers, so existing values of ReportKind and FindingKind must
    // keep theirs or old reports change their meaning.
    o.insert(QStringLiteral("kind"), int(s.kind));
    o.insert(QStringLiteral("title"), s.title);
    o.insert(QStringLiteral("lines"), stringsToJson(s.lines));
    QJsonArray findings;
    for (const auto& f : s.findings) {
        QJsonObject finding{{QStringLiteral("kind"), int(f.kind)}, {QStringLiteral("text"), f.text}};
        // The text stays for readers that know no wording; this one words it again.
        if (!f.words.isPlain())
            finding.insert(QStringLiteral("words"), f.words.toJson());
        findings.append(finding);
    }
    o.insert(QStringLiteral("findings"), findings);
    QJsonArray pictures;
    for (const auto& p : s.pictures)
        pictures.append(QJsonObject{{QStringLiteral("title"), p.title}, {QStringLiteral("png"), pngBase64(p.image)}});
    o.insert(QStringLiteral("pictures"), pictures);
    QJsonArray tables;
    for (const auto& t : s.tables) {
        QJsonArray rows;
        for (const auto& r : t.rows)
            rows.append(stringsToJson(r));
        tables.append(QJsonObject{{QStringLiteral("title"), t.title},
                                  {QStringLiteral("rows"), rows},
                                  {QStringLiteral("notes"), stringsToJson(t.notes)}});
    }
    o.insert(QStringLiteral("tables"), tables);
    o.insert(QStringLiteral("notes"), stringsToJson(s.notes));
    QJsonArray bands;
    for (const auto& b : s.bands) {
        QJsonArray hz, db;
        for (const auto& [f, l] : b.points) {
            // JSON has no NaN or infinity, so such values are written as null. The two arrays
            // still get one entry per point, because reading pairs them by index.
            hz.append(std::isfinite(f) ? QJsonValue(f) : QJsonValue(QJsonValue::Null));
            db.append(std::isfinite(l) ? QJsonValue(l) : QJsonValue(QJsonValue::Null));
        }
        bands.append(QJsonObject{{QStringLiteral("name"), b.name},
                                 {QStringLiteral("condition"), b.condition},
                                 {QStringLiteral("hz"), hz},
                                 {QStringLiteral("db"), db}});
    }
    o.insert(QStringLiteral("bands"), bands);
    return o;
}

ReportSection sectionFromJson(const QJsonObject& o)
{
    ReportSection s;
    // A missing or fractional kind reads as -1 and so ends as None, like a number outside 0 to 3.
    // The upper bound has to grow with the enum.
    const int kind = intFrom(o.value(QStringLiteral("kind")), -1);
    s.kind = kind >= 0 && kind <= 3 ? ReportKind(kind) : ReportKind::None;
    s.title = o.value(QStringLiteral("title")).toString();
    s.lines = stringsFromJson(o.value(QStringLiteral("lines")));
    s.notes = stringsFromJson(o.value(QStringLiteral("notes")));
    for (const auto& e : o.value(QStringLiteral("findings")).toArray()) {
        const QJsonObject f = e.toObject();
        const int k = intFrom(f.value(QStringLiteral("kind")), 4);
        Finding finding{k >= 0 && k <= 4 ? FindingKind(k) : FindingKind::Info,
                        f.value(QStringLiteral("text")).toString(), {}};
        // The wording is kept only if it parses and is more than plain text. Otherwise the finding
        // keeps an empty wording next to its stored text.
        Wording words;
        if (Wording::fromJson(f.value(QStringLiteral("words")), &words) && !words.isPlain())
            finding.words = words;
        s.findings.append(finding);
    }
    for (const auto& e : o.value(QStringLiteral("pictures")).toArray()) {
        const QJsonObject p = e.toObject();
        s.pictures.append({p.value(QStringLiteral("title")).toString(),
                           imageFromBase64(p.value(QStringLiteral("png")).toString())});
    }
    for (const auto& e : o.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject t = e.toObject();
        ReportTable table;
        table.title = t.value(QStringLiteral("title")).toString();
        for (const auto& r : t.value(QStringLiteral("rows")).toArray())
            table.rows.append(stringsFromJson(r));
        table.notes = stringsFromJson(t.value(QStringLiteral("notes")));
        s.tables.append(std::move(table));
    }
    for (const auto& e : o.value(QStringLiteral("bands")).toArray()) {
        const QJsonObject b = e.toObject();
        ReportBands bands;
        bands.name = b.value(QStringLiteral("name")).toString();
        bands.condition = intFrom(b.value(QStringLiteral("condition")), 0);
        const QJsonArray hz = b.value(QStringLiteral("hz")).toArray();
        const QJsonArray db = b.value(QStringLiteral("db")).toArray();
        // If the arrays differ in length, the unpaired tail is dropped: 31 frequencies and 30
        // levels give 30 points.
        const qsizetype n = std::min(hz.size(), db.size());
        bands.points.reserve(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            const QJsonValue l = db.at(i);
            // A level stored as null comes back as NaN, not as 0 dB, which would look like a real
            // value. A frequency that is not a number reads as 0.
            bands.points.emplace_back(hz.at(i).toDouble(0),
                                      l.isDouble() ? l.toDouble() : std::numeric_limits<double>::quiet_NaN());
        }
        s.bands.append(std::move(bands));
    }
    return s;
}

} // namespace

QJsonObject Report::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("format"), kFormat);
    o.insert(QStringLiteral("version"), formatVersion);
    o.insert(QStringLiteral("title"), title);
    o.insert(QStringLiteral("conditions"), stringsToJson(conditions));
    QJsonArray list;
    for (const auto& s : sections)
        list.append(sectionToJson(s));
    o.insert(QStringLiteral("sections"), list);
    return o;
}

// The output is assigned only at the end, so after a failure the caller's report is unchanged. The
// error pointer may be null; the output pointer may not.
bool Report::fromJson(const QJsonObject& json, Report* out, QString* error)
{
    // A whole version above ours is newer, however large; anything else reads as 0.
    const QJsonValue version = json.value(QStringLiteral("version"));
    const bool newer = version.isDouble() && version.toDouble() == std::floor(version.toDouble())
        && version.toDouble() > formatVersion;
    const QJsonValue format = json.value(QStringLiteral("format"));
    if (!format.isString() || format.toString() != kFormat || newer) {
        if (error)
            *error = tr("The report of the snapshot could not be read (not this format, or saved by a newer version of Orvane).");
        return false;
    }
    Report r;
    r.title = json.value(QStringLiteral("title")).toString();
    r.conditions = stringsFromJson(json.value(QStringLiteral("conditions")));
    for (const auto& e : json.value(QStringLiteral("sections")).toArray())
        r.sections.append(sectionFromJson(e.toObject()));
    *out = std::move(r);
    return true;
}

namespace {

// Tests by base class, so subclasses are covered. A control built on another base stays in the
// pictures until it is added here.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QSlider*>(w);
}

// Hides the controls inside a graph for one grab and shows them again after:
// a report shows the graph, not the buttons on it.
class ControlsHidden {
public:
    explicit ControlsHidden(QWidget* root)
    {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            // isHidden() tells whether the widget itself was hidden, whatever its parents do.
            // Controls that were already hidden are not recorded, so the destructor does not
            // reveal them.
            if (!w->isHidden() && isControl(w)) {
                w->hide();
                hidden_.append(w);
            }
        }
    }
    ~ControlsHidden()
    {
        // The QPointer turns null if a control was deleted in the meantime, so it is skipped
        // instead of used.
        for (const QPointer<QWidget>& w : std::as_const(hidden_))
            if (w)
                w->show();
    }
    ControlsHidden(const ControlsHidden&) = delete;
    ControlsHidden& operator=(const ControlsHidden&) = delete;

private:
    QList<QPointer<QWidget>> hidden_;
};

} // namespace

QImage Report::grabGraph(QWidget* graph, QSize size)
{
    if (!graph)
        return QImage();
    // The state is read before the first change below, as the end of the function restores from
    // it.
    const bool hidden = graph->isHidden();
    const QRect geometry = graph->geometry();
    if (hidden)
        graph->setVisible(true);
    const ControlsHidden controls(graph);
    // The variant is invalid for a graph without this property, and then nothing is set; setting
    // it anyway would add a dynamic property to the widget.
    const QVariant labels = graph->property("frequencyLabelsVisible");
    const bool showLabels = labels.isValid() && !labels.toBool();
    if (showLabels)
        graph->setProperty("frequencyLabelsVisible", true);
    // A graph of a screen not on show (another tab, a panel never shown) would
    // be laid out again by the grab and drawn at its place in the layout, not
    // at `size`: for the grab it is a window of its own, which no layout moves.
    const bool detach = !graph->isWindow() && !graph->isVisible();
    if (detach)
        graph->setWindowFlag(Qt::Window, true);
    // Has to follow the detaching, or a layout could undo the size. The size is in logical pixels,
    // so the image has more pixels on a scaled screen.
    graph->resize(size);
    const QImage image = graph->grab(QRect(QPoint(0, 0), size)).toImage();
    if (detach) {
        graph->setWindowFlag(Qt::Window, false);
        graph->setVisible(true); // the flag change hid it
    }
    if (showLabels)
        graph->setProperty("frequencyLabelsVisible", false);
    if (hidden)
        graph->setVisible(false);
    // Comes last because the geometry is relative to the parent again only once the window flag is
    // gone.
    graph->setGeometry(geometry);
    return image;
}

QImage Report::grabGraphs(QWidget* area, const QList<QWidget*>& graphs, const QColor& background)
{
    if (!area)
        return QImage();
    // The first pass finds the rectangle around the visible graphs, the second draws each relative
    // to its corner. Graphs 390 wide at x = 10 and x = 410 give a picture 790 wide, with the
    // second drawn at x = 400.
    QRect around;
    for (QWidget* g : graphs)
        if (g && g->isVisible())
            around |= QRect(g->mapTo(area, QPoint(0, 0)), g->size());
    if (around.isEmpty())
        return QImage();
    const qreal ratio = area->devicePixelRatioF();
    // The image is sized in device pixels, 1200 x 450 for an area of 800 x 300 at a ratio of 1.5.
    // With the ratio set before the painter starts, the drawing below can stay in logical
    // coordinates.
    QImage picture((QSizeF(around.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(background);
    QPainter painter(&picture);
    for (QWidget* g : graphs) {
        if (!g || !g->isVisible())
            continue;
        const ControlsHidden controls(g);
        painter.drawPixmap(g->mapTo(area, QPoint(0, 0)) - around.topLeft(), g->grab());
    }
    // The painter must let go of the image before it is returned, since the local painter still
    // exists at that point.
    painter.end();
    return picture;
}

QString Report::formatNumber(double value, int decimals)
{
    if (!std::isfinite(value) || value < -1e30)
        return QStringLiteral("\u2014");
    QString text = QString::number(value, 'f', std::clamp(decimals, 0, 17));
    // A small negative value can round to minus zero: -0.004 with two decimals gives "-0.00" and
    // becomes "0.00", while -0.006 stays "-0.01".
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0.0)
        text.remove(0, 1);
    return text;
}

} // namespace zv::app

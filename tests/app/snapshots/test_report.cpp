// The .zvreport record: round trip with pictures, refusals, damage and hostile
// pictures read around, number cells, and grabbing a hidden graph.
#include "app/graphs/spectrum_view.h"
#include "app/snapshots/report.h"
#include "support/qt_print.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QVBoxLayout>
#include <QtEndian>
#include <QHBoxLayout>
#include <QPushButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using zv::app::Finding;
using zv::app::FindingKind;
using zv::app::Report;
using zv::app::ReportBands;
using zv::app::ReportKind;
using zv::app::ReportSection;

namespace {

// Every channel depends on the position, so a swapped axis, a lost row or a dropped alpha channel
// shows up as a difference. Alpha steps through 255, 215 and 175 with x % 3; the pixel at (4, 2)
// is red 28, green 26, blue 6, alpha 215. The format is not premultiplied, so the partly
// transparent colours survive a PNG round trip without rounding.
QImage testPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba(x * 7 % 256, y * 13 % 256, (x ^ y) % 256, 255 - (x % 3) * 40));
    return img;
}

// Encodes in memory: the buffer writes straight into the returned array, so no test needs a
// picture file on disk.
QByteArray pngBytes(const QImage& img)
{
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

// The bitwise CRC-32 that PNG chunks carry: it starts with all bits set, takes the low bit first
// and returns the complement. A different start value or a missing complement would make a PNG
// decoder reject the chunk.
quint32 crc32(const QByteArray& data)
{
    quint32 c = 0xffffffffu;
    for (const char ch : data) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be sign
        // extended and flip the upper 24 bits of the register too.
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A small real PNG whose header claims another size (with a valid checksum).
QByteArray pngClaiming(quint32 w, quint32 h)
{
    // Starts from a picture that really decodes, so that the claimed size is the one thing wrong
    // with the result.
    QByteArray png = pngBytes(testPicture(4, 4));
    // Signature (8), length (4), "IHDR" (4), width, height ... CRC after 13 bytes of data.
    qToBigEndian(w, png.data() + 16);
    qToBigEndian(h, png.data() + 20);
    // The checksum covers the chunk type and its data but not the length: 4 + 13 = 17 bytes from
    // offset 12, which puts the CRC itself at 12 + 17 = 29. It has to be computed after both sizes
    // are written, or the decoder would stop at the checksum and the claimed size would go
    // untested.
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

// Gathers the awkward values on purpose: an empty line, text with markup characters, a null
// picture without a title, rows of uneven length including an empty one, and a second section left
// at its defaults. The round trip test checks these entries by index, so a change of order here
// has to be followed there.
Report sampleReport()
{
    Report r;
    r.title = QStringLiteral("Measurement report");
    r.conditions = {QStringLiteral("Date: 2025-03-14 10:00:00"), QStringLiteral("Software: Orvane 1.0.2")};
    ReportSection s;
    s.kind = ReportKind::Transfer;
    s.title = QStringLiteral("Transfer function");
    s.lines = {QStringLiteral("FFT 16384"), QString()};
    s.findings = {{FindingKind::Heading, QStringLiteral("Mic <1>")}, {FindingKind::Problem, QStringLiteral("A & B")}};
    s.pictures = {{QStringLiteral("Magnitude"), testPicture(37, 11)}, {QString(), QImage()}};
    s.tables = {{QStringLiteral("Bands"), {{"Hz", "Mic 1"}, {"125", "-3.0", "extra"}, {}}, {QStringLiteral("note")}}};
    s.notes = {QStringLiteral("n1")};
    // The NaN has no JSON number and needs a form of its own in the file. 1/3 and 1e-17 come back
    // equal only if levels and frequencies are written with all their significant digits.
    s.bands = {{QStringLiteral("Mic 1"), 1, {{125.0, -3.25}, {250.0, std::nan("")}, {1.0 / 3.0, 1e-17}}}};
    ReportSection empty;
    r.sections = {s, empty};
    return r;
}

} // namespace

TEST(ReportFile, RoundTripGivesEqualRecordsAndPixels)
{
    const Report r = sampleReport();
    // Goes through real JSON text, not just the object in memory, so the printing and parsing of
    // the doubles is part of what is tested.
    const QByteArray bytes = QJsonDocument(r.toJson()).toJson(QJsonDocument::Compact);
    Report b;
    QString error;
    ASSERT_TRUE(Report::fromJson(QJsonDocument::fromJson(bytes).object(), &b, &error)) << error.toStdString();
    EXPECT_EQ(b.title, r.title);
    EXPECT_EQ(b.conditions, r.conditions);
    ASSERT_EQ(b.sections.size(), 2);
    const ReportSection& s = r.sections[0];
    const ReportSection& t = b.sections[0];
    EXPECT_EQ(t.kind, s.kind);
    EXPECT_EQ(t.title, s.title);
    EXPECT_EQ(t.lines, s.lines);
    ASSERT_EQ(t.findings.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(t.findings[i].kind, s.findings[i].kind);
        EXPECT_EQ(t.findings[i].text, s.findings[i].text);
    }
    ASSERT_EQ(t.pictures.size(), 2);
    EXPECT_EQ(t.pictures[0].title, QStringLiteral("Magnitude"));
    // The PNG decoder chooses the pixel format itself, and images of different formats can compare
    // unequal with the same pixels, so the loaded one is brought to the format of the source
    // first.
    EXPECT_EQ(t.pictures[0].image.convertToFormat(QImage::Format_ARGB32), s.pictures[0].image);
    // The null picture keeps its entry in the list instead of being dropped, so the pictures after
    // it would keep their index.
    EXPECT_TRUE(t.pictures[1].image.isNull());
    ASSERT_EQ(t.tables.size(), 1);
    EXPECT_EQ(t.tables[0].title, s.tables[0].title);
    EXPECT_EQ(t.tables[0].rows, s.tables[0].rows);
    EXPECT_EQ(t.tables[0].notes, s.tables[0].notes);
    EXPECT_EQ(t.notes, s.notes);
    ASSERT_EQ(t.bands.size(), 1);
    EXPECT_EQ(t.bands[0].name, s.bands[0].name);
    EXPECT_EQ(t.bands[0].condition, 1);
    ASSERT_EQ(t.bands[0].points.size(), 3u);
    EXPECT_EQ(t.bands[0].points[0], s.bands[0].points[0]);
    // A NaN is unequal even to itself, so this point is checked in two halves where its neighbours
    // are compared whole.
    EXPECT_EQ(t.bands[0].points[1].first, 250.0);
    EXPECT_TRUE(std::isnan(t.bands[0].points[1].second));
    EXPECT_EQ(t.bands[0].points[2], s.bands[0].points[2]); // full double precision
    EXPECT_EQ(b.sections[1].kind, ReportKind::None);

    // Every section carries all eight keys; a null picture is an empty string.
    const QJsonObject json = r.toJson();
    EXPECT_EQ(json.value("format").toString(), QStringLiteral("orvane-snapshot-report"));
    EXPECT_EQ(json.value("version").toInt(), 1);
    const QJsonObject emptySection = json.value("sections").toArray().at(1).toObject();
    // QJsonObject hands out its keys sorted, which is why the expected list is alphabetical and
    // not in the order of the fields.
    EXPECT_EQ(emptySection.keys(), (QStringList{"bands", "findings", "kind", "lines", "notes", "pictures", "tables", "title"}));
    const QJsonObject first = json.value("sections").toArray().at(0).toObject();
    EXPECT_EQ(first.value("pictures").toArray().at(1).toObject().value("png").toString(), QString());
    EXPECT_TRUE(first.value("bands").toArray().at(0).toObject().value("db").toArray().at(1).isNull());
}

TEST(ReportFile, OtherKindsAndNewerVersionsAreRefused)
{
    const QString message = QStringLiteral(
        "The report of the snapshot could not be read (not this format, or saved by a newer version of Orvane).");
    struct Case {
        const char* what;
        // An Undefined value stands for a key that is absent from the file.
        QJsonValue format, version;
        bool ok;
    };
    // Only a whole number above 1 counts as a newer version; a fraction, a text or a missing value
    // is read as if no version were given. 1e300 is the tricky one: QJsonValue::toInt falls back
    // to its default for a number that does not fit, so a reader going by toInt alone would take
    // it for a missing version and accept it.
    const Case cases[] = {
        {"version 1", "orvane-snapshot-report", 1, true},
        {"no version", "orvane-snapshot-report", QJsonValue(QJsonValue::Undefined), true},
        {"version 0", "orvane-snapshot-report", 0, true},
        {"version -3", "orvane-snapshot-report", -3, true},
        {"version 1.5 is not whole", "orvane-snapshot-report", 1.5, true},
        {"version 2", "orvane-snapshot-report", 2, false},
        {"a version beyond int", "orvane-snapshot-report", 1e300, false},
        {"version as text", "orvane-snapshot-report", "7", true},
        {"other case", "Orvane-Snapshot-Report", 1, false},
        {"a snapshot", "orvane-snapshot", 1, false},
        {"no format", QJsonValue(QJsonValue::Undefined), 1, false},
    };
    for (const auto& c : cases) {
        QJsonObject json = sampleReport().toJson();
        json.remove("format");
        json.remove("version");
        if (!c.format.isUndefined())
            json.insert("format", c.format);
        if (!c.version.isUndefined())
            json.insert("version", c.version);
        Report out;
        // A marker that shows whether the output was written: a refusal has to leave the caller's
        // report as it was, while a success replaces the title.
        out.title = QStringLiteral("untouched");
        QString error;
        EXPECT_EQ(Report::fromJson(json, &out, &error), c.ok) << c.what;
        EXPECT_EQ(out.title, c.ok ? QStringLiteral("Measurement report") : QStringLiteral("untouched")) << c.what;
        EXPECT_EQ(error, c.ok ? QString() : message) << c.what;
        // The error text is optional, so both outcomes are repeated with a null pointer.
        EXPECT_EQ(Report::fromJson(json, &out, nullptr), c.ok) << c.what;
    }
}

TEST(ReportFile, DamageInsideIsReadAround)
{
    // Each field holds a wrong type or an unknown number. The rule under test is that a bad value
    // falls back to a default and keeps its place in the list, so one damaged entry neither
    // refuses the report nor shifts its neighbours.
    const QJsonObject section{
        {"kind", 7},
        {"title", 5},
        {"lines", QJsonArray{"a", 3, QJsonValue::Null}},
        {"findings", QJsonArray{QJsonObject{{"kind", 9}, {"text", "nine"}}, QJsonObject{{"text", "none"}},
                                QJsonObject{{"kind", 2.5}, {"text", "half"}}, QJsonObject{{"kind", 0}}}},
        {"tables", QJsonArray{QJsonObject{{"rows", QJsonArray{QJsonArray{"h", 1}, "not a row"}}}}},
        {"bands", QJsonArray{QJsonObject{{"name", "a"}, {"condition", 42},
                                         {"hz", QJsonArray{100, 200, 300, 400, 500}},
                                         {"db", QJsonArray{1, "2", QJsonValue::Null}}},
                             QJsonObject{{"hz", QJsonArray{"x", 2}}, {"db", QJsonArray{1, 2, 3}}}}},
    };
    const QJsonObject json{{"format", "orvane-snapshot-report"},
                           {"conditions", QJsonArray{"c", 1}},
                           {"sections", QJsonArray{section, QJsonObject{{"kind", -1}}, QJsonObject{{"kind", 3}}, "junk"}}};
    Report r;
    ASSERT_TRUE(Report::fromJson(json, &r, nullptr));
    EXPECT_EQ(r.title, QString());
    EXPECT_EQ(r.conditions, (QStringList{"c", ""}));
    // The text "junk" is no section, yet it still yields one with default values, which makes
    // four.
    ASSERT_EQ(r.sections.size(), 4);
    const ReportSection& s = r.sections[0];
    EXPECT_EQ(s.kind, ReportKind::None);
    EXPECT_EQ(s.title, QString());
    EXPECT_EQ(s.lines, (QStringList{"a", "", ""}));
    ASSERT_EQ(s.findings.size(), 4);
    // Kinds 9, missing and 2.5 all fall back to Info. The last finding has the valid kind 0 and no
    // text, and so stays a Heading.
    EXPECT_EQ(s.findings[0].kind, FindingKind::Info);
    EXPECT_EQ(s.findings[1].kind, FindingKind::Info);
    EXPECT_EQ(s.findings[2].kind, FindingKind::Info);
    EXPECT_EQ(s.findings[3].kind, FindingKind::Heading);
    ASSERT_EQ(s.tables.size(), 1);
    // A cell that is not text becomes an empty cell, and an entry that is not an array becomes an
    // empty row.
    EXPECT_EQ(s.tables[0].rows, (QList<QStringList>{{"h", ""}, {}}));
    ASSERT_EQ(s.bands.size(), 2);
    // Unlike the kinds, the condition is not checked against known values: 42 comes through
    // unchanged.
    EXPECT_EQ(s.bands[0].condition, 42);
    // Points are paired up to the shorter list: five frequencies and three levels give three
    // points. A level that is not a number, here the text "2" and the null, becomes NaN.
    ASSERT_EQ(s.bands[0].points.size(), 3u);
    EXPECT_EQ(s.bands[0].points[0], std::make_pair(100.0, 1.0));
    EXPECT_TRUE(std::isnan(s.bands[0].points[1].second));
    EXPECT_TRUE(std::isnan(s.bands[0].points[2].second));
    // Here the frequencies are the shorter list, with two entries against three levels. A
    // frequency that is not a number becomes 0, not NaN as a level does.
    ASSERT_EQ(s.bands[1].points.size(), 2u);
    EXPECT_EQ(s.bands[1].points[0].first, 0.0);
    EXPECT_EQ(r.sections[1].kind, ReportKind::None);
    EXPECT_EQ(r.sections[2].kind, ReportKind::Impulse);
    EXPECT_EQ(r.sections[3].kind, ReportKind::None);
}

TEST(ReportFile, PicturesThatDoNotDecodeStayAsNullImages)
{
    const QByteArray good = pngBytes(testPicture(9, 9));
    struct Case {
        const char* what;
        QJsonValue png;
        bool loads;
    };
    // The last case has a valid header checksum, so the size itself has to be dealt with: 30000 x
    // 30000 pixels at four bytes each would be 3.6 GB for a file of a few dozen bytes.
    const Case cases[] = {
        {"a good picture", QString::fromLatin1(good.toBase64()), true},
        {"empty", "", false},
        {"not a string", 12, false},
        {"not Base64", "this is *not* base64!", false},
        {"a truncated PNG", QString::fromLatin1(good.left(good.size() / 2).toBase64()), false},
        {"random bytes", QString::fromLatin1(QByteArray(300, '\x5a').toBase64()), false},
        {"a header claiming 30000 x 30000", QString::fromLatin1(pngClaiming(30000, 30000).toBase64()), false},
    };
    for (const auto& c : cases) {
        QJsonObject section{{"kind", 0},
                            {"pictures", QJsonArray{QJsonObject{{"title", "before"}, {"png", c.png}},
                                                    QJsonObject{{"title", "after"}, {"png", QString::fromLatin1(good.toBase64())}}}}};
        Report r;
        ASSERT_TRUE(Report::fromJson(QJsonObject{{"format", "orvane-snapshot-report"}, {"sections", QJsonArray{section}}}, &r, nullptr))
            << c.what;
        // The bad picture keeps its title and its entry, and the good one behind it still has to
        // load.
        ASSERT_EQ(r.sections[0].pictures.size(), 2) << c.what;
        EXPECT_EQ(r.sections[0].pictures[0].title, QStringLiteral("before")) << c.what;
        EXPECT_EQ(!r.sections[0].pictures[0].image.isNull(), c.loads) << c.what;
        EXPECT_EQ(r.sections[0].pictures[1].image.size(), QSize(9, 9)) << c.what;
    }
}

// The sign is judged after rounding: -0.04 with one decimal rounds to zero and loses its minus,
// while -0.06 becomes -0.1 and keeps it. Halves round away from zero, so -0.5 without decimals is
// -1. The long number is the exact value of the double nearest to -1e30.
TEST(ReportFile, FormatNumberNeverShowsMinusZero)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {-0.04, 1, "0.0"}, {-0.06, 1, "-0.1"}, {-0.0, 0, "0"}, {-0.4, 0, "0"}, {-0.5, 0, "-1"},
        {3.14159, 2, "3.14"}, {1234567.891, 1, "1234567.9"}, {-1e30, 0, "-1000000000000000019884624838656"},
        {1e-300, 3, "0.000"}, {-1e-300, 3, "0.000"}, {12.0, 0, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Report::formatNumber(c.value, c.decimals), QString::fromUtf8(c.text)) << c.value;
    }
    const QString dash = QStringLiteral("\u2014");
    // Values without a usable number become a dash. -1e30 is still written out in full above and
    // -1e31 is not, so the limit for negative values lies between them.
    for (const double v : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), -1e31})
        EXPECT_EQ(Report::formatNumber(v, 1), dash) << v;
}

// A graph in the layout of a screen never shown (as a tab not in front is):
// drawn at the size asked for, as a lone graph of that size is, and handed
// back to its layout.
TEST(ReportGrab, AGraphOfAScreenNotShownIsDrawnAtTheSize)
{
    // Both graphs get the same traces and title, so a difference between their pictures can only
    // come from the size or from how they were grabbed.
    const auto makeView = [](QWidget* parent) {
        auto* view = new zv::app::SpectrumView(parent);
        zv::app::SpectrumView::Trace t;
        t.name = QStringLiteral("Mic 1");
        t.color = QColor(255, 0, 0);
        t.hz = {20, 200, 2000, 20000};
        t.db = {-10, -20, -30, -40};
        view->setTraces({t});
        view->setTitle(QStringLiteral("Magnitude"));
        return view;
    };
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* view = makeView(&screen);
    layout->addWidget(view);
    // A second widget shares the column, so the graph cannot fill the full height of 200; the last
    // check relies on that.
    layout->addWidget(new QWidget(&screen));
    screen.resize(320, 200);

    // Without a parent nothing else deletes this graph, hence the unique_ptr; the other one
    // belongs to the screen.
    std::unique_ptr<zv::app::SpectrumView> alone(makeView(nullptr));
    alone->resize(1400, 560);
    const QImage expected = alone->grab().toImage();

    const QImage image = Report::grabGraph(view, QSize(1400, 560));
    EXPECT_EQ(image.size(), QSize(1400, 560));
    // Equality of all pixels rules out a small picture that was scaled up, which would have the
    // right size but other text and line widths.
    EXPECT_TRUE(image == expected) << "the graph was not drawn at the size asked for";
    // A graph left as a window of its own, or left hidden explicitly, would be missing from its
    // screen when that is shown next.
    EXPECT_FALSE(view->isWindow());
    EXPECT_FALSE(view->isHidden());
    screen.show();
    EXPECT_TRUE(view->isVisible());
    // Its layout places it again.
    EXPECT_EQ(view->width(), layout->contentsRect().width());
    EXPECT_LT(view->height(), 200);
}

TEST(ReportGrab, AHiddenGraphIsGrabbedAtTheSizeAndLeftAsItWas)
{
    QWidget parent;
    parent.resize(300, 200);
    auto* view = new zv::app::SpectrumView(&parent);
    // The parent has no layout that would put the graph back, so the old geometry returns only if
    // grabGraph restores it.
    view->setGeometry(5, 6, 200, 100);
    // Switched off to show that grabGraph turns the labels on for the picture and off again
    // afterwards.
    view->setFrequencyLabelsVisible(false);
    zv::app::SpectrumView::Trace t;
    t.name = QStringLiteral("Mic 1");
    t.color = QColor(255, 0, 0);
    t.hz = {20, 200, 2000, 20000};
    t.db = {-10, -20, -30, -40};
    view->setTraces({t});
    // An explicit hide outlasts showing the parent, so the graph is still hidden when it is
    // grabbed.
    view->hide();
    parent.show();

    const QImage image = Report::grabGraph(view, QSize(1400, 560));
    EXPECT_EQ(image.size(), QSize(1400, 560));
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(view->frequencyLabelsVisible());
    EXPECT_EQ(view->geometry(), QRect(5, 6, 200, 100));

    // The labels were drawn: the bottom strip differs from one grabbed without them.
    view->show();
    view->resize(1400, 560);
    // The counterpart for the comparison: same size and traces, labels still off. The bottom 60
    // rows, 500 to 559, are then the place where the two pictures have to differ.
    const QImage without = view->grab().toImage();
    view->setGeometry(5, 6, 200, 100);
    EXPECT_NE(image.copy(0, 500, 1400, 60), without.copy(0, 500, 1400, 60));

    // A visible graph stays visible, a graph without the property is grabbed too.
    QWidget plain(&parent);
    plain.setGeometry(0, 0, 50, 40);
    const QImage p = Report::grabGraph(&plain, QSize(80, 30));
    EXPECT_EQ(p.size(), QSize(80, 30));
    EXPECT_EQ(plain.geometry(), QRect(0, 0, 50, 40));
    // No graph gives a null image instead of a crash.
    EXPECT_TRUE(Report::grabGraph(nullptr, QSize(10, 10)).isNull());
}

// The buttons a screen puts on a graph (title row, zoom bar) stay out of the
// report's picture, and are back on the graph afterwards.
TEST(ReportGrab, ControlsOnTheGraphAreLeftOut)
{
    QWidget screen;
    screen.resize(700, 500);
    auto* view = new zv::app::SpectrumView(&screen);
    view->setGeometry(10, 60, 600, 300);
    auto* corner = new QWidget;
    auto* row = new QHBoxLayout(corner);
    auto* button = new QPushButton(QStringLiteral("Tool"), corner);
    // Text and background are pure red, so the button can be found by counting pixels. The graph
    // gets no traces here, since a red one would be counted as well.
    button->setStyleSheet(QStringLiteral("background: #ff0000; color: #ff0000;"));
    row->addWidget(button);
    view->setTitle(QStringLiteral("Magnitude"), corner);
    auto* options = new QPushButton(QStringLiteral("Options"), &screen); // a row above the graph
    options->setStyleSheet(QStringLiteral("background: #ff0000;"));
    options->setGeometry(10, 10, 200, 30);
    screen.show();
    // Lets the pending show and layout events run, so that the button has its place in the title
    // row before the first grab.
    QApplication::processEvents();
    auto reds = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The comparison adds 0 or 1. The margins around pure red let slightly blended
                // edge pixels count too.
                n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        return n;
    };
    // Proves that the count finds the button in a plain grab; without this, the zeros below would
    // hold even if the button had not been drawn at all.
    ASSERT_GT(reds(view->grab().toImage()), 100) << "the button is drawn on the graph";

    const QImage one = Report::grabGraph(view, QSize(1400, 560));
    EXPECT_EQ(one.size(), QSize(1400, 560));
    EXPECT_EQ(reds(one), 0);
    const QImage arranged = Report::grabGraphs(&screen, {view}, QColor(0x1c, 0x20, 0x2a));
    // The picture covers the graph's own 600 x 300, not the whole 700 x 500 screen, in device
    // pixels. The row of options ends at y = 40, above the graph's top edge at 60.
    EXPECT_EQ(arranged.size(), QSize(600, 300) * screen.devicePixelRatioF());
    EXPECT_EQ(reds(arranged), 0);
    arranged.save(QStringLiteral("/tmp/zv-report-grab.png"));
    // The buttons may be hidden only while the picture is taken; the user must find them in place
    // afterwards.
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(view->geometry(), QRect(10, 60, 600, 300));
    // An empty list of graphs gives a null image, as a null graph does for the single grab.
    EXPECT_TRUE(Report::grabGraphs(&screen, {}, Qt::black).isNull());
}

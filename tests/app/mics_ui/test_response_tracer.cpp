// The data-sheet tracer dialog: its edge cases, hostile pictures, the faint-marks
// filter worked out by hand, and the microphone dialog taking its result.
#include "app/mics/mic_dialog.h"
#include "app/mics/mic_library.h"
#include "app/mics/response_editor.h"
#include "app/mics/response_tracer_dialog.h"
#include "mics_ui/mics_ui_fixtures.h"
#include "mics_ui/modal.h"

#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QSlider>
#include <QStackedWidget>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace zv::app;
using zv::test::answerBox;
using Point = zv::dsp::MicCorrection::Point;

namespace {

class TracerTest : public zv::test::MicsUiTest {
protected:
    // gtest builds a new fixture for each test, so every test gets an empty directory of its own,
    // which is removed with it.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Saves white paper with a slanting black line, so there is something to trace. Without a
    // format Qt goes by the file name's suffix.
    QString savePicture(const QString& name, QSize size, const char* format = nullptr)
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(0, size.height() / 2, size.width(), size.height() / 3);
        p.end();
        // EXPECT, not ASSERT: gtest's ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(img.save(path(name), format));
        return path(name);
    }
    void write(const QString& name, const QByteArray& data)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
};

// The CRC-32 that PNG puts behind every chunk, worked out bit by bit: the register starts with all
// bits set and is inverted at the end.
quint32 crc32Of(const QByteArray& data)
{
    quint32 c = 0xffffffffu;
    for (char ch : data) {
        // The cast matters where char is signed: the byte 0x89 would otherwise widen to 0xffffff89
        // and disturb the upper bits of the register.
        c ^= static_cast<quint8>(ch);
        // `0u - (c & 1u)` is all ones when the lowest bit is set and 0 otherwise, so the
        // polynomial is mixed in without a branch: c = 1 becomes 0xedb88320, c = 2 becomes 1.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Builds one PNG chunk: length, type, body and checksum, the numbers with the highest byte first.
// The length counts the body alone, so an IEND with an empty body says 0 and takes 12 bytes.
QByteArray chunk(const char* type, const QByteArray& body)
{
    QByteArray out;
    const quint32 n = static_cast<quint32>(body.size());
    out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    // The checksum covers the type and the body but not the length, so the two are joined first.
    QByteArray tb = QByteArray(type) + body;
    out.append(tb);
    const quint32 crc = crc32Of(tb);
    out.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
    return out;
}

// A data-sheet graph drawn like a printed one: grey grid, black frame, labels
// around the plot, a title, and one curve of known shape.
struct Sheet {
    // The scale at the sheet's bottom and top and the step of its dB lines. draw() and y() read
    // them, so they must be set before drawing, and the dialog's marker values must match them.
    double lo = -20, hi = 20, stepDb = 5;
    // Has no default: draw() calls it for each sample, and calling an empty std::function throws.
    std::function<double(double)> truth;
    QColor curve = Qt::black;
    double width = 2;
    QColor gridColour = QColor(110, 110, 110);
    bool textInside = false;
    QImage image{820, 520, QImage::Format_RGB32};
    QPointF a{90, 440}, b{770, 40}; // the grid's corners

    // 680 px for three decades: 1 kHz lies at about x 475.
    double x(double f) const { return a.x() + (b.x() - a.x()) * std::log10(f / 20) / 3; }
    // With the default ±20 dB the 400 px give 10 px per dB and 0 dB lies at y 240; a ±10 dB sheet
    // has 20 px per dB.
    double y(double db) const { return a.y() + (b.y() - a.y()) * (db - lo) / (hi - lo); }
    void draw()
    {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QFont font;
        font.setPixelSize(13);
        p.setFont(font);
        // Grid lines crisp on whole pixels, as screenshots show them.
        p.setPen(QPen(gridColour, 1));
        // Nine lines per decade, spaced as on logarithmic paper. The condition drops what falls
        // outside the plot, and also 20 Hz and 20 kHz themselves, where the frame is drawn.
        for (int k = 1; k <= 4; ++k)
            for (int j = 1; j <= 9; ++j)
                if (const double f = j * std::pow(10.0, k); f > 20 && f < 20000)
                    p.drawLine(QPointF(std::floor(x(f)) + 0.5, a.y()), QPointF(std::floor(x(f)) + 0.5, b.y()));
        // The small allowance keeps the line at `hi` even if repeated adding of the step ends a
        // rounding error above it.
        for (double v = lo; v <= hi + 1e-9; v += stepDb)
            p.drawLine(QPointF(a.x(), std::floor(y(v)) + 0.5), QPointF(b.x(), std::floor(y(v)) + 0.5));
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(QRectF(a.x(), b.y(), b.x() - a.x(), a.y() - b.y()));
        for (double v = lo; v <= hi + 1e-9; v += stepDb)
            p.drawText(QRectF(20, y(v) - 10, a.x() - 28, 20), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
        for (double f : {20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0})
            p.drawText(QRectF(x(f) - 30, a.y() + 6, 60, 18), Qt::AlignHCenter | Qt::AlignTop,
                       f >= 1000 ? QStringLiteral("%1k").arg(f / 1000) : QString::number(f));
        p.drawText(QRectF(a.x(), a.y() + 30, b.x() - a.x(), 20), Qt::AlignHCenter, QStringLiteral("Frequency (Hz)"));
        QFont big = font;
        big.setPixelSize(18);
        big.setBold(true);
        p.setFont(big);
        // Outside, the title takes y 8 to 32 and stays clear of the frame at y 40. Inside, it
        // starts 8 px below the frame's top, within the band the trace looks at.
        const double titleTop = textInside ? b.y() + 8 : 8;
        p.drawText(QRectF(a.x(), titleTop, b.x() - a.x(), 24), Qt::AlignHCenter, QStringLiteral("MK-4 Free-field Response"));
        if (textInside) {
            // On the ±20 dB sheet sheetResponse() starts at about -5.4 dB, y 294, and the legend's
            // baseline at -7.5 dB is y 315. Its letters thus come close under the line that the
            // trace must follow.
            p.setFont(font);
            p.drawText(QPointF(a.x() + 8, b.y() + 20), QStringLiteral("dB"));
            // A legend just under the curve's low end, as sheets often put it.
            p.drawText(QPointF(a.x() + 8, y(-7.5)), QStringLiteral("On axis, 1 m, 0 dB = 12 mV/Pa"));
            p.drawText(QPointF(b.x() - 120, a.y() - 10), QStringLiteral("Frequency (Hz)"));
        }
        // The curve is drawn last, over grid, frame and text, so nothing interrupts it.
        p.setPen(QPen(curve, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        // 1201 samples over 680 px are nearly two per column, so the drawn line follows the truth
        // without visible corners.
        for (int i = 0; i <= 1200; ++i) {
            const double f = 20 * std::pow(1000.0, i / 1200.0);
            const QPointF pt(x(f), y(truth(f)));
            i == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        p.drawPath(path);
    }
};

// At 20 Hz this is about -5.4 dB, near 6 kHz about +3.8 dB and at 20 kHz about -6.1 dB. It stays
// within ±10 dB, so a ±10 dB sheet shows the whole curve.
double sheetResponse(double f)
{
    // Low-end roll-off, presence rise, top-end fall.
    return -6.0 / (1 + std::pow(f / 60.0, 2)) + 4.0 * std::exp(-std::pow((std::log10(f) - std::log10(6000.0)) / 0.18, 2)) -
           8.0 / (1 + std::pow(15000.0 / f, 4));
}

// Flat at exactly 0 dB up to about 2 kHz, then a presence peak.
double flatThenPeak(double f)
{
    // The peak's flank at 2 kHz is below 0.001 dB, so the join leaves no step in the drawn line.
    // Below it the curve lies exactly on a grid line.
    return f < 2000 ? 0.0 : 5.0 * std::exp(-std::pow((std::log10(f) - std::log10(8000.0)) / 0.2, 2));
}

} // namespace

TEST_F(TracerTest, TracesTheCurveNotTheTextFrameOrGrid)
{
    struct Case {
        const char* what;
        double lo, hi, stepDb;
        double (*truth)(double);
        QColor curve;
        double width;
        bool textInside;
        int rangeIndex; // 0: ±10 dB, 1: ±20 dB, 2: ±30 dB
    };
    // The range chosen in the dialog need not match the sheet. At ±30 dB a ±20 dB sheet is
    // searched 100 px beyond the plot above and below, over the frame and the frequency labels; at
    // ±20 dB a ±10 dB sheet is searched even further out.
    const Case cases[] = {
        {"title and labels inside the plot", -20, 20, 5, sheetResponse, Qt::black, 2, true, 1},
        {"blue curve under the title inside the plot", -20, 20, 5, sheetResponse, QColor(20, 60, 220), 2, true, 1},
        {"curve on the 0 dB grid line", -20, 20, 5, flatThenPeak, Qt::black, 1.5, false, 1},
        {"flat curve wholly on the 0 dB grid line", -20, 20, 5, [](double) { return 0.0; }, Qt::black, 2, false, 1},
        {"±10 dB graph at ±10 dB", -10, 10, 2, flatThenPeak, Qt::black, 2, false, 0},
        {"±10 dB graph at the default ±20 dB", -10, 10, 2, sheetResponse, Qt::black, 2, false, 1},
        {"±20 dB graph at ±30 dB", -20, 20, 5, sheetResponse, Qt::black, 2, true, 2},
    };
    for (const Case& c : cases) {
        Sheet sheet;
        sheet.lo = c.lo;
        sheet.hi = c.hi;
        sheet.stepDb = c.stepDb;
        sheet.truth = c.truth;
        sheet.curve = c.curve;
        sheet.width = c.width;
        sheet.textInside = c.textInside;
        sheet.draw();
        const QString file = path(QStringLiteral("sheet.png"));
        ASSERT_TRUE(sheet.image.save(file));
        // A new dialog for each case, so no marker, range or curve carries over from the one
        // before.
        ResponseTracerDialog d({});
        ASSERT_TRUE(d.loadPicture(file)) << c.what;
        // The markers take the sheet's own dB limits; their frequencies stay at the defaults,
        // which fit the sheet's 20 Hz and 20 kHz corners.
        d.dbAEdit->setValue(c.lo);
        d.dbBEdit->setValue(c.hi);
        // This has to follow loadPicture(), which resets the markers when the picture's size is
        // new.
        d.editor->setMarkerPositions(sheet.a, sheet.b);
        // The dialog counts its steps from 1, so 2 is the curve step; the editor itself numbers
        // that step 0 and the lining up 1.
        d.goToStep(2);
        d.rangeCombo->setCurrentIndex(c.rangeIndex);
        // The first and last grid frequencies lie just outside the plot.
        EXPECT_GE(d.editor->autoTrace(), 59) << c.what;
        const auto points = d.points();
        int wrong = 0;
        for (const Point& p : points) {
            if (p.frequency < 20 || p.frequency > 20000)
                continue;
            // Index 0, 1 and 2 mean limits of 10, 20 and 30 dB. A curve that runs past the chosen
            // range is expected at its limit.
            const double want = std::clamp(c.truth(p.frequency), -10.0 * (c.rangeIndex + 1), 10.0 * (c.rangeIndex + 1));
            EXPECT_NEAR(p.gainDb, want, 0.5) << c.what << " at " << p.frequency << " Hz";
            // Counted beside the single checks, so a failing case also reports in one number how
            // many points were off.
            wrong += std::abs(p.gainDb - want) > 0.5;
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }

    // The grid and frame alone are no curve.
    Sheet bare;
    bare.truth = sheetResponse;
    // A white curve leaves the paper without a line to find. The truth still has to be set,
    // because draw() calls it whatever the colour.
    bare.curve = Qt::white;
    bare.draw();
    ASSERT_TRUE(bare.image.save(path(QStringLiteral("bare.png"))));
    ResponseTracerDialog d({});
    ASSERT_TRUE(d.loadPicture(path(QStringLiteral("bare.png"))));
    d.editor->setMarkerPositions(bare.a, bare.b);
    EXPECT_EQ(d.editor->autoTrace(), 0);
}

TEST_F(TracerTest, TheCommittedGraphsTraceAtEveryRange)
{
    // The matplotlib graphs: ±30 dB reaches past the plot onto the tick labels
    // and the axis title, ±10 dB clips the curve to the range.
    QFile f(QStringLiteral(ZV_DATASHEET_DIR "/truth.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject truth = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonArray a = truth[QStringLiteral("markerA")].toArray(), b = truth[QStringLiteral("markerB")].toArray();
    const QJsonArray grid = truth[QStringLiteral("grid6")].toArray();
    for (const char* name : {"graph.png", "graph.jpg"})
        for (int rangeIndex : {0, 2}) {
            // Index 0 is ±10 dB and index 2 is ±30 dB; the default ±20 dB in between is the case
            // test_response_editor.cpp traces.
            const double range = 10.0 * (rangeIndex + 1);
            ResponseTracerDialog d({});
            ASSERT_TRUE(d.loadPicture(QStringLiteral(ZV_DATASHEET_DIR "/") + QLatin1String(name))) << name;
            d.editor->setMarkerPositions({a[0].toDouble(), a[1].toDouble()}, {b[0].toDouble(), b[1].toDouble()});
            d.goToStep(2);
            d.rangeCombo->setCurrentIndex(rangeIndex);
            EXPECT_GE(d.editor->autoTrace(), 57) << name;
            for (int i = 0; i < grid.size(); ++i) {
                const double hz = grid[i].toArray()[0].toDouble();
                if (hz < 20 || hz > 20000)
                    continue;
                // At ±10 dB a truth of, say, 12 dB is expected as 10, because the editor cannot
                // hold values outside its range.
                const double want = std::clamp(grid[i].toArray()[1].toDouble(), -range, range);
                EXPECT_NEAR(d.editor->values()[static_cast<std::size_t>(i)], want, 0.3)
                    << name << " at ±" << range << " dB, " << hz << " Hz";
            }
        }
}

TEST_F(TracerTest, StartsFlatAndAcceptingAtOnceIsNoEdit)
{
    ResponseTracerDialog empty({});
    EXPECT_FALSE(empty.edited);
    EXPECT_FALSE(empty.pictureLoaded);
    // 61 points are the 1/6 octave grid, the density a new dialog starts with.
    EXPECT_EQ(empty.points().size(), 61u);
    for (const Point& p : empty.points())
        EXPECT_EQ(p.gainDb, 0);
    // Page 1 is the curve step. Without a picture there is nothing to line up, so the dialog opens
    // there and the way back to step 1 is closed.
    EXPECT_EQ(empty.pages->currentIndex(), 1);
    EXPECT_FALSE(empty.step1Button->isEnabled());
    EXPECT_FALSE(empty.traceButton->isEnabled());
    EXPECT_FALSE(empty.faintSlider->isEnabled());
    EXPECT_TRUE(empty.flatButton->isEnabled());

    // A calibration response shows sampled at 1/6 octave, and "Use this response" at once is no change.
    ResponseTracerDialog d({{50, -3, 10}, {1000, 0, 0}, {15000, 2, -5}});
    // The lowest grid frequency, 19.69 Hz, lies below the first point at 50 Hz and takes that
    // point's value: the ends are held, not extrapolated.
    EXPECT_NEAR(d.editor->values()[0], -3, 1e-9);
    // The timer fires once exec() runs its event loop. A click made before exec() would come too
    // early to end it.
    QTimer::singleShot(0, d.useButton, &QPushButton::click);
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_FALSE(d.edited);

    // "Make flat" counts: 61 points of 0 dB; changing the density alone does not.
    ResponseTracerDialog f({{100, 5, 0}, {10000, -5, 0}});
    // Entry 3 is 1/24 octave with 241 points, entry 1 the 1/6 octave the dialog starts with.
    f.pointsCombo->setCurrentIndex(3);
    EXPECT_FALSE(f.edited);
    EXPECT_EQ(f.points().size(), 241u);
    f.pointsCombo->setCurrentIndex(1);
    f.flatButton->click();
    EXPECT_TRUE(f.edited);
    ASSERT_EQ(f.points().size(), 61u);
    for (const Point& p : f.points()) {
        EXPECT_EQ(p.gainDb, 0);
        // A curve made by hand has no phase. NaN says so, whereas 0 would claim a known phase of
        // zero degrees.
        EXPECT_TRUE(std::isnan(p.phaseDeg));
    }
}

TEST_F(TracerTest, APictureOfTheSameSizeKeepsTheMarkersAnotherSizeResetsThem)
{
    ResponseTracerDialog d({});
    ASSERT_TRUE(d.loadPicture(savePicture(QStringLiteral("one.png"), {800, 500})));
    EXPECT_TRUE(d.pictureLoaded);
    EXPECT_EQ(d.pictureFileName, QStringLiteral("one.png"));
    EXPECT_EQ(d.pages->currentIndex(), 0);
    EXPECT_EQ(d.editor->step(), 1);
    EXPECT_TRUE(d.step1Button->isEnabled());
    EXPECT_TRUE(d.traceButton->isEnabled());
    // The starting places are shares of the picture: A at 15 % of the width and 80 % of the
    // height, B at 85 % and 20 %. For 800 x 500 px that is (120, 400) and (680, 100).
    EXPECT_EQ(d.editor->markerA(), QPointF(120, 400));
    EXPECT_EQ(d.editor->markerB(), QPointF(680, 100));
    d.editor->setMarkerPositions({100, 420}, {700, 60});
    // A new filter value keeps the lining up too.
    d.faintSlider->setValue(70);
    EXPECT_EQ(d.editor->markerA(), QPointF(100, 420));
    // Another file and another format, yet the same 800 x 500 px: the size alone decides whether
    // the markers stay.
    ASSERT_TRUE(d.loadPicture(savePicture(QStringLiteral("two.jpg"), {800, 500}, "JPG")));
    EXPECT_EQ(d.editor->markerA(), QPointF(100, 420));
    EXPECT_EQ(d.pictureFileName, QStringLiteral("two.jpg"));
    ASSERT_TRUE(d.loadPicture(savePicture(QStringLiteral("three.bmp"), {400, 300})));
    // The same shares for 400 x 300 px: 0.15 * 400 = 60 and 0.8 * 300 = 240.
    EXPECT_EQ(d.editor->markerA(), QPointF(60, 240));
    EXPECT_EQ(d.editor->markerB(), QPointF(340, 60));
    // Equal marker values make tracing impossible.
    d.fBEdit->setValue(20);
    // Marker A stands at 20 Hz too, so the distance between the markers on the frequency axis is
    // zero and fixes no scale.
    EXPECT_FALSE(d.traceButton->isEnabled());
}

TEST_F(TracerTest, HostilePicturesAreRefusedAndLeaveThePreviousOne)
{
    const QString good = savePicture(QStringLiteral("good.png"), {600, 400});
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray png = g.readAll();
    savePicture(QStringLiteral("full.jpg"), {600, 400}, "JPG");
    QFile j(path(QStringLiteral("full.jpg")));
    ASSERT_TRUE(j.open(QIODevice::ReadOnly));
    const QByteArray jpg = j.readAll();
    // The shortened files still start like a genuine picture, so they are recognised by their
    // format and the failure has to be noticed while decoding. The text file and the empty one
    // lack even that start.
    write(QStringLiteral("truncated.png"), png.left(png.size() / 3));
    write(QStringLiteral("truncated.jpg"), jpg.left(300));
    write(QStringLiteral("text.png"), "not a picture at all\n");
    write(QStringLiteral("empty.png"), {});
    // A valid header claiming 30000 x 30000 px RGBA: beyond Qt's default allocation limit.
    QByteArray ihdr;
    // Width and height, highest byte first. At 4 bytes per pixel the picture would need 3.6
    // billion bytes, far above the 128 MB limit.
    for (quint32 v : {30000u, 30000u})
        ihdr.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    // 8 bits per channel, colour type 6 for RGBA, then the standard compression and filter methods
    // and no interlacing. With the two sizes this makes the 13 bytes of an IHDR.
    ihdr.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    // The chunks carry correct checksums, so the file is not refused as damaged before its size is
    // looked at. The length of 8 is the size of the PNG signature.
    write(QStringLiteral("huge.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
                                          chunk("IDAT", QByteArray(64, '\0')) + chunk("IEND", {}));

    ResponseTracerDialog d({});
    ASSERT_TRUE(d.loadPicture(good));
    // QImage shares its pixels until one copy is written to, so this keeps the old picture even if
    // the dialog replaces or changes its own.
    const QImage before = d.picture;
    for (const char* name : {"truncated.png", "truncated.jpg", "text.png", "empty.png", "huge.png", "missing.png"}) {
        // Set up before the call, because the message box may already be waiting for its answer
        // while loadPicture() runs. missing.png was not written at all, which covers a file that
        // does not exist.
        auto seen = answerBox(QMessageBox::Ok, &d);
        EXPECT_FALSE(d.loadPicture(path(QLatin1String(name)))) << name;
        QTest::qWait(20);
        EXPECT_TRUE(seen->shown) << name;
        EXPECT_EQ(seen->text, QStringLiteral("The file could not be opened as a picture.")) << name;
        EXPECT_EQ(seen->title, QStringLiteral("Microphone response"));
        EXPECT_EQ(seen->icon, QMessageBox::Warning);
        EXPECT_EQ(d.pictureFileName, QStringLiteral("good.png")) << name;
        EXPECT_TRUE(d.pictureLoaded);
        EXPECT_EQ(d.picture, before) << name;
    }
    // Qt's limit is the default one (128 MB in Qt 6.4): nobody raised it.
    EXPECT_EQ(QImageReader::allocationLimit(), 128);

    // A 1 x 1 picture opens, but its markers cannot fix a scale.
    savePicture(QStringLiteral("dot.png"), {1, 1});
    ASSERT_TRUE(d.loadPicture(path(QStringLiteral("dot.png"))));
    // In a picture of one pixel the starting places are less than a pixel apart, below the
    // distance the markers need.
    EXPECT_FALSE(d.editor->markersValid());
    EXPECT_FALSE(d.traceButton->isEnabled());

    // .webp opens through Debian's image-formats plugin.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("webp")) << "qt6-image-formats-plugins missing";
    const QString webp = savePicture(QStringLiteral("sheet.webp"), {640, 480}, "WEBP");
    ASSERT_TRUE(d.loadPicture(webp));
    EXPECT_EQ(d.picture.size(), QSize(640, 480));
    EXPECT_EQ(d.pictureFileName, QStringLiteral("sheet.webp"));
}

TEST_F(TracerTest, TransparentPaperIsFlattenedOntoWhite)
{
    // Transparent pixels are stored here as black with alpha 0. Simply dropping the alpha would
    // turn the paper black, hence the check for white further down.
    QImage img(300, 200, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    img.setPixel(10, 10, qRgba(0, 0, 0, 255));
    ASSERT_TRUE(img.save(path(QStringLiteral("clear.png"))));
    ResponseTracerDialog d({});
    ASSERT_TRUE(d.loadPicture(path(QStringLiteral("clear.png"))));
    EXPECT_EQ(d.picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(d.picture.pixel(100, 100), qRgb(255, 255, 255));
    EXPECT_EQ(d.picture.pixel(10, 10), qRgb(0, 0, 0));
}

TEST(ResponseTracer, FaintMarksFilterByHand)
{
    // Pixel, strength, then alpha and colour from t = s * 160 / 100 + 20 and the darkness.
    struct Case { QRgb in; int strength; int alpha; QRgb colour; };
    // Darkness is the larger of 255 minus the grey value and the chroma. Alpha is (darkness - t) *
    // 255 / (255 - t) + 60 in whole numbers, at most 255: black at strength 100 gives 75 * 255 /
    // 75 + 60 = 315, so 255. The 60 makes even the faintest pixel that is kept visible at once.
    const Case cases[] = {
        // Grey of darkness 20 = t at 0: hidden; darkness 21 shows (1 * 255 / 235 + 60 = 61).
        {qRgb(235, 235, 235), 0, 0, qRgb(255, 255, 255)},
        {qRgb(234, 234, 234), 0, 61, qRgb(255, 255, 255)},
        // t = 84 at 40: darkness 84 hidden, 85 gives 1 * 255 / 171 + 60 = 61.
        {qRgb(171, 171, 171), 40, 0, qRgb(255, 255, 255)},
        {qRgb(170, 170, 170), 40, 61, qRgb(255, 255, 255)},
        // t = 180 at 100: darkness 180 hidden, 181 gives 255 / 75 + 60 = 63.
        {qRgb(75, 75, 75), 100, 0, qRgb(255, 255, 255)},
        {qRgb(74, 74, 74), 100, 63, qRgb(255, 255, 255)},
        {qRgb(0, 0, 0), 100, 255, qRgb(255, 255, 255)},
        // Chroma 60 stays white, 61 is lightened halfway to white; both of darkness
        // 255 - 106 = 149, so alpha 129 * 255 / 235 + 60 = 199.
        {qRgb(100, 100, 160), 0, 199, qRgb(255, 255, 255)},
        {qRgb(100, 100, 161), 0, 199, qRgb(177, 177, 208)},
        // A saturated red line is kept at 100: darkness max(255 - 76, 255) = 255.
        {qRgb(255, 0, 0), 100, 255, qRgb(255, 127, 127)},
        // White paper is clear at any strength.
        {qRgb(255, 255, 255), 0, 0, qRgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setPixel(0, 0, c.in);
        const QImage out = ResponseTracerDialog::removeFaintMarks(img, c.strength);
        ASSERT_EQ(out.format(), QImage::Format_ARGB32);
        // The pixel is read as the raw 32-bit word, which is why the format is asserted first.
        const QRgb px = reinterpret_cast<const QRgb*>(out.constScanLine(0))[0];
        EXPECT_EQ(qAlpha(px), c.alpha) << std::hex << c.in << " at " << std::dec << c.strength;
        // The colour is compared even where alpha is 0: a hidden pixel must carry white, not the
        // colour it had.
        EXPECT_EQ(px & 0xffffff, c.colour & 0xffffff) << std::hex << c.in << " at " << std::dec << c.strength;
    }
}

TEST_F(TracerTest, MicDialogTakesTheResponseBackOnlyWhenItChanged)
{
    MicLibrary lib;
    lib.reload();
    MicProfile p;
    p.name = QStringLiteral("Cal");
    p.method = MicCalibrationMethod::Maker;
    p.source = QStringLiteral("cal.txt");
    p.date = QDate(2025, 1, 2);
    // Three points with phase values are easy to tell from anything the tracer returns, which has
    // 61 points and no phase. A response replaced by mistake therefore shows in its size alone.
    p.response = {{20, -2, 15}, {1000, 0, 0}, {20000, 3, -20}};
    QString error;
    ASSERT_FALSE(lib.save(p, &error).isEmpty()) << error.toStdString();
    lib.reload();
    MicDialog d(&lib);
    d.show();
    ASSERT_TRUE(d.tracerButton->isVisible());
    // A copy, not a reference: the dialog's response changes further down.
    const auto original = d.response;
    ASSERT_EQ(original.size(), 3u);

    struct Case { const char* what; std::function<void(ResponseTracerDialog*)> act; };
    auto tracer = [] { return qobject_cast<ResponseTracerDialog*>(QApplication::activeModalWidget()); };
    // The answer is set up before the click, because the click opens the tracer modally and
    // returns once it is closed. `act` must therefore close the dialog itself, by Use or Cancel.
    auto run = [&](std::function<void(ResponseTracerDialog*)> act) {
        zv::test::whenModal([&](QWidget* w) { act(qobject_cast<ResponseTracerDialog*>(w)); }, &d);
        d.tracerButton->click();
    };
    (void)tracer;

    // Accepted without a change, and cancelled after one: the response keeps its points and phase.
    run([](ResponseTracerDialog* t) { t->useButton->click(); });
    // The tracer showed the curve resampled to 61 points. Taking that over unchanged would have
    // lost both the original frequencies and the phase.
    ASSERT_EQ(d.response.size(), original.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(d.response[i].gainDb, original[i].gainDb);
        EXPECT_EQ(d.response[i].phaseDeg, original[i].phaseDeg);
    }
    run([](ResponseTracerDialog* t) {
        t->flatButton->click();
        t->cancelButton->click();
    });
    EXPECT_EQ(d.response.size(), original.size());
    // Neither visit changed anything, so there is nothing to save.
    EXPECT_FALSE(d.saveButton->isEnabled());

    // Drawn by hand without a picture: the new points, the method and source as they were.
    run([](ResponseTracerDialog* t) {
        t->flatButton->click();
        t->useButton->click();
    });
    // "Make flat" is an edit, so this time the 61 grid points replace the three.
    ASSERT_EQ(d.response.size(), 61u);
    EXPECT_TRUE(std::isnan(d.response[0].phaseDeg));
    // No picture was opened, so the edit does not make this a data-sheet response.
    EXPECT_EQ(d.profileFromForm().method, MicCalibrationMethod::Maker);
    EXPECT_EQ(d.sourceEdit->text(), QStringLiteral("cal.txt"));
    EXPECT_TRUE(d.saveButton->isEnabled());

    // A picture opened, then only drawn by hand: traced from the data sheet, its name, today.
    const QString sheet = savePicture(QStringLiteral("sheet.png"), {600, 400});
    // No automatic trace runs here. The opened picture and one click on the curve are enough to
    // count as traced from the data sheet.
    run([&](ResponseTracerDialog* t) {
        ASSERT_TRUE(t->loadPicture(sheet));
        t->goToStep(2);
        QTest::mouseClick(t->editor, Qt::LeftButton, {}, t->editor->rect().center());
        t->useButton->click();
    });
    EXPECT_EQ(d.profileFromForm().method, MicCalibrationMethod::Datasheet);
    EXPECT_EQ(d.sourceEdit->text(), QStringLiteral("sheet.png"));
    // Replaces the stored 2 January 2025: the date belongs to the new response, not to the old
    // one.
    EXPECT_EQ(d.profileFromForm().date, QDate::currentDate());
}

TEST_F(TracerTest, NothingFoundSaysSoAndKeepsTheCurve)
{
    QImage blank(600, 400, QImage::Format_RGB32);
    blank.fill(Qt::white);
    ASSERT_TRUE(blank.save(path(QStringLiteral("blank.png"))));
    // A sloping curve, so one that was reset to flat would be noticed.
    ResponseTracerDialog d({{20, 4, 0}, {20000, -4, 0}});
    ASSERT_TRUE(d.loadPicture(path(QStringLiteral("blank.png"))));
    d.goToStep(2);
    // The starting places on 600 x 400 px already fix a scale, so the button is enabled and the
    // failure comes from the blank paper alone.
    ASSERT_TRUE(d.traceButton->isEnabled());
    const auto before = d.points();
    auto seen = answerBox(QMessageBox::Ok, &d);
    d.traceButton->click();
    QTest::qWait(20);
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(seen->text, QStringLiteral("No line was found. Check the markers in step 1, or trace by hand."));
    EXPECT_EQ(seen->icon, QMessageBox::Information);
    const auto after = d.points();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].gainDb, before[i].gainDb);
    // A trace that found nothing is no edit, so accepting afterwards would leave the microphone's
    // response alone.
    EXPECT_FALSE(d.edited);
}

TEST_F(TracerTest, EnterInAFieldKeepsTheDialogOpen)
{
    ResponseTracerDialog d({});
    ASSERT_TRUE(d.loadPicture(savePicture(QStringLiteral("sheet.png"), {800, 500})));
    d.show();
    // The fields need a shown window for the focus and key events that follow.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    struct Case { QDoubleSpinBox* field; const char* typed; double value; };
    const Case cases[] = {
        {d.fAEdit, "50", 50}, {d.dbAEdit, "-10", -10}, {d.fBEdit, "15000", 15000}, {d.dbBEdit, "10", 10}};
    // Both keys, since the one in the main block and the one on the keypad are different key
    // codes; the second also carries the keypad modifier, as from a real keyboard.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        for (const Case& c : cases) {
            c.field->setFocus();
            c.field->selectAll();
            QTest::keyClicks(c.field, QLatin1String(c.typed));
            QTest::keyClick(c.field, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_TRUE(d.isVisible()) << c.typed;
            // A rejected dialog has the result 0 as well, so this rules out accepting, while
            // isVisible() rules out closing in either way.
            EXPECT_EQ(d.result(), 0) << c.typed;
            EXPECT_EQ(c.field->value(), c.value);
        }
    // The values reached the editor, and the dialog is still lining up.
    EXPECT_EQ(d.pages->currentIndex(), 0);
    EXPECT_FALSE(d.edited);
    QSignalSpy accepted(&d, &QDialog::accepted);
    // The combo box is no spin box, yet Return in it must not accept the dialog either.
    QTest::keyClick(d.rangeCombo, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    // The button itself still accepts from the keyboard.
    d.useButton->setFocus();
    // Space presses the button that has the focus, so accepting without a mouse stays possible
    // although Return in a field does not do it. The spy was made after the typing, hence exactly
    // one signal.
    QTest::keyClick(d.useButton, Qt::Key_Space);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(TracerTest, ReopeningForTheSameMicrophoneShowsThePictureLinedUp)
{
    MicLibrary lib;
    lib.reload();
    QStringList ids;
    for (const char* name : {"One", "Two"}) {
        MicProfile p;
        p.name = QLatin1String(name);
        // Both microphones get the same response, so the kept picture can be told apart only by
        // the microphone's id.
        p.response = {{20, -2, 15}, {1000, 0, 0}, {20000, 3, -20}};
        QString error;
        ids << lib.save(p, &error);
        ASSERT_FALSE(ids.back().isEmpty()) << error.toStdString();
    }
    lib.reload();
    MicDialog d(&lib);
    d.show();
    d.selectMic(ids[0]);
    const QString sheet = savePicture(QStringLiteral("sheet.png"), {600, 400});
    // The tracer is a new visit each time the button is clicked, so whatever `act` finds there on
    // a later call was kept by the microphone dialog.
    auto run = [&](std::function<void(ResponseTracerDialog*)> act) {
        zv::test::whenModal([&](QWidget* w) { act(qobject_cast<ResponseTracerDialog*>(w)); }, &d);
        d.tracerButton->click();
    };
    // Lined up, then left by Cancel or by Use: both keep the picture.
    for (bool use : {false, true}) {
        // The first round loads and lines up the picture and leaves by Cancel. The second finds it
        // already there and leaves by Use. After either, another visit checks what was kept.
        run([&](ResponseTracerDialog* t) {
            if (!use) {
                ASSERT_TRUE(t->loadPicture(sheet));
                t->editor->setMarkerPositions({50, 350}, {560, 30});
                t->dbAEdit->setValue(-10);
                t->dbBEdit->setValue(10);
                t->rangeCombo->setCurrentIndex(0);
                t->faintSlider->setValue(60);
                t->cancelButton->click();
                return;
            }
            EXPECT_TRUE(t->pictureLoaded);
            t->useButton->click();
        });
        // Proves that the checks inside the callback ran; if the tracer had not opened, they would
        // be skipped without a failure.
        bool checked = false;
        run([&](ResponseTracerDialog* t) {
            checked = true;
            EXPECT_TRUE(t->pictureLoaded);
            EXPECT_EQ(t->pictureFileName, QStringLiteral("sheet.png"));
            EXPECT_EQ(t->picture.size(), QSize(600, 400));
            EXPECT_FALSE(t->editor->shownPicture().isNull());
            EXPECT_EQ(t->editor->markerA(), QPointF(50, 350));
            EXPECT_EQ(t->editor->markerB(), QPointF(560, 30));
            EXPECT_EQ(t->dbAEdit->value(), -10);
            EXPECT_EQ(t->dbBEdit->value(), 10);
            // Entry 0 of the range combo chosen in the first round is ±10 dB.
            EXPECT_EQ(t->editor->rangeDb(), 10);
            EXPECT_EQ(t->faintSlider->value(), 60);
            // With the lining up already done, the tracer opens at the curve step instead of step
            // 1.
            EXPECT_EQ(t->pages->currentIndex(), 1);
            EXPECT_TRUE(t->traceButton->isEnabled());
            // Restoring the picture, the markers and the range must not count as an edit, or Use
            // would replace the response.
            EXPECT_FALSE(t->edited);
            t->cancelButton->click();
        });
        EXPECT_TRUE(checked);
    }
    // Accepted unchanged with the kept picture: the response is untouched.
    EXPECT_EQ(d.response.size(), 3u);
    // The second round left by Use, but without an edit, so there is still nothing to save.
    EXPECT_FALSE(d.saveButton->isEnabled());

    // Another microphone starts without a picture; the first keeps its own.
    d.selectMic(ids[1]);
    run([](ResponseTracerDialog* t) {
        EXPECT_FALSE(t->pictureLoaded);
        EXPECT_TRUE(t->editor->shownPicture().isNull());
        t->cancelButton->click();
    });
    // Going to the other microphone and back must not drop what is kept for the first one.
    d.selectMic(ids[0]);
    run([](ResponseTracerDialog* t) {
        EXPECT_EQ(t->pictureFileName, QStringLiteral("sheet.png"));
        EXPECT_EQ(t->editor->markerA(), QPointF(50, 350));
        t->cancelButton->click();
    });

    // A new microphone's picture stays with it once saved; the next new one starts empty.
    d.newMic();
    // The microphone has a name but no id yet, so its picture has to be kept without one until it
    // is saved.
    d.nameEdit->setText(QStringLiteral("Three"));
    run([&](ResponseTracerDialog* t) {
        EXPECT_FALSE(t->pictureLoaded);
        ASSERT_TRUE(t->loadPicture(sheet));
        t->cancelButton->click();
    });
    // Saving gives the new microphone its id. The picture must move over to that id, or the next
    // visit would find none.
    ASSERT_TRUE(d.save());
    ASSERT_FALSE(d.currentId.isEmpty());
    run([](ResponseTracerDialog* t) {
        EXPECT_EQ(t->pictureFileName, QStringLiteral("sheet.png"));
        t->cancelButton->click();
    });
    // After that hand-over the place for unsaved microphones must be empty again, or this next new
    // one would open with the picture of "Three".
    d.newMic();
    run([](ResponseTracerDialog* t) {
        EXPECT_FALSE(t->pictureLoaded);
        t->cancelButton->click();
    });
}

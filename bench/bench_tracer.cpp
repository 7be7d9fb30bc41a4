// bench-links: zv_mics_ui
// The data-sheet tracer in the GUI thread, on the offscreen platform: automatic
// tracing at 1/24 octave and ±30 dB on a printed graph of 1200 x 800 and
// 6000 x 4000 px; one paint of each step at the dialog's size with the large
// picture (step 1 also during a marker drag, with the loupe); and the peak
// memory of opening the largest picture Qt's default allocation limit accepts.
//
// Counters: found = grid frequencies traced; peak_rss_mb = growth of the
// process's peak resident memory while opening that picture.

#include "app/mics/response_editor.h"
#include "app/mics/response_tracer_dialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>

using zv::app::ResponseEditor;
using zv::app::ResponseTracerDialog;

namespace {

// A graph 20 Hz..20 kHz and ±30 dB over the middle 80 % of the picture, with a grid and a curve.
QImage printedGraph(int w, int h, QPointF* a, QPointF* b)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    const double x0 = w * 0.1, x1 = w * 0.9, y0 = h * 0.9, y1 = h * 0.1;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::gray, std::max(1.0, h / 800.0)));
    for (int db = -30; db <= 30; db += 10) {
        const double y = y0 + (db + 30) / 60.0 * (y1 - y0);
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
    }
    for (int k = 1; k <= 4; ++k)
        for (int j = 1; j <= 9; ++j) {
            const double f = j * std::pow(10.0, k);
            if (f < 20 || f > 20000)
                continue;
            const double x = x0 + std::log10(f / 20) / 3 * (x1 - x0);
            p.drawLine(QPointF(x, y0), QPointF(x, y1));
        }
    p.setPen(QPen(Qt::black, std::max(2.0, h / 300.0)));
    QPointF last;
    for (int i = 0; i <= 2000; ++i) {
        const double t = i / 2000.0;
        const double db = 8 * std::sin(t * 9) - 6 * t;
        const QPointF pt(x0 + t * (x1 - x0), y0 + (db + 30) / 60.0 * (y1 - y0));
        if (i > 0)
            p.drawLine(last, pt);
        last = pt;
    }
    *a = {x0, y0};
    *b = {x1, y1};
    return img;
}

void lineUp(ResponseEditor& e, const QImage& img, QPointF a, QPointF b)
{
    e.setPictures(ResponseTracerDialog::removeFaintMarks(img, 40), img);
    e.setMarkerValues(20, -30, 20000, 30);
    e.setMarkerPositions(a, b);
    e.setPointsPerOctave(24);
    e.setRangeDb(30);
}

void BM_OpenLargestPicture(benchmark::State& state)
{
    // 31.5 M px of 4 bytes: just under Qt 6.4's default 128 MB limit.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.png"));
    {
        QPointF a, b;
        printedGraph(7000, 4500, &a, &b).convertToFormat(QImage::Format_RGB888).save(path);
    }
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        ResponseTracerDialog d({});
        benchmark::DoNotOptimize(d.loadPicture(path));
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    state.counters["peak_rss_mb"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024;
}
BENCHMARK(BM_OpenLargestPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AutoTrace(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    QPointF a, b;
    const QImage img = printedGraph(w, h, &a, &b);
    ResponseEditor e;
    lineUp(e, img, a, b);
    int found = 0;
    for (auto _ : state)
        found = e.autoTrace();
    state.counters["found"] = found;
}
BENCHMARK(BM_AutoTrace)->Args({1200, 800})->Args({6000, 4000})->Unit(benchmark::kMillisecond);

// One paint of the editor at its size in the 1180 x 780 dialog; 0 curve step,
// 1 picture step, 2 picture step with a marker dragged (the loupe); 3 the
// curve step when the picture must be mapped anew (a new range each time); 4
// the curve step after a new opacity (the mapped picture re-blended).
void BM_PaintStep(benchmark::State& state)
{
    QPointF a, b;
    const QImage img = printedGraph(6000, 4000, &a, &b);
    ResponseTracerDialog d({});
    d.resize(1180, 780);
    d.show();
    QCoreApplication::processEvents();
    ResponseEditor& e = *d.editor;
    lineUp(e, img, a, b);
    e.autoTrace();
    e.setStep(state.range(0) == 1 || state.range(0) == 2 ? 1 : 0);
    if (state.range(0) == 2) {
        const QPointF at = e.pictureTransform().map(a);
        QMouseEvent press(QEvent::MouseButtonPress, at, e.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&e, &press);
    }
    QImage target(e.size(), QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        if (state.range(0) == 3)
            e.setRangeDb((flip = !flip) ? 29 : 30);
        if (state.range(0) == 4)
            e.setPictureOpacity((flip = !flip) ? 0.5 : 0.7);
        e.render(&target);
        benchmark::ClobberMemory();
    }
    state.counters["width"] = e.width();
    state.counters["height"] = e.height();
}
BENCHMARK(BM_PaintStep)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

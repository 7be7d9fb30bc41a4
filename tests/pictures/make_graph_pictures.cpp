// Draws the graph views with sample data into PNG files, to look at them
// by eye: spectra, bands, phase, a spectrogram, a time graph, the custom
// screen and the order dialog. Usage:
//   make_graph_pictures <output folder> [en|ja]
#include "app/graphs/custom_panel.h"
#include "app/graphs/graph_arranger.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/graph_zoom.h"
#include "app/graphs/spectrogram_view.h"
#include "app/graphs/spectrum_view.h"
#include "app/graphs/time_graph.h"
#include "app/shell/language.h"
#include "app/shell/theme.h"
#include "picture_support.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMouseEvent>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <random>

using namespace zv::app;
using zv::pictures::save;
using zv::pictures::settle;

namespace {

// A pink-ish spectrum of 8193 bins (48 kHz, 16384 points) with a few tones.
SpectrumView::Trace liveSpectrum(const QString& name, QColor color, float offset, unsigned seed)
{
    // A fixed seed makes the noise repeat from run to run, so two pictures differ because the
    // drawing changed and not the data.
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0, 2.5f);
    SpectrumView::Trace t;
    t.name = name;
    t.color = color;
    for (int i = 0; i < 8193; ++i) {
        // Bin i lies at i * 24000 / 8192 Hz, about 2.93 Hz apart; bin 8192 is exactly 24000 Hz,
        // hence 8193 bins.
        const float f = 24000.f * float(i) / 8192;
        t.hz.push_back(f);
        // The level falls 3 dB per octave around -40 dB at 1 kHz, so 2 kHz gets -43 before offset
        // and noise. Clamping f to 20 Hz keeps bin 0 from taking the logarithm of zero.
        float v = -40 - 3.0f * std::log2(std::max(f, 20.f) / 1000) + offset + noise(rng);
        // An extra roll-off starts at 16 kHz and reaches 20 dB at 24 kHz.
        v -= f > 16000 ? (f - 16000) / 400 : 0;
        // The window of 3 Hz either side is just wider than one bin spacing, so each tone hits two
        // bins (1000 Hz hits 341 and 342). It replaces the level, noise included.
        for (float tone : {100.f, 1000.f, 6300.f})
            if (std::abs(f - tone) < 3)
                v = -12 + offset;
        t.db.push_back(v);
    }
    return t;
}

// Feeds the widget a pointer move without a real mouse. sendEvent delivers before it returns and
// does not take ownership, so the event can live on the stack.
void hover(QWidget& w, QPointF at)
{
    QMouseEvent move(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
}

bool drawSpectrum(const QString& dir)
{
    SpectrumView view;
    view.resize(1000, 460);
    view.setTitle(QCoreApplication::translate("zv::app::CustomPanel", "Spectrum: level"));
    // Different seeds give the two traces unrelated noise, and the offset puts the second one 8 dB
    // lower, tones included.
    view.setTraces({liveSpectrum(QStringLiteral("FOH mic"), theme::seriesColor(0), 0, 1),
                    liveSpectrum(QStringLiteral("Stage mic"), theme::seriesColor(1), -8, 2)});
    view.setLevelRange(-100, 0);
    view.show();
    settle();
    // The position is asked from the view after it is shown and settled, so the pointer lands on
    // the 1 kHz tone whatever the plot margins are.
    hover(view, QPointF(view.xOf(1000), view.plotRect().center().y()));
    settle();
    bool ok = save(view.grab(), dir + QStringLiteral("/spectrum.png"));

    // Zoomed in with the rubber band and fitted, with the marker of a sibling.
    view.setReadoutVisible(false);
    view.zoom()->setXView(200, 5000);
    view.fitLevelRange();
    // Ends the hover sent for the first picture; no real pointer will ever leave the widget to do
    // it.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    view.setMarkerHz(1000);
    settle();
    // save stands to the left of && so that a failed earlier picture does not stop this one from
    // being written.
    ok = save(view.grab(), dir + QStringLiteral("/spectrum-zoomed.png")) && ok;
    return ok;
}

bool drawBands(const QString& dir)
{
    SpectrumView view;
    view.resize(800, 360);
    view.setTitle(QStringLiteral("1/3 octave"));
    view.setUnit(QStringLiteral("dB SPL"));
    view.setLevelRange(20, 100);
    SpectrumView::Trace t;
    t.name = QStringLiteral("Mic 1");
    t.color = theme::seriesColor(0);
    t.bands = true;
    // 31 bands, from 1000 * 2^(-17/3) = 19.7 Hz to 1000 * 2^(13/3) = 20159 Hz.
    for (int i = -17; i <= 13; ++i) {
        const float c = 1000.f * std::pow(2.f, i / 3.f);
        t.hz.push_back(c);
        // The edges lie a sixth of an octave either side of the centre, so neighbours meet: the
        // 1000 Hz band ends at 1122 Hz, where the 1260 Hz band begins.
        t.lo.push_back(c / std::pow(2.f, 1 / 6.f));
        t.hi.push_back(c * std::pow(2.f, 1 / 6.f));
        t.db.push_back(70 + 10 * std::sin(i / 4.f));
        // The three lowest bands get a low weight, so the picture also shows how weakly weighted
        // bands are drawn.
        t.weight.push_back(i < -14 ? 0.2f : 1);
    }
    view.setTraces({t});
    view.show();
    settle();
    bool ok = save(view.grab(), dir + QStringLiteral("/bands.png"));
    view.setBandBars(false);
    view.setTitle(QStringLiteral("Bands as a line"));
    settle();
    return save(view.grab(), dir + QStringLiteral("/bands-line.png")) && ok;
}

// Bars of a reference and eight mics side by side, wide (1/3 octave) and
// a few pixels narrow (1/12 octave), where the bars overlap.
bool drawManyBands(const QString& dir)
{
    bool ok = true;
    for (int perOctave : {3, 12}) {
        SpectrumView view;
        view.resize(1200, 500);
        view.setTitle(QStringLiteral("1/%1 octave").arg(perOctave));
        view.setUnit(QStringLiteral("dB SPL"));
        view.setLevelRange(20, 100);
        view.setBandBars(true);
        QList<SpectrumView::Trace> traces;
        for (int k = 0; k < 9; ++k) {
            SpectrumView::Trace t;
            t.name = k == 0 ? QStringLiteral("Ref") : QStringLiteral("Mic %1").arg(k);
            t.color = theme::seriesColor(k);
            t.bands = true;
            // Half a band as a frequency ratio: about 1.122 for 1/3 octave and 1.029 for 1/12
            // octave.
            const float half = std::pow(2.f, 0.5f / float(perOctave));
            // Both passes cover the same frequencies: i runs from -17 to 13 (31 bands) or from -68
            // to 52 (121 bands). The division is exact because perOctave is a multiple of 3.
            for (int i = -17 * perOctave / 3; i <= 13 * perOctave / 3; ++i) {
                const float c = 1000.f * std::pow(2.f, float(i) / float(perOctave));
                t.hz.push_back(c);
                t.lo.push_back(c / half);
                t.hi.push_back(c * half);
                // Each trace sits 4 dB below the one before and has its wave shifted, so the bars
                // differ in height. The last one stays within 33 to 53 dB, inside the level range.
                t.db.push_back(75 - 4 * float(k) + 10 * std::sin(float(i) / float(perOctave) + float(k)));
                // The low weight covers the lowest third of an octave in both passes: one band at
                // 3 per octave, four at 12.
                t.weight.push_back(i < -16 * perOctave / 3 ? 0.2f : 1);
            }
            traces.append(t);
        }
        view.setTraces(traces);
        view.show();
        settle();
        ok = save(view.grab(), dir + QStringLiteral("/bands-9-traces-%1.png").arg(perOctave)) && ok;
    }
    return ok;
}

bool drawTransfer(const QString& dir)
{
    SpectrumView phase;
    phase.resize(800, 300);
    phase.setTitle(QCoreApplication::translate("zv::app::CustomPanel", "Transfer function: phase"));
    phase.setUnit(QStringLiteral("°"));
    phase.setLevelRange(-180, 180);
    phase.setLevelStep(90);
    phase.setReadoutVisible(false);
    SpectrumView::Trace t;
    t.name = QStringLiteral("Phase");
    t.color = theme::seriesColor(2);
    t.points = true;
    t.wrap = true;
    // Copied while t has no data yet, so the style is shared but the points are not. Wrapping is
    // turned off because a percentage, unlike an angle, has no jump from one end to the other.
    SpectrumView::Trace coherence = t;
    coherence.wrap = false;
    for (int i = 0; i <= 240; ++i) {
        // Logarithmic steps from 20 Hz to 20 kHz, 80 per decade.
        const double f = 20 * std::pow(1000.0, i / 240.0);
        // The phase of a 1.2 ms delay, folded into -180 to 180. The 180 added here is taken off
        // again when the point is stored, and fmod keeps the sign, hence the correction below. At
        // 2000 Hz: -864 + 180 = -684, fmod gives -324, plus 360 is 36, stored as -144.
        double deg = std::fmod(-360.0 * f * 0.0012 + 180, 360.0);
        if (deg < 0)
            deg += 360;
        t.hz.push_back(float(f));
        t.db.push_back(float(deg - 180));
        const float w = f < 60 ? 0.3f : 0.95f;
        t.weight.push_back(w);
        coherence.hz.push_back(float(f));
        coherence.db.push_back(100 * w);
    }
    phase.setTraces({t});
    phase.setPercentTraces({coherence}, QStringLiteral("%"));
    phase.show();
    settle();
    return save(phase.grab(), dir + QStringLiteral("/phase.png"));
}

bool drawSpectrogram(const QString& dir)
{
    SpectrogramView view;
    view.resize(1000, 420);
    view.setTitle(QCoreApplication::translate("zv::app::CustomPanel", "Spectrogram"));
    view.setTimeLabel(QStringLiteral("now"));
    view.show();
    settle();
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0, 3);
    const double binHz = 48000.0 / 8192;
    for (int row = 0; row < 400; ++row) {
        // 4097 bins are half of 8192 plus one, so the last bin falls on 24 kHz.
        std::vector<float> db(4097);
        // The tone climbs logarithmically from 50 Hz to nearly 15 kHz in 200 rows, then starts
        // again, so 400 rows show two sweeps.
        const double sweep = 50 * std::pow(300.0, (row % 200) / 200.0);
        for (size_t k = 0; k < db.size(); ++k) {
            const double f = k * binHz;
            db[k] = float(-95 - 2 * std::log2(std::max(f, 20.0) / 1000) + noise(rng));
            if (std::abs(f - sweep) < 2 * binHz || std::abs(f - 1000) < binHz)
                db[k] = -20;
            // Rows 0, 97, 194, 291 and 388 are broadband bursts. This test comes last, so in those
            // rows it overwrites the sweep and the 1 kHz line too.
            if (row % 97 == 0)
                db[k] = -35 + noise(rng);
        }
        view.addSpectrum(db, binHz);
    }
    settle();
    return save(view.grab(), dir + QStringLiteral("/spectrogram.png"));
}

bool drawTimeGraph(const QString& dir)
{
    TimeGraph graph;
    graph.resize(900, 360);
    graph.setTitle(QCoreApplication::translate("zv::app::CustomPanel", "Transfer function: impulse response"));
    graph.setCaption(QStringLiteral("Energy-time curve (dB) and the backward integral"));
    graph.setRanges(0, 1.0, -90, 0);
    graph.setYStep(10);
    std::mt19937 rng(3);
    std::normal_distribution<float> noise(0, 1);
    TimeGraph::Curve etc;
    etc.name = QStringLiteral("ETC");
    etc.color = theme::seriesColor(0);
    etc.width = 1;
    etc.dt = 1.0 / 48000;
    etc.faint = true;
    // Copied before any samples exist, to share the time step; name, colour, width and faintness
    // are then set apart.
    TimeGraph::Curve decay = etc;
    decay.name = QStringLiteral("Decay");
    decay.color = theme::seriesColor(3);
    decay.width = 2;
    decay.faint = false;
    for (int i = 0; i < 48000; ++i) {
        const double t = i * etc.dt;
        // Silence for 4 ms, then a straight decay of 60 dB in 0.8 s: -30 dB at 0.404 s and about
        // -74.7 dB at the end.
        const double level = t < 0.004 ? -90 : -60 * (t - 0.004) / 0.8;
        etc.samples.push_back(float(std::max(level + 6 * noise(rng), -120.0)));
        // The decay itself never gets down to -85, so this floor acts just on the first 4 ms,
        // lifting -90 to -85.
        decay.samples.push_back(float(std::max(level, -85.0)));
    }
    // Index 192 is 0.004 * 48000, the sample where the decay starts.
    etc.samples[192] = -2; // the direct sound, one sample
    graph.setCurves({etc, decay});
    graph.setGuideLines({{-5, QStringLiteral("−5 dB")}, {-35, QStringLiteral("−35 dB (T30)")}});
    graph.show();
    settle();
    bool ok = save(graph.grab(), dir + QStringLiteral("/time-graph.png"));
    // A graph that is given no curves, to show the empty text.
    TimeGraph empty;
    empty.resize(600, 220);
    empty.setTitle(QStringLiteral("Impulse response"));
    empty.setEmptyText(QStringLiteral("No impulse response yet: press Measure."));
    empty.show();
    settle();
    return save(empty.grab(), dir + QStringLiteral("/time-graph-empty.png")) && ok;
}

bool drawCustomAndOrder(const QString& dir)
{
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* splitter = new QSplitter(Qt::Vertical, &screen);
    layout->addWidget(splitter);
    auto* level = new SpectrumView;
    level->setTraces({liveSpectrum(QStringLiteral("Mic"), theme::seriesColor(0), 0, 5)});
    level->setLevelRange(-100, 0);
    auto* magnitude = new SpectrumView;
    magnitude->setUnit(QStringLiteral("dB"));
    magnitude->setLevelRange(-30, 30);
    // The offset of 45 lifts the -40 dB level at 1 kHz to 5 dB, to suit a range of -30 to 30.
    magnitude->setTraces({liveSpectrum(QStringLiteral("H"), theme::seriesColor(1), 45, 6)});
    auto* spectrogram = new SpectrogramView;
    auto* impulse = new TimeGraph;
    impulse->setRanges(0, 0.05, -1, 1);
    TimeGraph::Curve ir;
    ir.color = theme::seriesColor(2);
    ir.dt = 1.0 / 48000;
    // 2400 samples at 48 kHz fill the 0.05 s time range, and the envelope has died to about 0.0003
    // by then.
    for (int i = 0; i < 2400; ++i)
        ir.samples.push_back(float(std::exp(-i / 300.0) * std::sin(i / 3.0)));
    impulse->setCurves({ir});
    QList<GraphEntry> graphs;
    const std::pair<const char*, QWidget*> entries[] = {{graphid::rtaLevel, level},
                                                        {graphid::rtaSpectrogram, spectrogram},
                                                        {graphid::transferMagnitude, magnitude},
                                                        {graphid::transferImpulse, impulse}};
    for (const auto& [id, widget] : entries) {
        // The views were created without a parent; adding them hands them to the splitter, which
        // belongs to screen and deletes them with it.
        splitter->addWidget(widget);
        graphs.append({QString::fromLatin1(id), new GraphWindow(widget, splitter)});
    }
    screen.resize(900, 900);
    screen.show();
    settle();

    GraphArranger arranger(splitter, QStringLiteral("rta/graphs"), graphs, &CustomPanel::graphTitle, true);
    QDialog* dialog = arranger.buildDialog(&screen);
    // show returns at once, whereas exec would wait for a user before the picture could be taken.
    dialog->show();
    settle();
    bool ok = save(dialog->grab(), dir + QStringLiteral("/order-dialog.png"));
    dialog->reject();
    delete dialog;

    // Stored before the panel is created, so the layout is already there whenever the panel first
    // looks for it.
    QSettings().setValue(QStringLiteral("custom/layouts"),
                         QStringLiteral(R"([{"name":"FOH","tiles":[["rta.level",0,0,7,7],)"
                                        R"(["transfer.impulse",7,0,5,7],["rta.spectrogram",0,7,12,6],)"
                                        R"(["spl.meters",0,13,6,4]]}])"));
    CustomPanel panel;
    panel.resize(1200, 820);
    panel.setGraphs(graphs);
    panel.show();
    panel.activate();
    settle();
    panel.layoutTiles();
    settle();
    ok = save(panel.grab(), dir + QStringLiteral("/custom-panel.png")) && ok;
    // Pairs with activate above, while the graphs owned by screen are still alive; panel, declared
    // later, is destroyed before screen.
    panel.deactivate();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        // Each draw call stands to the left of &&, so all of them run even after a failure, and
        // the result is true only if every picture was saved.
        bool ok = drawSpectrum(dir);
        ok = drawBands(dir) && ok;
        ok = drawManyBands(dir) && ok;
        ok = drawTransfer(dir) && ok;
        ok = drawSpectrogram(dir) && ok;
        ok = drawTimeGraph(dir) && ok;
        ok = drawCustomAndOrder(dir) && ok;
        return ok;
    });
}

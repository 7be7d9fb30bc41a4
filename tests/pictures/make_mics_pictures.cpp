// Draws the microphone dialog (empty and with microphones), the calibration
// file's column dialog, the comparison with a result and the three pages of
// the SPL calibration to PNG files, to look at them by eye.
// Usage: make_mics_pictures <output folder> [en|ja]
#include "app/mics/mic_compare_dialog.h"
#include "app/mics/mic_dialog.h"
#include "app/mics/mic_library.h"
#include "app/mics/spl_calibration_dialog.h"
#include "picture_support.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace zv::app;
using zv::pictures::save;
using zv::pictures::settle;

namespace {

// Makes up a response without any audio: a rise towards highDb at high frequencies with a ripple
// on top. main() takes it flat for the reference and with a 3 dB rise for the microphone under
// test.
MicCompareDialog::Measurement take(double highDb, double ripple)
{
    MicCompareDialog::Measurement m;
    const std::size_t bins = 8193;
    // The bins run from 0 to 24000 Hz inclusive, so 8193 bins have 8192 gaps of about 2.93 Hz.
    m.binHz = 24000.0 / (bins - 1);
    m.h.resize(bins);
    m.coherence.assign(bins, 0.97);
    // Bin 0 is left out because 5000 / f and log2(f) have no finite value at 0 Hz; it is set to 1,
    // that is 0 dB, after the loop.
    for (std::size_t k = 1; k < bins; ++k) {
        const double f = static_cast<double>(k) * m.binHz;
        // The rise is half done at 5 kHz: with highDb = 3 it gives 1.5 dB there and 3 / 1.25 = 2.4
        // dB at 10 kHz. The ripple is a sine over log2(f), so its waves are evenly spaced in
        // octaves.
        const double db = highDb / (1 + std::pow(5000 / f, 2)) + ripple * std::sin(std::log2(f) * 3);
        m.h[k] = std::pow(10.0, db / 20);
    }
    m.h[0] = 1;
    return m;
}

// Feeds two interleaved channels in one call. The sine goes to the odd samples, which are channel
// 1, the number of the first input main() gives the dialog; channel 0 stays at zero. dbfs sets the
// peak, so -30 gives an amplitude of 0.0316 and an RMS level about 3 dB lower.
void feedSine(SplCalibrationDialog& d, double dbfs, double seconds)
{
    std::vector<float> x(static_cast<std::size_t>(seconds * 48000) * 2);
    const double a = std::pow(10.0, dbfs / 20);
    for (std::size_t i = 0; i < x.size() / 2; ++i)
        x[i * 2 + 1] = static_cast<float>(a * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / 48000));
    d.feed(x.data(), x.size() / 2, 2);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the library is made: it moves the standard writable folders to test
    // locations, and the library's folder is deleted with all its contents below.
    QStandardPaths::setTestModeEnabled(true);
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        bool ok = true;
        MicLibrary lib;
        // Microphones left by an earlier run that stopped halfway would spoil the empty picture.
        // The reload then brings the library in memory in line with the emptied folder.
        QDir(lib.folder()).removeRecursively();
        lib.reload();
        {
            MicDialog empty(&lib);
            empty.resize(1200, 860); // the offscreen screen is smaller than the window asks
            empty.show();
            settle();
            ok &= save(empty.grab(), QDir(dir).filePath("mic-dialog-empty.png"));
        }

        MicProfile ref;
        ref.name = QStringLiteral("Acme M30 #4411");
        ref.maker = QStringLiteral("Acme");
        ref.model = QStringLiteral("M30");
        ref.serial = QStringLiteral("4411");
        ref.sensitivityMvPerPa = 12.5;
        ref.method = MicCalibrationMethod::Maker;
        ref.date = QDate(2025, 11, 2);
        ref.source = QStringLiteral("4411.txt");
        ref.specification.type = QStringLiteral("measurement");
        ref.specification.pattern = QStringLiteral("omni");
        ref.specification.lowHz = 20;
        ref.specification.highHz = 20000;
        ref.specification.toleranceDb = 1;
        // Steps of a factor 1.25 give 31 points, the last near 16.2 kHz. The curve falls at the
        // low end, by 1 dB at 30 Hz, and rises towards 1.5 dB at the top, with half of that at 9
        // kHz.
        for (double f = 20; f <= 20000; f *= 1.25)
            ref.response.push_back({f, 2.0 / (1 + std::pow(f / 30, 2)) * -1 + 1.5 / (1 + std::pow(9000 / f, 4)), NAN});
        QString error;
        lib.save(ref, &error);
        MicProfile cheap;
        // Just the name is set, so the list also shows a profile with its other fields at their
        // defaults. The angle brackets show whether a name is drawn as plain text or taken as
        // markup.
        cheap.name = QStringLiteral("Stage <left>");
        lib.save(cheap, &error);
        {
            MicDialog d(&lib);
            d.resize(1200, 860);
            d.show();
            settle();
            ok &= save(d.grab(), QDir(dir).filePath("mic-dialog.png"));
        }

        // The column dialog, grabbed while it runs.
        QTemporaryDir files;
        const QString cal = files.filePath(QStringLiteral("4411.txt"));
        QFile f(cal);
        f.open(QIODevice::WriteOnly);
        // A sensitivity line and a heading come before the rows, which are split by tabs. The
        // first row reads 10.00, -2.00 and 10.0, and the factor 1.1 gives 82 rows.
        f.write("Sensitivity: 12.5 mV/Pa\nFreq\tdB\tdeg\n");
        for (double hz = 10; hz <= 24000; hz *= 1.1)
            f.write(QByteArray::number(hz, 'f', 2) + '\t' + QByteArray::number(-3 / (1 + hz / 20) + 1.2 / (1 + std::pow(8000 / hz, 3)), 'f', 2) +
                    '\t' + QByteArray::number(10 - hz / 2000, 'f', 1) + '\n');
        // Closing writes out what is still buffered, so the reader below gets the whole file.
        f.close();
        CalibrationTable table;
        readCalibrationFile(cal, &table);
        // Armed before chooseCalibrationColumns, which blocks while its dialog is open. The lambda
        // runs during that wait, and closing the dialog lets the call return.
        QTimer::singleShot(200, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                settle();
                ok &= save(w->grab(), QDir(dir).filePath("calibration-columns.png"));
                w->close();
            }
        });
        std::vector<zv::dsp::MicCorrection::Point> points;
        double sensitivity = 0;
        chooseCalibrationColumns(nullptr, cal, table, &points, &sensitivity);

        {
            MicCompareDialog d(&lib, nullptr, {{1, QStringLiteral("Mic 1")}, {2, QStringLiteral("Mic 2")}});
            d.resize(980, 760);
            d.show();
            settle();
            ok &= save(d.grab(), QDir(dir).filePath("mic-compare-empty.png"));
            d.arrangementCombo->setCurrentIndex(1);
            d.micCombo->setCurrentIndex(1);
            // The reference ripples are 0, 0.1 and 0.2 dB and the microphone's 0.5, 1.0 and 1.5
            // dB, so the takes of a set differ from each other.
            for (int i = 0; i < 3; ++i) {
                d.refMeasurements.push_back(take(0, 0.1 * i));
                d.micMeasurements.push_back(take(3, 0.5 * (i + 1)));
            }
            // The takes were put straight into the dialog's lists, so the result has to be asked
            // for by hand.
            d.computeResult();
            settle();
            ok &= save(d.grab(), QDir(dir).filePath("mic-compare-result.png"));
        }

        {
            SplCalibrationDialog d({{1, QStringLiteral("Stage <left>")}, {3, QStringLiteral("In 4")}}, QStringLiteral("dev"),
                                   48000, &lib);
            // With the timer stopped, the readings change when updateReadings() is called here,
            // and not at some moment during settle().
            d.timer->stop();
            d.resize(760, 600);
            d.show();
            feedSine(d, -30, 3.5);
            d.updateReadings();
            settle();
            ok &= save(d.grab(), QDir(dir).filePath("spl-calibrator.png"));
            d.storeCalibration(124, SplCalibrator);
            d.selectMethod(1);
            d.sensitivityField->setText(QStringLiteral("-38.1"));
            d.gainField->setText(QStringLiteral("30"));
            settle();
            ok &= save(d.grab(), QDir(dir).filePath("spl-sensitivity.png"));
            d.selectMethod(2);
            d.meterValueField->setText(QStringLiteral("85"));
            // Called by hand again, since the timer is still stopped and this page has a newly
            // typed value.
            d.updateReadings();
            settle();
            ok &= save(d.grab(), QDir(dir).filePath("spl-meter.png"));
        }
        QDir(lib.folder()).removeRecursively();
        return ok;
    });
}

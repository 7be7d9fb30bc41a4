// The screen's choices: stored settings, the user's own bands and their
// parser, the formatting functions and the result chooser.
#include "app/impulse/impulse_panel.h"
#include "app/shell/language.h"
#include "app/impulse/wav.h"
#include "impulse_support.h"
#include "support/text_fits.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace zv::app;
using Bands = std::vector<std::pair<double, double>>;

namespace {

// The lookup goes by object name and gives null when no combo box has that name; most callers use
// the result at once, so the names here must match the panel's.
QComboBox* combo(ImpulsePanel& panel, const char* name)
{
    return panel.findChild<QComboBox*>(QString::fromLatin1(name));
}

void clearSettings()
{
    // Removing a group takes the keys below it along, such as impulse/view. The tests share one
    // store, so a key left by one would be read by the next panel built.
    QSettings s;
    s.remove("impulse");
}

// Answers the next modal dialogs in turn: a text for an input dialog (empty:
// cancel), or OK for a message box.
void answerDialogs(QStringList answers)
{
    // Call this before the step that opens a dialog: that step returns only once the dialog has
    // closed, and this timer fires from the dialog's own event loop meanwhile.
    QTimer::singleShot(50, [answers]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            // No dialog is up yet, so the whole list is kept and the look is repeated 50 ms later.
            answerDialogs(answers);
            return;
        }
        if (auto* input = qobject_cast<QInputDialog*>(w)) {
            // Only an input dialog takes an entry off the list. Callers pass at least one entry
            // and the timer is set again only while some are left, so the list is not empty here.
            const QString a = answers.takeFirst();
            if (a.isEmpty()) {
                input->reject();
            } else {
                input->setTextValue(a);
                input->accept();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->accept();
        }
        // After the last entry no timer is left, so that answer must be one after which no further
        // dialog opens; nobody would close it.
        if (!answers.isEmpty())
            answerDialogs(answers);
    });
}

} // namespace

TEST(ImpulseScreen, ParsesOwnBands)
{
    // Parsing is all or nothing: one bad band, as in "100-400, 400", empties the whole list. Bands
    // may overlap and keep the order typed, but each must rise from its lower to its upper edge.
    // The range limits lie between 5 and 10 Hz below and between 24 and 25 kHz above. The least
    // width lies between the ratios 1.05 (100-105, refused) and 1.11 (100-111, taken).
    const std::pair<QString, Bands> cases[] = {
        {QStringLiteral("100–400; 400-1.6 kHz、1.6k-6.4k"), {{100, 400}, {400, 1600}, {1600, 6400}}},
        {"100-400, 400-1.6k, 1.6k-6.4k", {{100, 400}, {400, 1600}, {1600, 6400}}},
        {QStringLiteral("63〜125\n125～250"), {{63, 125}, {125, 250}}},
        {"100-111", {{100, 111}}},
        {"1k-500,  , 200-300", {}}, // out of order inside a band
        {"400-1.6k, 100-400, 200-800", {{400, 1600}, {100, 400}, {200, 800}}},
        {"100-105", {}},
        {"5-100", {}},
        {"1k-25k", {}},
        {"100-400, 400", {}},
        {"100-400-800", {}},
        {"abc-400", {}},
        {"-400", {}},
        {"", {}},
        {" , ;", {}},
        {"10-24k", {{10, 24000}}},
        {"1e2-4e2", {{100, 400}}},
    };
    for (const auto& [text, bands] : cases)
        EXPECT_EQ(ImpulsePanel::parseBands(text), bands) << text.toStdString();
}

TEST(ImpulseScreen, FormatsFrequenciesBandsAndLabels)
{
    // The "k" starts at exactly 1000: 999.9 keeps its digits, 1000 becomes "1k" with no trailing
    // zeros.
    const std::pair<double, QString> freqs[] = {{100, "100"}, {31.5, "31.5"}, {1600, "1.6k"}, {12500, "12.5k"},
                                                 {1000, "1k"},  {999.9, "999.9"}, {62.5, "62.5"}};
    for (const auto& [hz, text] : freqs)
        EXPECT_EQ(ImpulsePanel::formatFrequency(hz), text) << hz;
    const QString text = "100-400, 400-1.6k, 1.6k-6.4k";
    // The round trip has to hold in both directions: "1.6k" is read as 1600 and written as "1.6k"
    // again, with the separators the parser accepts.
    EXPECT_EQ(ImpulsePanel::formatBands(ImpulsePanel::parseBands(text)), text);
    zv::analysis::BandDecay band;
    band.centre = 1000;
    band.lower = 400;
    band.upper = 1600;
    // The second argument picks the label: true names the band by its edges, false by its centre.
    // The centre is taken as given, not worked out from the edges.
    EXPECT_EQ(ImpulsePanel::bandLabel(band, true), QStringLiteral("400–1.6k Hz"));
    EXPECT_EQ(ImpulsePanel::bandLabel(band, false), "1k Hz");
}

TEST(ImpulseScreen, StoredChoicesOutsideTheOffersSelectTheFirst)
{
    struct Case {
        const char* key;
        QVariant value;
        const char* combo;
        int index;
    };
    // Each key has its own rule. Seconds that are not offered (3 or 5) fall to entry 0, and so
    // does an unknown signal or fraction. The view is limited to the nearest end instead: 7 gives
    // 2 and -3 gives 0. Fraction 0 means the user's own bands, entry 2.
    const Case cases[] = {
        {"impulse/sweepSeconds", 3, "impLength", 0},   {"impulse/sweepSeconds", 10, "impLength", 3},
        {"impulse/tailSeconds", 5, "impDecay", 0},     {"impulse/tailSeconds", 8, "impDecay", 3},
        {"impulse/view", 7, "impView", 2},             {"impulse/view", -3, "impView", 0},
        {"impulse/signal", 1, "impSignal", 1},         {"impulse/signal", 4, "impSignal", 0},
        {"impulse/fraction", 3, "impBands", 1},        {"impulse/fraction", 12, "impBands", 0},
        {"impulse/fraction", 0, "impBands", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.toString().toStdString());
        // Cleared for each case, so that the count of one below is the key under test and nothing
        // else. The value has to be stored before the panel is built.
        clearSettings();
        QSettings().setValue(c.key, c.value);
        ImpulsePanel panel;
        EXPECT_EQ(combo(panel, c.combo)->currentIndex(), c.index);
        // Building the screen writes nothing.
        EXPECT_EQ(QSettings().allKeys().filter("impulse/").size(), 1);
    }
    // Own bands that do not parse: a stored choice of them reads as octaves.
    clearSettings();
    // Fraction 0 alone selected the own bands in the table above, with no customBands key stored.
    // A text that is there but gives no bands must not be chosen.
    QSettings().setValue("impulse/fraction", 0);
    QSettings().setValue("impulse/customBands", "nonsense");
    ImpulsePanel panel;
    EXPECT_EQ(combo(panel, "impBands")->currentIndex(), 0);
    clearSettings();
}

TEST(ImpulseScreen, ChoicesAreStoredWhenTheyChange)
{
    clearSettings();
    ImpulsePanel panel;
    EXPECT_EQ(combo(panel, "impLength")->currentText(), "5 s");
    EXPECT_EQ(combo(panel, "impDecay")->currentText(), "2 s");
    EXPECT_EQ(combo(panel, "impBands")->itemText(2), QStringLiteral("Your own…"));
    // What gets stored is the value behind an entry, not its index: entry 4 of the lengths is 20
    // s, entry 2 of the decays 4 s and entry 1 of the bands fraction 3.
    combo(panel, "impLength")->setCurrentIndex(4);
    combo(panel, "impDecay")->setCurrentIndex(2);
    combo(panel, "impView")->setCurrentIndex(1);
    combo(panel, "impSignal")->setCurrentIndex(1);
    combo(panel, "impBands")->setCurrentIndex(1);
    QSettings s;
    EXPECT_EQ(s.value("impulse/sweepSeconds").toInt(), 20);
    EXPECT_EQ(s.value("impulse/tailSeconds").toInt(), 4);
    EXPECT_EQ(s.value("impulse/view").toInt(), 1);
    EXPECT_EQ(s.value("impulse/signal").toInt(), 1);
    EXPECT_EQ(s.value("impulse/fraction").toInt(), 3);
    EXPECT_EQ(panel.findChild<QLabel*>("impTableTitle")->text(), "Values per band");
    clearSettings();
}

TEST(ImpulseScreen, OwnBandsDialogAsksAgainAndCancelGoesBack)
{
    clearSettings();
    QSettings().setValue("impulse/customBands", "");
    ImpulsePanel panel;
    auto* bands = combo(panel, "impBands");
    ASSERT_EQ(bands->currentIndex(), 0);
    // Cancelled with no own bands: back to octaves, nothing stored.
    answerDialogs({""});
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user. The dialog hangs on that signal, so the test emits it by hand.
    bands->setCurrentIndex(2);
    emit bands->activated(2);
    EXPECT_EQ(bands->currentIndex(), 0);
    EXPECT_FALSE(QSettings().contains("impulse/fraction"));

    // A wrong answer is refused with a warning and asked again.
    answerDialogs({"100-105", "OK", "125-250, 250-500"});
    bands->setCurrentIndex(2);
    emit bands->activated(2);
    EXPECT_EQ(bands->currentIndex(), 2);
    EXPECT_EQ(QSettings().value("impulse/customBands").toString(), "125-250, 250-500");
    EXPECT_EQ(QSettings().value("impulse/fraction").toInt(), 0);

    // Own bands reach the analysis.
    QTemporaryDir dir;
    // Long enough that its analysis outlasts the dialog below.
    std::vector<float> decay(20 * 48000);
    for (std::size_t i = 0; i < decay.size(); ++i)
        decay[i] = float(((i * 7919) % 13) - 6) * 0.05f * float(std::pow(10.0, -3.0 * double(i) / 48000.0 / 0.3));
    ASSERT_TRUE(wav::write(dir.filePath("A.wav"), decay, 48000, nullptr));
    ASSERT_TRUE(panel.openWavFile(dir.filePath("A.wav")));
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(panel.results()[0].analysis.bands.size(), 2u);
    // The second band starts at 250 Hz, so the analysis got the bands in the order typed.
    EXPECT_EQ(panel.results()[0].analysis.bands[1].lower, 250.0);

    // Choosing own bands again and writing new ones: the values show the new
    // ones, not the ones stored before the dialog.
    bands->setCurrentIndex(0);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    answerDialogs({"1k-2k, 2k-4k, 4k-8k"});
    // The index change alone starts an analysis with the two stored bands. The dialog then opens
    // while it runs, and the three new bands must win: a count of 2 below would mean that the
    // older analysis had the last word.
    bands->setCurrentIndex(2);
    EXPECT_EQ(panel.state(), ImpulsePanel::Calculating); // with the stored bands
    emit bands->activated(2);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    ASSERT_EQ(panel.results()[0].analysis.bands.size(), 3u);
    EXPECT_EQ(panel.results()[0].analysis.bands[2].upper, 8000.0);
    clearSettings();
}

TEST(ImpulseScreen, TheResultChooserOverlaysSeveralAndKeepsAChoiceByName)
{
    clearSettings();
    QTemporaryDir dir;
    auto stereo = [&](const char* name, int channels) {
        using namespace zv::test;
        QByteArray data;
        // The samples are interleaved, 9600 frames or 0.2 s per channel. The integer division i /
        // channels gives the frame, so both channels of a frame share one point of the decay,
        // which falls by 60 dB in 0.2 s.
        for (int i = 0; i < 9600 * channels; ++i) {
            const float v = float(((i * 7919) % 13) - 6) * 0.05f * float(std::pow(10.0, -3.0 * double(i / channels) / 48000.0 / 0.2));
            data.append(reinterpret_cast<const char*>(&v), 4);
        }
        EXPECT_TRUE(writeBytes(dir.filePath(name), riff(chunk("fmt ", fmtData(3, std::uint16_t(channels), 48000, 32)) + chunk("data", data))));
        return dir.filePath(name);
    };
    ImpulsePanel panel;
    auto* results = combo(panel, "impResult");
    ASSERT_TRUE(panel.openWavFile(stereo("Pair.wav", 2)));
    ASSERT_TRUE(zv::test::waitIdle(panel));
    // Two responses and the overlay entry, which is selected at first when there are several.
    ASSERT_EQ(results->count(), 3);
    EXPECT_EQ(results->currentText(), "All mics (overlaid)");
    EXPECT_TRUE(panel.isAllMicsSelected());
    EXPECT_EQ(panel.findChild<QLabel*>("impTableTitle")->text(), "Values per mic");
    EXPECT_FALSE(panel.findChild<QWidget*>("impSaveWav")->isEnabled());
    // Entry 1 is the response of channel 2, as the text checked after the re-analysis shows.
    // Saving needs one single response, so it is off for the overlay.
    results->setCurrentIndex(1);
    EXPECT_TRUE(panel.findChild<QWidget*>("impSaveWav")->isEnabled());

    // A re-analysis keeps the chosen response by its name.
    auto* bands = combo(panel, "impBands");
    bands->setCurrentIndex(1);
    ASSERT_TRUE(zv::test::waitIdle(panel));
    EXPECT_EQ(results->currentText(), "Pair (channel 2)");
    // Three bands in each of eight octaves.
    EXPECT_EQ(panel.results()[1].analysis.bands.size(), 24u);

    // One response replaces two: no overlay item.
    ASSERT_TRUE(panel.openWavFile(stereo("One.wav", 1)));
    ASSERT_TRUE(zv::test::waitIdle(panel));
    // The name chosen before, "Pair (channel 2)", is gone with its file, so the choice falls back
    // to the only entry.
    EXPECT_EQ(results->count(), 1);
    EXPECT_EQ(results->currentIndex(), 0);
    EXPECT_FALSE(panel.isAllMicsSelected());
    clearSettings();
}

TEST(ImpulseScreen, ChoicesFitTheirBoxesAfterTheLanguageChanges)
{
    zv::app::Language language;
    language.setLanguage(QStringLiteral("en"));
    ImpulsePanel panel;
    panel.resize(1200, 780);
    panel.show();
    QApplication::processEvents();
    // Shown first in English, as a first start does, then switched.
    for (const char* code : {"ja", "en", "ja"}) {
        language.setLanguage(QLatin1String(code));
        // Two rounds, so that layout events posted while the language change is handled are worked
        // off before the boxes are measured.
        QApplication::processEvents();
        QApplication::processEvents();
        for (const char* name : {"impSignal", "impLength", "impDecay", "impBands"}) {
            const auto* box = panel.findChild<QComboBox*>(QLatin1String(name));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_EQ(zv::test::cutComboItems(box), std::string()) << code << " " << name;
        }
    }
    language.setLanguage(QStringLiteral("en"));
    // Removed after the last switch, so that no language choice outlives the test.
    QSettings().remove(QStringLiteral("ui/language"));
}

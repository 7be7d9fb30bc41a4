// The PDF report from the File menu: its dialog answered through the
// window's seam, the document put together from kept snapshot reports, and
// the file read back with poppler.
#include "window_fixture.h"

#include "app/impulse/impulse_panel.h"
#include "app/impulse/wav.h"
#include "app/snapshots/report.h"
#include "app/snapshots/snapshot_store.h"
#include "app/soundlevel/spl_panel.h"
#include "soft_file_size_limit.h"
#include "support/file_faults.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>

using zv::app::ReportKind;
using zv::app::ReportSection;
using zv::test::FakeWindow;

namespace {

// What the window's boxes said, and the dialog's answer.
struct Answers {
    // Handed back for each file question, whatever title or filter the window asks with. It is
    // read when the question comes, so a test may change it between two saves.
    QString path;
    QStringList warned, informed;
    // Stands in for the user: it may inspect and tick the boxes, then returns true for OK or false
    // for Cancel. The default accepts the dialog just as the window filled it.
    std::function<bool(QDialog&)> dialog = [](QDialog&) { return true; };
    int dialogs = 0;

    // The callbacks keep a pointer to this object, so it has to stay in place for as long as the
    // window may call them. They look up `path` and `dialog` at each call, so one attach serves
    // several saves with different answers.
    void attach(zv::app::MainWindow& w)
    {
        w.askFile = [this](bool, const QString&, const QString&, const QString&) { return path; };
        w.askYes = [](const QString&, const QString&) { return true; };
        w.warn = [this](const QString&, const QString& text) { warned << text; };
        w.inform = [this](const QString&, const QString& text) { informed << text; };
        w.runReportDialog = [this](QDialog& d) {
            ++dialogs;
            return dialog(d);
        };
    }
};

// Gives null when the dialog has no box of that number. The callers use the result unchecked, so
// renaming the boxes in the dialog crashes these tests instead of failing them.
QCheckBox* kindBox(QDialog& d, int kind)
{
    return d.findChild<QCheckBox*>(QStringLiteral("reportKind%1").arg(kind));
}

// The boxes come in the order in which they were added to their parent, which lets the tests check
// the order of the list by index.
QList<QCheckBox*> placeBoxes(QDialog& d)
{
    return d.findChildren<QCheckBox*>(QStringLiteral("reportPlace"));
}

// Builds a section with a title, one settings line and, for two of the kinds, band levels.
// `offset` shifts every band alike, so that two places differ by a known amount.
ReportSection section(ReportKind kind, const QString& title, double offset = 0)
{
    ReportSection s;
    s.kind = kind;
    s.title = title;
    s.lines << title + QStringLiteral(" settings");
    // Sound level sections get no bands. The document test relies on this: two places with sound
    // level alone give no comparison part.
    if (kind == ReportKind::Spectrum || kind == ReportKind::Transfer) {
        zv::app::ReportBands b;
        b.name = QStringLiteral("Mic 1");
        b.condition = kind == ReportKind::Spectrum ? 1 : 0;
        // The level rises by 1 per octave: 125 Hz gives -30 + log2(1) = -30, 250 Hz gives -29 and
        // 2000 Hz gives -26. With an offset of -6 the same bands run from -36 to -32.
        for (double f : {125.0, 250.0, 500.0, 1000.0, 2000.0})
            b.points.push_back({f, -30.0 + offset + std::log2(f / 125.0)});
        s.bands << b;
    }
    return s;
}

// A kept snapshot with a report of these sections (none: taken by an earlier version).
QString keep(zv::app::MainWindow& w, const QString& name, int minutesAgo, const QList<ReportSection>& sections)
{
    zv::app::Snapshot s;
    s.name = name;
    // Dated back by the given minutes, so snapshots saved within the same moment still have a
    // clear order by age.
    s.taken = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    // Each kind is listed once, in the order of its first section, even when several sections
    // share it.
    for (const ReportSection& r : sections)
        if (!s.reportKinds.contains(int(r.kind)))
            s.reportKinds << int(r.kind);
    // The snapshot goes first because its report is stored under the id that this save returns.
    const QString id = w.snapshotStore->save(s);
    EXPECT_FALSE(id.isEmpty());
    // With no sections no report is stored at all, which is how a test gets a snapshot that the
    // dialog lists but cannot use.
    if (!sections.isEmpty()) {
        zv::app::Report report;
        report.conditions << QStringLiteral("Measured at %1").arg(name);
        report.sections = sections;
        EXPECT_TRUE(w.snapshotStore->saveReport(id, report));
    }
    return id;
}

// The order matches the kind numbers 0, 1 and 2 used by the dialog's boxes. Each title starts with
// the place, so a section that lands in the wrong part is noticed.
QList<ReportSection> allThree(const QString& place, double offset)
{
    return {section(ReportKind::Spectrum, place + " spectrum", offset),
            section(ReportKind::Transfer, place + " transfer", offset),
            section(ReportKind::SoundLevel, place + " sound level", offset)};
}

QStringList titles(const QList<ReportSection>& sections)
{
    QStringList out;
    for (const ReportSection& s : sections)
        out << s.title;
    return out;
}

// A decaying noise burst as an impulse response, so the impulse screen has a result.
bool giveImpulseResult(zv::app::ImpulsePanel& panel, const QString& folder)
{
    // One second at 48000 samples per second.
    std::vector<float> ir(48000);
    // A fixed seed gives the same noise, and so the same result, in each run.
    QRandomGenerator rng(7);
    // The envelope falls to exp(-6.9), about a thousandth or 60 dB down, after 0.5 s (sample
    // 24000), and to about a millionth at the end of the second.
    for (std::size_t i = 0; i < ir.size(); ++i)
        ir[i] = float((rng.generateDouble() * 2 - 1) * std::exp(-6.9 * double(i) / 48000.0 / 0.5));
    const QString path = folder + "/room.wav";
    QString error;
    if (!zv::app::wav::write(path, ir, 48000, &error) || !panel.openWavFile(path))
        return false;
    // The panel works on while this function turns the event loop, so it polls for up to two
    // minutes instead of blocking. The result counts only once the panel is idle, its worker has
    // ended and results are there, all at the same time.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (panel.state() == zv::app::ImpulsePanel::Idle && !panel.workerRunning() && panel.hasResults())
            return true;
    }
    return false;
}

// Returns what the program wrote to its standard output. A program that cannot be started or takes
// over 60 seconds gives an empty string, and the exit code is not looked at, so a failure shows up
// as text the caller does not find.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Positions of `parts` in `text`, each after the one before; -1 from the first missing one.
qsizetype inOrder(const QString& text, const QStringList& parts, QString* missing)
{
    // `at` moves behind each match, so a title that occurs twice has to be found twice. For "A B
    // A" and the parts A, A the matches are at 0 and 4 and the result is 5. No parts give 0, and
    // `missing` is written only on failure.
    qsizetype at = 0;
    for (const QString& p : parts) {
        at = text.indexOf(p, at);
        if (at < 0) {
            *missing = p;
            return -1;
        }
        at += p.size();
    }
    return at;
}

} // namespace

TEST(WindowReport, ScreenNames)
{
    // The last two cases are numbers outside the range 0 to 4: both fall back to the first
    // screen's name.
    const struct {
        int kind;
        const char* name;
    } cases[] = {{0, "Spectrum"}, {1, "Transfer function"}, {2, "Sound level"}, {3, "Impulse response"},
                 {4, "Custom"},   {-1, "Spectrum"},         {9, "Spectrum"}};
    for (const auto& c : cases)
        EXPECT_EQ(zv::app::MainWindow::screenName(c.kind), c.name) << c.kind;
}

TEST_F(FakeWindow, ReportDialogWithoutSnapshots)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    EXPECT_TRUE(w.menus.saveReport->isEnabled());
    // These checks run inside trigger(), while the window waits for its answer. The count of
    // dialogs afterwards proves that they ran at all.
    a.dialog = [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Save a report as PDF");
        EXPECT_TRUE(placeBoxes(d).isEmpty());
        auto* none = d.findChild<QLabel*>("reportNoPlaces");
        EXPECT_TRUE(none && none->text() == "No snapshots yet.");
        const char* texts[] = {"Spectrum (no result)", "Transfer function (no result)", "Sound level (no result)",
                               "Impulse response (no result)"};
        for (int k = 0; k < 4; ++k) {
            EXPECT_FALSE(kindBox(d, k)->isEnabled()) << k;
            EXPECT_EQ(kindBox(d, k)->text(), texts[k]);
        }
        EXPECT_EQ(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(), "Save…");
        return true;
    };
    w.menus.saveReport->trigger();
    EXPECT_EQ(a.dialogs, 1);
    // The dialog was accepted with nothing to report, so the window explains the next step instead
    // of asking for a file or failing silently.
    EXPECT_EQ(a.informed, QStringList{"There is no result to report yet. Start the measurement (▶ Measure), take a "
                                      "snapshot (Snapshots ▸ ＋ Take a snapshot now), then save the report again."});
}

// Live results go into a report through a snapshot: the dialog says so of a
// kind it cannot report, and the closing box says what to do.
TEST_F(FakeWindow, ReportDialogSaysWhatToDoWithLiveResults)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    w.startMeasurement();
    // Feeds ten blocks and moves the fixture's clock by 100 before each pump, until the sound
    // level panel has a live result. Without one the dialog would show the plain "(no result)"
    // text.
    for (int i = 0; i < 10; ++i) {
        block(0.3f, 4800);
        t += 100;
        w.pumpAudio();
    }
    ASSERT_TRUE(w.splPanel->hasResult());
    QString soundLevel;
    a.dialog = [&soundLevel](QDialog& d) {
        // In the first round there is no snapshot and this loop does nothing. In the second it
        // unticks the one just kept, which would otherwise offer its own sound level in place of
        // the live hint.
        for (QCheckBox* place : placeBoxes(d))
            place->setChecked(false); // the snapshot unticked
        soundLevel = kindBox(d, 2)->text();
        EXPECT_FALSE(kindBox(d, 2)->isEnabled());
        return true;
    };
    const struct {
        bool snapshot;
        const char* informed;
    } cases[] = {
        {false, "The report is made from snapshots, and there is none yet. Take a snapshot of the live results "
                "(Snapshots ▸ ＋ Take a snapshot now), then save the report again."},
        {true, "No snapshot is ticked. Tick one in the list, or take a snapshot of the live results (Snapshots ▸ ＋ "
               "Take a snapshot now), then save the report again."},
    };
    // The rounds build on each other: the window and its live result stay, and the second round
    // only adds a snapshot. That is why the messages are cleared before each save.
    for (const auto& c : cases) {
        if (c.snapshot)
            keep(w, "Stalls", 20, allThree("Stalls", 0));
        a.informed.clear();
        w.saveReport();
        EXPECT_EQ(soundLevel, "Sound level (live result only: take a snapshot to report it)") << c.snapshot;
        EXPECT_EQ(a.informed, QStringList{QString::fromUtf8(c.informed)}) << c.snapshot;
    }
}

TEST_F(FakeWindow, ReportDialogFollowsTheChosenSnapshots)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    // Saved from oldest to newest, the reverse of the order expected in the list, so the list
    // cannot simply follow the order of saving.
    keep(w, "Old", 30, {});  // taken by an earlier version: no report
    keep(w, "Stalls", 20, allThree("Stalls", 0));
    keep(w, "Balcony", 10, {section(ReportKind::SoundLevel, "Balcony sound level")});
    QTemporaryDir dir;
    a.path = dir.filePath("report");
    a.dialog = [](QDialog& d) {
        const QList<QCheckBox*> places = placeBoxes(d);
        EXPECT_EQ(places.size(), 3);
        // The checks below index three boxes, so with another number the dialog is cancelled here
        // instead of reading past the list.
        if (places.size() != 3)
            return false;
        // Newest first; only the newest with a report is checked.
        EXPECT_TRUE(places[0]->text().startsWith("Snapshot: Balcony ("));
        EXPECT_TRUE(places[0]->text().endsWith("\nSound level"));
        EXPECT_TRUE(places[1]->text().endsWith("\nSpectrum · Transfer function · Sound level"));
        EXPECT_TRUE(places[2]->text().endsWith("\nNo report kept (taken by an earlier version)"));
        const bool enabled[] = {true, true, false}, checked[] = {true, false, false};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(places[i]->isEnabled(), enabled[i]) << i;
            EXPECT_EQ(places[i]->isChecked(), checked[i]) << i;
        }
        // A kind can be chosen when at least one ticked snapshot holds it. Balcony has sound level
        // alone; ticking Stalls adds spectrum and transfer function, and unticking both leaves
        // nothing. The last step repeats the first to show that the texts come back, and leaves
        // only Balcony ticked for the check after the loop.
        struct Step {
            bool balcony, stalls;
            const char* texts[4];
        } steps[] = {
            {true, false,
             {"Spectrum (no result)", "Transfer function (no result)", "Sound level", "Impulse response (no result)"}},
            {true, true, {"Spectrum", "Transfer function", "Sound level", "Impulse response (no result)"}},
            {false, true, {"Spectrum", "Transfer function", "Sound level", "Impulse response (no result)"}},
            {false, false,
             {"Spectrum (no result)", "Transfer function (no result)", "Sound level (no result)",
              "Impulse response (no result)"}},
            {true, false,
             {"Spectrum (no result)", "Transfer function (no result)", "Sound level", "Impulse response (no result)"}},
        };
        for (const Step& s : steps) {
            // The boxes are read right after the ticks, with no turn of the event loop between, so
            // the dialog has to update its kinds directly on each change.
            places[0]->setChecked(s.balcony);
            places[1]->setChecked(s.stalls);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(kindBox(d, k)->text(), s.texts[k]) << k;
                EXPECT_EQ(kindBox(d, k)->isEnabled(), !kindBox(d, k)->text().endsWith("(no result)")) << k;
                // A kind without a result is disabled but keeps its tick, so it is chosen again as
                // soon as a ticked snapshot holds it.
                EXPECT_TRUE(kindBox(d, k)->isChecked()) << k;
            }
        }
        // Only the balcony, whose one kind is unchosen: no place is left.
        kindBox(d, 2)->setChecked(false);
        return true;
    };
    w.saveReport();
    EXPECT_EQ(a.informed, QStringList{"None of the ticked measurements is in the ticked snapshots. Tick a measurement "
                                      "that a ticked snapshot holds, then save the report again."});
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    a.dialog = [](QDialog&) { return false; };  // Cancel
    a.informed.clear();
    w.saveReport();
    // Cancelling is silent: no message, no warning and no file.
    EXPECT_TRUE(a.informed.isEmpty());
    EXPECT_TRUE(a.warned.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(FakeWindow, ReportDocumentPartsAndFilteredSections)
{
    auto& w = make();
    const QString stalls = keep(w, "Stalls", 20, allThree("Stalls", 0));
    const QString balcony = keep(w, "Balcony", 10, allThree("Balcony", -6));
    // Has no transfer function, so in the case with kinds 1 and 3 its part is still there but
    // without sections.
    const QString alone = keep(w, "Alone", 5, {section(ReportKind::SoundLevel, "Alone sound level")});
    // Taken while nothing is measured, to compare with the conditions that the document gives to
    // the current impulse response.
    const QStringList stopped = w.measurementConditions();
    const QString impulseTitle = w.impulsePanel->reportSection().title;

    // `partSections` runs parallel to `parts`. Its entry for the comparison is only a placeholder,
    // since that part is checked against Report::compare instead. `ownSections` are those that
    // stand directly in the document, outside any part.
    struct Case {
        const char* what;
        QStringList places;
        QList<int> kinds;
        QStringList parts;                // part titles in order
        QList<QStringList> partSections;  // their section titles
        QStringList ownSections;
    };
    // The kinds are the numbers of the dialog's boxes. A comparison is expected only when two
    // places share a kind that has bands, as in the first and fourth cases. The impulse response
    // gets a part of its own beside snapshots, but stands directly in the document when it is
    // alone.
    const Case cases[] = {
        {"two places, spectrum and sound level",
         {stalls, balcony},
         {0, 2},
         {"Snapshot: Stalls", "Snapshot: Balcony", "Comparison of the places"},
         {{"Stalls spectrum", "Stalls sound level"}, {"Balcony spectrum", "Balcony sound level"}, {}},
         {}},
        {"sound level only: nothing to compare",
         {stalls, balcony},
         {2},
         {"Snapshot: Stalls", "Snapshot: Balcony"},
         {{"Stalls sound level"}, {"Balcony sound level"}},
         {}},
        {"one place", {stalls}, {0, 1, 2}, {"Snapshot: Stalls"}, {{"Stalls spectrum", "Stalls transfer", "Stalls sound level"}}, {}},
        {"places and the impulse response last",
         {stalls, balcony, alone},
         {1, 3},
         {"Snapshot: Stalls", "Snapshot: Balcony", "Snapshot: Alone", "Comparison of the places",
          "Impulse response (current results)"},
         {{"Stalls transfer"}, {"Balcony transfer"}, {}, {}, {impulseTitle}},
         {}},
        {"the impulse response alone", {}, {3}, {}, {}, {impulseTitle}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zv::app::ReportDocument doc;
        QString error;
        ASSERT_TRUE(w.reportDocument(c.places, c.kinds, &doc, &error)) << error.toStdString();
        EXPECT_EQ(doc.title, "Measurement report");
        ASSERT_GE(doc.conditions.size(), 2);
        EXPECT_TRUE(doc.conditions[0].startsWith("Date: 20"));
        EXPECT_EQ(doc.conditions[1], "Software: Orvane " + QCoreApplication::applicationVersion());
        QStringList partTitles;
        for (const zv::app::Report& p : doc.parts)
            partTitles << p.title;
        // Has to stop the test on a mismatch, because the loop below uses the same index for the
        // parts found and the sections expected.
        ASSERT_EQ(partTitles, c.parts);
        for (qsizetype i = 0; i < doc.parts.size(); ++i) {
            const zv::app::Report& p = doc.parts[i];
            if (p.title.startsWith("Snapshot: ")) {
                EXPECT_EQ(titles(p.sections), c.partSections[i]);
                // Cuts the ten characters of "Snapshot: ", so "Snapshot: Stalls" expects the
                // condition "Measured at Stalls" that keep() wrote.
                EXPECT_EQ(p.conditions, QStringList{"Measured at " + p.title.mid(10)});
            } else if (p.title == "Comparison of the places") {
                EXPECT_EQ(p.conditions,
                          QStringList{"The parts above side by side. The levels are unweighted (spectrum) or "
                                      "relative to the reference (transfer function)."});
                // Compares with the parts before this one: the first two in the first case, three
                // in the fourth. The check for sections below it keeps two empty lists from
                // passing as equal.
                EXPECT_EQ(titles(p.sections), titles(zv::app::Report::compare(doc.parts.mid(0, i))));
                EXPECT_FALSE(p.sections.isEmpty());
            } else {
                EXPECT_EQ(p.conditions, stopped);
                EXPECT_EQ(titles(p.sections), c.partSections[i]);
                ASSERT_EQ(p.sections.size(), 1);
                EXPECT_EQ(p.sections[0].kind, ReportKind::Impulse);
            }
        }
        EXPECT_EQ(titles(doc.sections), c.ownSections);
        // Behind the date and software entries the document has conditions of its own only when
        // the impulse response stands alone. Otherwise each part carries its own.
        EXPECT_EQ(doc.conditions.mid(2), c.parts.isEmpty() && c.kinds.contains(3) ? stopped : QStringList{});
    }
}

TEST_F(FakeWindow, UnreadableSnapshotReportWritesNothing)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    QTemporaryDir dir;
    const QString missing = keep(w, "Gone", 20, allThree("Gone", 0));
    const QString damaged = keep(w, "Broken", 10, allThree("Broken", 0));
    // Only the report file goes; the snapshot stays in the store and can still be ticked.
    ASSERT_TRUE(QFile::remove(w.snapshotStore->folder() + "/" + missing + ".zvreport"));
    QFile f(w.snapshotStore->folder() + "/" + damaged + ".zvreport");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Broken off in the middle of a key: the start looks like a report, but the text as a whole is
    // not valid JSON.
    f.write("{\"format\": \"orvane-report\", \"version\": 1, \"sect");
    f.close();

    for (const QString& id : {missing, damaged}) {
        const QString name = w.snapshotStore->find(id)->name;
        a.warned.clear();
        a.path = dir.filePath(name + ".pdf");
        a.dialog = [&id](QDialog& d) {
            for (QCheckBox* b : placeBoxes(d))
                b->setChecked(b->property("snapshotId").toString() == id);
            return true;
        };
        w.saveReport();
        ASSERT_EQ(a.warned.size(), 1) << name.toStdString();
        const QString prefix = "The report of the snapshot \"" + name + "\" could not be read: ";
        EXPECT_TRUE(a.warned[0].startsWith(prefix)) << a.warned[0].toStdString();
        EXPECT_GT(a.warned[0].size(), prefix.size());  // with the reader's reason
        EXPECT_FALSE(QFile::exists(a.path));
        // A busy cursor set for the work must be taken back on this early way out as well.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(FakeWindow, ReportFileReadBackWithPoppler)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    QTemporaryDir dir;
    // Makes the impulse kind selectable. It also leaves room.wav in the same folder, which is why
    // the file list below is filtered by suffix.
    ASSERT_TRUE(giveImpulseResult(*w.impulsePanel, dir.path()));
    const QString stalls = keep(w, "Stalls", 20, allThree("Stalls", 0));
    keep(w, "Balcony", 10, allThree("Balcony", -6));
    a.path = dir.filePath("Seats.PDF");  // a suffix in capitals is kept
    a.dialog = [&stalls](QDialog& d) {
        // Looked up through the translation instead of written out, because this same answer is
        // used again when the report is saved in Japanese.
        EXPECT_EQ(kindBox(d, 3)->text(),
                  QCoreApplication::translate("zv::app::MainWindow", "%1 (the current result)")
                      .arg(zv::app::MainWindow::screenName(3)));
        EXPECT_TRUE(kindBox(d, 3)->isEnabled());
        for (QCheckBox* b : placeBoxes(d))
            b->setChecked(true);
        kindBox(d, 1)->setChecked(false);
        return true;
    };
    w.saveReport();
    ASSERT_TRUE(a.warned.isEmpty()) << a.warned.join("\n").toStdString();
    ASSERT_TRUE(QFile::exists(a.path));
    EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf", "*.PDF"}, QDir::Files), QStringList{"Seats.PDF"});
    EXPECT_EQ(zv::app::MainWindow::lastFolder(), dir.path());

    // The "-" sends the text to standard output, where run() collects it. Balcony is expected
    // before Stalls because the newer snapshot comes first in the dialog's list.
    const QString text = run("pdftotext", {a.path, "-"});
    QString missing;
    EXPECT_GE(inOrder(text,
                      {"Measurement report", "Date: ", "Software: Orvane", "Snapshot: Balcony", "Measured at Balcony",
                       "Balcony spectrum", "Balcony sound level", "Snapshot: Stalls", "Measured at Stalls",
                       "Stalls spectrum", "Stalls sound level", "Comparison of the places",
                       "The parts above side by side.", "Impulse response (current results)",
                       "The measurement was stopped when the report was made"},
                      &missing),
              0)
        << "missing or out of order: " << missing.toStdString() << "\n"
        << text.toStdString();
    EXPECT_FALSE(text.contains("Stalls transfer"));  // the unchosen kind is left out
    const QString info = run("pdfinfo", {a.path});
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    // Two snapshots, the comparison and the impulse response make four parts.
    EXPECT_GE(pages.captured(1).toInt(), 4);  // every part from a new page

    // In Japanese the titles are extractable text.
    language.setLanguage("ja");
    const QString ja = dir.filePath("ja.pdf");
    a.path = ja;
    w.saveReport();
    // Back to English before the assertion, which would otherwise leave the test with Japanese
    // still set when it fails.
    language.setLanguage("en");
    ASSERT_TRUE(QFile::exists(ja)) << a.warned.join("\n").toStdString();
    const QString jaText = run("pdftotext", {ja, "-"});
    language.setLanguage("ja");
    const QStringList jaParts{QCoreApplication::translate("zv::app::MainWindow", "Measurement report"),
                              QCoreApplication::translate("zv::app::MainWindow", "Comparison of the places"),
                              QCoreApplication::translate("zv::app::MainWindow", "Impulse response (current results)")};
    language.setLanguage("en");
    // Were the title not translated, the search below would look for English text and prove
    // nothing about Japanese.
    EXPECT_NE(jaParts[0], "Measurement report");
    EXPECT_GE(inOrder(jaText, jaParts, &missing), 0) << missing.toStdString() << "\n" << jaText.toStdString();
}

TEST_F(FakeWindow, FailedReportFileSaysSoAndKeepsTheOldOne)
{
    auto& w = make();
    Answers a;
    a.attach(w);
    keep(w, "Stalls", 20, allThree("Stalls", 0));
    QTemporaryDir dir;

    // An unwritable folder: the writer's reason, no file.
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    if (!zv::test::setFolderLocked(locked, true))
        GTEST_SKIP() << "no way to lock a folder here";
    a.path = locked + "/report.pdf";
    w.saveReport();
    // Unlocked before the first assertion, so the temporary folder can be removed even if the test
    // stops there.
    zv::test::setFolderLocked(locked, false);
    ASSERT_EQ(a.warned.size(), 1);
    EXPECT_TRUE(a.warned[0].startsWith("The file could not be saved: ")) << a.warned[0].toStdString();
    EXPECT_TRUE(a.warned[0].contains(a.path));
    EXPECT_TRUE(QDir(locked).isEmpty());

    // A full disk: the old file of that name stays as it was, nothing truncated beside it.
    const QString path = dir.filePath("report.pdf");
    const QByteArray old = "an older report";
    {
        // The inner block closes the file, so the old text is on disk before the report is saved
        // over it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    a.path = path;
    a.warned.clear();
    {
        // The limit lives only in this block: it covers the save and is gone before the checks.
        // The report has to need more than 4096 bytes for the save to fail.
        const zv::test::SoftFileSizeLimit full{4096};
        w.saveReport();
    }
    ASSERT_EQ(a.warned.size(), 1);
    EXPECT_TRUE(a.warned[0].startsWith("The file could not be saved: ")) << a.warned[0].toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
}

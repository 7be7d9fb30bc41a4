/*
 * Clicks the buttons of two dialogs and checks what follows: the chosen id for the purpose dialog,
 * and for the about dialog the files written and the URLs handed to the desktop. The About fixture
 * gives each test fresh folders, and a UrlRecorder created before the first click catches the URLs
 * so that no real program opens. The tests then compare file contents, permissions and the status
 * line.
 */
#include "app/window/about_dialog.h"
#include "app/window/purpose_dialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zv::app;

namespace {

// An unreadable file gives an empty array, so a missing copy compares unequal to a text that has
// content.
QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records what the desktop was asked to open, through Qt's own URL handlers.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder()
    {
        // Qt calls the slot by its name, so "open" must match a slot known to the meta-object.
        // While the handler is set, openUrl for that scheme ends here.
        for (const char* scheme : {"file", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override
    {
        // Handlers are registered for the whole process and would otherwise outlast this object.
        for (const char* scheme : {"file", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Each test its own temporary and program folder: ctest runs them side by side.
struct About : ::testing::Test {
    void SetUp() override
    {
        savedTmp = qgetenv("TMPDIR");
        // Qt takes its temporary path from this variable on Unix, so it is set before a test asks
        // for the private folder.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        AboutDialog::programFolder() = program.path();
    }
    void TearDown() override
    {
        // Done while TMPDIR still names this test's folder, the setting under which the test got
        // its path.
        QDir(AboutDialog::privateFolder()).removeRecursively();
        AboutDialog::programFolder().clear();
        qputenv("TMPDIR", savedTmp);
    }
    QTemporaryDir tmp, program;
    QByteArray savedTmp;
};

} // namespace

TEST(Purpose, IdsFollowTheChoicesNotTheRows)
{
    // The last two ids are swapped against their rows: clicking row 2, "Sound level", must give 3,
    // and row 3 must give 2.
    const int expected[] = {0, 1, 3, 2};
    for (int row = 0; row < 4; ++row) {
        // A click finishes the dialog, so each row needs a new one.
        PurposeDialog d;
        ASSERT_EQ(d.buttons.size(), 4);
        d.buttons[row]->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.chosenId, expected[row]);
    }
    PurposeDialog d;
    EXPECT_EQ(d.buttons[2]->text(), "Sound level");
    d.cancelButton->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Cancelling leaves -1, which no row uses, since 0 is a real choice.
    EXPECT_EQ(d.chosenId, -1);
    const int w = d.buttons[0]->minimumWidth();
    for (QPushButton* b : d.buttons)
        EXPECT_EQ(b->minimumWidth(), w);
}

TEST_F(About, LicenseCopyIsPrivateAndReplaced)
{
    UrlRecorder desktop;
    AboutDialog d;
    EXPECT_EQ(bytes(":/LICENSE"), bytes(ZV_SOURCE_DIR "/LICENSE"));
    EXPECT_EQ(bytes(":/THIRD_PARTY.md"), bytes(ZV_SOURCE_DIR "/THIRD_PARTY.md"));
    d.licenseButton->click();
    const QString folder = AboutDialog::privateFolder();
    const QString copy = folder + "/LICENSE.txt";
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls.first(), QUrl::fromLocalFile(copy));
    EXPECT_EQ(bytes(copy), bytes(ZV_SOURCE_DIR "/LICENSE"));
    struct stat st {};
    // lstat looks at the path itself, so a link in the folder's place would show its own mode. The
    // mask 0777 drops the file type bits, leaving just the permissions.
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_TRUE(d.statusLabel->isHidden());

    // A second press replaces a changed copy.
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("tampered");
    }
    d.licenseButton->click();
    EXPECT_EQ(bytes(copy), bytes(ZV_SOURCE_DIR "/LICENSE"));

    d.noticesButton->click();
    EXPECT_EQ(bytes(folder + "/THIRD-PARTY-NOTICES.txt"), bytes(ZV_SOURCE_DIR "/THIRD_PARTY.md"));
    d.websiteButton->click();
    // The earlier presses are in the list too, so only the last entry belongs to this button.
    EXPECT_EQ(desktop.urls.last(), QUrl(AboutDialog::website));
    EXPECT_TRUE(d.contactLabel->text().contains(QString("mailto:") + AboutDialog::contact));
}

TEST_F(About, PlantedLinkAndWideFolderAreNotUsed)
{
    UrlRecorder desktop;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("victim");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // This call also creates the folder, which must exist before a link can be put inside it.
    const QString folder = AboutDialog::privateFolder();
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(QFile::link(target, folder + "/LICENSE.txt"));
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    AboutDialog d;
    d.licenseButton->click();
    // Writing through the link would have changed this file outside the folder, so its old text
    // shows that the link was not followed.
    EXPECT_EQ(bytes(target), "keep me");
    EXPECT_TRUE(desktop.urls.isEmpty());
    EXPECT_FALSE(d.statusLabel->isHidden());
    EXPECT_TRUE(d.statusLabel->text().startsWith("Could not open: "));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);  // made private again

    // A folder that is a link is refused whole.
    QDir(folder).removeRecursively();
    // The real folder had to go first, because a link cannot be made over an existing path.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_TRUE(AboutDialog::privateFolder().isEmpty());
    // Removes the link and not its target. TearDown asks for the private folder again and would
    // otherwise meet the same refusal.
    QFile::remove(folder);
}

TEST_F(About, LicensesBesideTheProgramWinAndRefusalsShow)
{
    UrlRecorder desktop;
    const QString beside = program.path() + "/licenses";
    ASSERT_TRUE(QDir().mkpath(beside));
    {
        QFile f(beside + "/LICENSE.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("installed");
    }
    AboutDialog d;
    d.licenseButton->click();
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls.first(), QUrl::fromLocalFile(beside + "/LICENSE.txt"));
    // With an installed file found, no private copy is written.
    EXPECT_FALSE(QFile::exists(AboutDialog::privateFolder() + "/LICENSE.txt"));

    // A desktop that refuses: the status line names the path, a later success hides it.
    auto saved = AboutDialog::urlOpener();
    // The opener is reached through a reference and outlives the dialog, so the saved one is put
    // back below, both for the last press and for later tests.
    AboutDialog::urlOpener() = [](const QUrl&) { return false; };
    d.licenseButton->click();
    EXPECT_FALSE(d.statusLabel->isHidden());
    EXPECT_EQ(d.statusLabel->text(), "Could not open: " + QDir::toNativeSeparators(beside + "/LICENSE.txt"));
    AboutDialog::urlOpener() = saved;
    d.licenseButton->click();
    EXPECT_TRUE(d.statusLabel->isHidden());
}

#include "test_about_purpose.moc"

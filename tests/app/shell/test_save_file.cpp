/*
 * Checks that a save either replaces a file completely or leaves the old one as it was, first for
 * plain bytes through saveFile and SaveFile, then for a whole document through PdfOutput. Each
 * test works in its own temporary folder, provokes a success or a failure, and compares the bytes
 * on disk with what should be there. Some also list the folder, because a leftover temporary file
 * counts as a failure too. A SaveFile goes through open, write and commit in that order, and
 * without the commit the target keeps its old content.
 */
#include "app/shell/pdf_output.h"
#include "app/shell/save_file.h"
#include "support/file_faults.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::app;

namespace {

QByteArray readAll(const QString& path)
{
    // A missing file and an empty one both give an empty array, so the tests compare with content
    // that is not empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot is
    // found.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(SaveFile, ReplacesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(saveFile(path, "old"));
    QString error;
    // 3145745 bytes, an odd number, so the data does not end on the edge of a power-of-two buffer.
    const QByteArray big(3 * 1024 * 1024 + 17, 'x');
    ASSERT_TRUE(saveFile(path, big, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), big);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("a.txt")});
}

TEST(SaveFile, WritesInPieces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.txt"));
    SaveFile file(path);
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.write("ab"));
    // An empty piece must report success and add nothing to the result.
    EXPECT_TRUE(file.write(""));
    EXPECT_TRUE(file.write("cd"));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readAll(path), "abcd");
}

TEST(SaveFile, ACancelledOrDestroyedFileLeavesTheOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.txt"));
    ASSERT_TRUE(saveFile(path, "old"));
    {
        SaveFile file(path);
        ASSERT_TRUE(file.open());
        file.write("new");
        file.cancel();
        QString error;
        // After a cancel, commit has to report failure and not quietly succeed.
        EXPECT_FALSE(file.commit(&error));
    }
    {
        SaveFile file(path);
        ASSERT_TRUE(file.open());
        // No commit follows: leaving the block destroys the object, which must drop these bytes.
        file.write("newer");
    }
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("c.txt")});
}

// A full disk: Qt 6.4's QSaveFile alone reports success here and leaves a
// truncated file in place of the old one.
TEST(SaveFile, AFullDiskFailsAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.txt"));
    const QByteArray old(1000, 'o');
    ASSERT_TRUE(saveFile(path, old));
    // Each size is above the 4096 limit, the smallest by 904 bytes, so none of them can be stored
    // whole.
    for (const qsizetype size : {qsizetype(5000), qsizetype(20000), qsizetype(2 * 1024 * 1024)}) {
        const bool childSaw = zv::test::underFileSizeLimit(4096, [&] {
            QString error;
            const bool ok = saveFile(path, QByteArray(size, 'n'), &error);
            return !ok && !error.isEmpty();
        });
        EXPECT_TRUE(childSaw) << size;
        EXPECT_EQ(readAll(path), old) << size;
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("d.txt")}) << size;
    }
}

TEST(SaveFile, AMissingOrLockedFolderGivesItsReason)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(saveFile(dir.filePath(QStringLiteral("missing/e.txt")), "x", &error));
    EXPECT_FALSE(error.isEmpty());

    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(saveFile(locked + QStringLiteral("/f.txt"), "old"));
    // Without a working lock the save below would succeed and the test would prove nothing.
    if (!zv::test::setFolderLocked(locked, true))
        GTEST_SKIP() << "the folder cannot be locked here";
    error.clear();
    EXPECT_FALSE(saveFile(locked + QStringLiteral("/f.txt"), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    // Unlocked again before the old file is read and before QTemporaryDir has to delete the
    // folder.
    zv::test::setFolderLocked(locked, false);
    EXPECT_EQ(readAll(locked + QStringLiteral("/f.txt")), "old");
}

TEST(PdfOutput, SavesAWholeDocumentOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    PdfOutput out(QStringLiteral("Title"));
    {
        // The inner block ends the painter, which finishes the PDF; the bytes are read only after
        // that.
        QPainter painter(out.writer());
        ASSERT_TRUE(painter.isActive());
        painter.drawText(100, 100, QStringLiteral("Hello"));
        out.writer()->newPage();
        painter.drawText(100, 100, QStringLiteral("Again"));
    }
    // A4 in millimetres; half a millimetre of tolerance absorbs page sizes rounded to whole
    // points.
    const QSizeF mm = out.writer()->pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(mm.width(), 210, 0.5);
    EXPECT_NEAR(mm.height(), 297, 0.5);
    EXPECT_EQ(out.writer()->resolution(), 300);
    ASSERT_TRUE(out.bytes().startsWith("%PDF"));

    QString error;
    ASSERT_TRUE(out.save(path, &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), out.bytes());

    const QByteArray old = readAll(path);
    const bool childSaw = zv::test::underFileSizeLimit(512, [&] {
        QString e;
        // The message has to start with the target path, so that the user sees which file failed.
        return !out.save(path, &e) && e.startsWith(path);
    });
    EXPECT_TRUE(childSaw);
    EXPECT_EQ(readAll(path), old);

    error.clear();
    const QString missing = dir.filePath(QStringLiteral("no/r.pdf"));
    EXPECT_FALSE(out.save(missing, &error));
    EXPECT_TRUE(error.startsWith(missing));
}

/*
 * Tests reading or opening a file under a size cap. Both functions report success by their return
 * value, explain a refusal in an error text and use a separate flag to tell "too large" from other
 * reasons. The cases cover sizes around the cap, paths that are not regular files, FIFOs that
 * could block the caller, and a file opened for mapping.
 */
#include "app/shell/read_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/fifo.h"

using zv::app::openFileCapped;
using zv::app::readFileCapped;

TEST(ReadFileCapped, ReadsUpToTheCapAndRefusesTheRest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    struct Case {
        qsizetype size;
        qint64 cap;
        bool ok;
    };
    // The cap is inclusive: 10 bytes pass a cap of 10 and 11 do not. The large file has 3145733
    // bytes, which fits 4 MiB but exceeds 3 MiB by 5.
    const Case cases[] = {{0, 10, true}, {10, 10, true}, {11, 10, false}, {3 * 1024 * 1024 + 5, 4 * 1024 * 1024, true},
                          {3 * 1024 * 1024 + 5, 3 * 1024 * 1024, false}};
    for (const Case& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray content(c.size, 'a');
        f.write(content);
        f.close();
        // Starts with old content, so a success must replace it and a refusal must empty it.
        QByteArray data("old");
        QString error;
        bool large = false;
        EXPECT_EQ(readFileCapped(path, c.cap, &data, &error, &large), c.ok) << c.size;
        if (c.ok) {
            EXPECT_EQ(data, content);
        } else {
            EXPECT_TRUE(large);
            EXPECT_TRUE(data.isEmpty());
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST(ReadFileCapped, RefusesFoldersDevicesAndMissingFiles)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    for (const QString& path : {dir.path(), link, dir.filePath(QStringLiteral("missing")), QStringLiteral("/dev/zero")}) {
        QByteArray data;
        QString error;
        // Starts as true to show that a refusal for another reason than size resets it.
        bool large = true;
        EXPECT_FALSE(readFileCapped(path, 1024, &data, &error, &large)) << path.toStdString();
        EXPECT_FALSE(large);
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(ReadFileCapped, RefusesAFifoAtOnceAlsoThroughALink)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_TRUE(zv::test::makeFifo(fifo));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(fifo, link));
    for (const QString& path : {fifo, link}) {
        SCOPED_TRACE(path.toStdString());
        QByteArray data("old");
        QString readError, openError;
        // Opening a FIFO for reading normally blocks until a writer appears, so the call must be
        // refused and must also not have waited.
        const auto read = zv::test::readFifo(fifo, [&] { return readFileCapped(path, 1024, &data, &readError); });
        EXPECT_FALSE(read.waited);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(data.isEmpty());
        EXPECT_EQ(readError, QStringLiteral("This is not a regular file."));
        QFile file;
        const auto open = zv::test::readFifo(fifo, [&] { return openFileCapped(path, 1024, &file, &openError); });
        EXPECT_FALSE(open.waited);
        EXPECT_FALSE(open.ok);
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(openError, QStringLiteral("This is not a regular file."));
    }
}

// The opened file is the one the caller maps: its size, its bytes and the cap.
TEST(ReadFileCapped, OpensARegularFileToMapAndRefusesOneOverTheCap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("0123456789");
    out.close();
    QFile file;
    QString error;
    bool large = true;
    ASSERT_TRUE(openFileCapped(path, 10, &file, &error, &large)) << error.toStdString();
    EXPECT_FALSE(large);
    EXPECT_EQ(file.size(), 10);
    const uchar* mapped = file.map(0, 10);
    ASSERT_NE(mapped, nullptr);
    // Copies the mapped bytes and compares them while the file is still open.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(mapped), 10), QByteArray("0123456789"));
    file.close();
    // The same QFile is used again after close(); 10 bytes exceed the cap of 9, and it must stay
    // closed.
    EXPECT_FALSE(openFileCapped(path, 9, &file, &error, &large));
    EXPECT_TRUE(large);
    EXPECT_FALSE(file.isOpen());
    // The message gives the cap in whole megabytes, so 9 bytes appear as 0.
    EXPECT_EQ(error, QStringLiteral("The file is too large (over 0 MB)."));
}

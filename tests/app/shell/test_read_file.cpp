#include "app/shell/read_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    const Case cases[] = {{0, 10, true}, {10, 10, true}, {11, 10, false}, {3 * 1024 * 1024 + 5, 4 * 1024 * 1024, true},
                          {3 * 1024 * 1024 + 5, 3 * 1024 * 1024, false}};
    for (const Case& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray content(c.size, 'a');
        f.write(content);
        f.close();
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
        bool large = true;
        EXPECT_FALSE(readFileCapped(path, 1024, &data, &error, &large)) << path.toStdString();
        EXPECT_FALSE(large);
        EXPECT_FALSE(error.isEmpty());
    }
}

#pragma once

// A library in the test process's own data folder, emptied around each test,
// with isolated settings; microphone files read back with Python's json.

#include "app/mics/mic_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

namespace zv::test {

class MicsUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QSettings().clear();
        QDir(app::MicLibrary().folder()).removeRecursively();
        QDir().mkpath(app::MicLibrary().folder());
    }
    void TearDown() override
    {
        QSettings().clear();
        QDir(app::MicLibrary().folder()).removeRecursively();
    }
};

// The file as another program reads it: Python's json, echoed back as JSON.
inline QJsonObject pythonJson(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral(ZV_PYTHON),
            {QStringLiteral("-c"),
             QStringLiteral("import json,sys\nd=json.load(open(sys.argv[1],encoding='utf-8'))\nprint(json.dumps(d))"), path});
    p.waitForFinished(60000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

inline app::MicProfile micNamed(const QString& name)
{
    app::MicProfile p;
    p.name = name;
    return p;
}

} // namespace zv::test

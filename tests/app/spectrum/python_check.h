#pragma once
// Reads a JSON document back with Python's json module: the script gets the
// parsed object as `d`, raises (assert) on a fault and its output is returned.

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zv::test {

struct PythonResult {
    int exitCode = -1;
    QString output; // stdout and stderr
};

inline PythonResult checkJsonWithPython(const QJsonObject& object, const QString& script)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("state.json"));
    QFile file(json);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    file.close();
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QStringLiteral("import json, math, re, sys\n"
                                           "d = json.load(open(sys.argv[1], encoding='utf-8'))\n") +
                            script + QStringLiteral("\nprint('ok')\n");
    python.start(QStringLiteral(ZV_PYTHON), {QStringLiteral("-c"), program, json});
    python.waitForFinished(60000);
    return {python.exitStatus() == QProcess::NormalExit ? python.exitCode() : -1,
            QString::fromUtf8(python.readAll()).trimmed()};
}

} // namespace zv::test

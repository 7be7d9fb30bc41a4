#pragma once

// What the impulse tests share: a private folder, running a command, a CSV
// file read by Python, little WAV files built byte by byte, and waiting for
// the panel's worker.

#include "app/impulse/impulse_panel.h"
#include "support/qt_print.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QThread>

#include <cstdint>
#include <cstdio>
#include <string>

namespace zv::test {

// Output of a shell command (with its error output unless told not to), and its exit status.
inline std::string shell(const std::string& command, int* status = nullptr, bool withErrors = true)
{
    std::string out;
    FILE* p = ::popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!p) {
        if (status)
            *status = -1;
        return out;
    }
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int rc = ::pclose(p);
    if (status)
        *status = rc;
    return out;
}

// A CSV file as Python's csv module reads it (utf-8-sig): a list of rows; empty when it cannot.
inline QJsonArray csvRows(const QString& path)
{
    int status = 0;
    const std::string out =
        shell(std::string(ZV_PYTHON)
                  + " -c \"import csv, json, sys; f = open(sys.argv[1], newline='', encoding='utf-8-sig'); "
                    "print(json.dumps(list(csv.reader(f))))\" '"
                  + path.toStdString() + "'",
              &status, false);
    if (status != 0)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).array();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

inline QByteArray le32(std::uint32_t v)
{
    const char b[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    return QByteArray(b, 4);
}

inline QByteArray le16(std::uint16_t v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8 & 0xFF)};
    return QByteArray(b, 2);
}

inline QByteArray chunk(const char* id, const QByteArray& data, bool pad = true)
{
    QByteArray c = QByteArray(id, 4) + le32(std::uint32_t(data.size())) + data;
    if (pad && (data.size() & 1))
        c.append('\0');
    return c;
}

inline QByteArray fmtData(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    const std::uint16_t frame = std::uint16_t(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * frame) + le16(frame) + le16(bits);
}

inline QByteArray riff(const QByteArray& chunks)
{
    return QByteArray("RIFF") + le32(std::uint32_t(4 + chunks.size())) + QByteArray("WAVE") + chunks;
}

// Processes events until the panel is idle and no worker thread runs.
inline bool waitIdle(const zv::app::ImpulsePanel& panel, int timeoutMs = 240000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (panel.state() == zv::app::ImpulsePanel::Idle && !panel.workerRunning()) {
            QCoreApplication::processEvents();
            return true;
        }
        QThread::msleep(5);
    }
    return false;
}

} // namespace zv::test

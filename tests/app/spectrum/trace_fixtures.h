/*
 * Builds a filled-in stored trace from a fixed random seed, and carries whole files and Python
 * output into tests as byte arrays and strings. The helpers share no state and can be called in
 * any order. None of them fails a test by itself: the file helpers show trouble through an empty
 * array or false, and the Python helper through its exit code and text.
 */
#pragma once
// Small traces and file helpers shared by the stored-trace tests.

#include "app/spectrum/stored_trace.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cmath>
#include <complex>
#include <random>

namespace zv::test {

// A trace of n bins with H and coherence from a fixed seed.
inline app::StoredTrace makeTrace(size_t n, double binHz = 2.9296875, unsigned seed = 7)
{
    // A given seed repeats the same values with one standard library. The distributions may differ
    // between libraries, so compare against the returned trace, not against numbers written down.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> level(-60.0, 20.0);
    std::uniform_real_distribution<double> angle(-3.1, 3.1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    app::StoredTrace t;
    t.name = QStringLiteral("Front left 14:32");
    t.color = QColor(QStringLiteral("#5ab8ff"));
    t.measured = QDateTime(QDate(2024, 5, 1), QTime(5, 32, 5), Qt::UTC);
    t.device = QStringLiteral("Scarlett 2i2");
    t.reference = QStringLiteral("IN 2");
    t.mic = QStringLiteral("IN 1");
    t.micProfile = QStringLiteral("MM-1 #4411");
    t.micCalibration = QStringLiteral("maker file · 94 dB calibrator");
    t.sampleRateHz = 48000.0;
    t.fftSize = 16384;
    t.averageFrames = 12;
    t.delayMs = 2.34567;
    t.binSpacingHz = binHz;
    for (size_t i = 0; i < n; ++i) {
        // The level is in dB and becomes an amplitude: 20 dB gives 10, -60 dB gives 0.001.
        t.h.push_back(std::polar(std::pow(10.0, level(rng) / 20.0), angle(rng)));
        t.coherence.push_back(unit(rng));
    }
    return t;
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // WriteOnly truncates, so old content is replaced; a short write returns false.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Runs a short Python program with the given arguments; its standard output.
inline QString python(const QString& program, const QStringList& args = {}, int* exitCode = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(ZV_PYTHON), QStringList{QStringLiteral("-c"), program} + args);
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitCode();
    // Standard error follows after all of standard output, so a traceback shows up in a failed
    // comparison.
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

} // namespace zv::test

/*
 * Lets one thread play both client and server: the waits of RawClient and runTool all go through
 * pumpUntil, which handles Qt events until a condition holds. RawClient fills its buffer from
 * signal handlers, so what it has seen changes as events are handled. The certificate is made once
 * and shared by later callers.
 */
#pragma once
// Clients for the server under test. The server runs in this thread, so every
// wait pumps the event loop instead of blocking on a socket.

#include "app/webviewer/remote_server.h"
#include "app/webviewer/web_certificate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>

namespace zv::test {

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0. It is called again on each round and should be cheap.
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // Without WaitForMoreEvents this returns at once when nothing is pending; the 10 caps the
        // milliseconds spent on a busy queue before the condition is tested again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline void pumpFor(int ms)
{
    pumpUntil([] { return false; }, ms);
}

// A raw client that collects everything the server sends.
struct RawClient {
    QTcpSocket socket;
    QByteArray received;
    bool closed = false;

    explicit RawClient(quint16 port, const QString& from = QString())
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        // The source address has to be bound before connecting; another loopback address makes the
        // client look like a different peer.
        if (!from.isEmpty())
            socket.bind(QHostAddress(from));
        socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), port);
        pumpUntil([this] { return socket.state() == QAbstractSocket::ConnectedState || closed; }, 3000);
    }
    void send(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // Counts over everything received so far, so waitResponses takes a running total: after two
    // replies, waiting for the next one means n = 3.
    int responses() const { return int(received.count("HTTP/1.1 ")); }
    bool waitResponses(int n, int ms = 3000)
    {
        return pumpUntil([&] { return responses() >= n; }, ms);
    }
    bool waitClosed(int ms = 3000)
    {
        // The state covers a connection that never came up, for which disconnected is not emitted.
        return pumpUntil([&] { return closed || socket.state() == QAbstractSocket::UnconnectedState; }, ms);
    }
};

// Runs an outside tool while the event loop serves it; exit code, or -1.
struct ToolResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ToolResult runTool(const QString& program, const QStringList& arguments, int timeoutMs = 60000,
                          const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    ToolResult result;
    if (!process.waitForStarted(5000))
        return result;
    if (!input.isEmpty())
        process.write(input);
    // The tool sees end of input once the pending bytes are written, so one that reads to the end
    // can finish.
    process.closeWriteChannel();
    const bool finished = pumpUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    if (!finished) {
        process.kill();
        process.waitForFinished(2000);
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    // A timeout or a crash keeps -1, though the output gathered so far is still returned.
    if (finished && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// One test certificate for the whole process (RSA key generation takes a while).
inline const app::WebCertificate& testCertificate()
{
    static const app::WebCertificate certificate = [] {
        app::WebCertificate made;
        QString error;
        const QByteArray pass("test pass");
        const QByteArray p12 = app::makeSelfSignedPkcs12({QStringLiteral("127.0.0.1")}, {QStringLiteral("localhost")}, 30,
                                                         pass, &error);
        QByteArray copy = p12;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QSslCertificate::importPkcs12(&buffer, &made.key, &made.certificate, nullptr, pass);
        return made;
    }();
    return certificate;
}

inline QString pythonPath()
{
    return QStringLiteral(ZV_PYTHON);
}

inline QString scriptPath(const char* name)
{
    return QStringLiteral(ZV_WEBVIEWER_TEST_DIR "/") + QLatin1String(name);
}

} // namespace zv::test

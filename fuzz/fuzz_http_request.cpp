// What a browser sends the web viewer: taken apart request by request as the
// server reads its socket, each answered by the router of a running server
// and its response written out.
#include "fuzz/fuzz_support.h"

#include "app/webviewer/remote_server.h"

#include <QBuffer>
#include <QJsonObject>

#include <cstdlib>

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static RemoteServer* server = [] {
        RemoteServer::Callbacks callbacks;
        callbacks.state = [] { return QJsonObject{{QStringLiteral("level"), 94.5}}; };
        callbacks.action = [](const QString& action) { return QJsonObject{{QStringLiteral("ok"), action == QLatin1String("start")}}; };
        auto* s = new RemoteServer(callbacks);
        // Plain HTTP on the loopback only; the router is the same behind TLS.
        if (!s->start(0, nullptr, true))
            std::abort();
        return s;
    }();
    QByteArray buffer(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int i = 0; i < 16; ++i) {
        const qsizetype before = buffer.size();
        HttpRequest request;
        if (takeHttpRequest(&buffer, &request) != HttpParse::Complete)
            break;
        // A complete request is always taken from the buffer.
        if (buffer.size() >= before)
            std::abort();
        const HttpResponse response = server->handleRequest(request.method, request.path, request.headers,
                                                            request.body, QStringLiteral("127.0.0.1"),
                                                            QStringLiteral("127.0.0.1"));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        writeResponse(&out, response, false);
        writeResponse(&out, redirectToHttps("127.0.0.1:8443", request.path), true);
    }
    return 0;
}

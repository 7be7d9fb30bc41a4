// The TLS server against outside clients: Python's ssl and http.client, curl
// and the openssl CLI; plain HTTP on the TLS port gets only a redirect.
#include "web_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSslSocket>

#include <iostream>

#include <gtest/gtest.h>

using zv::app::RemoteServer;
using zv::test::pumpFor;
using zv::test::pumpUntil;
using zv::test::RawClient;
using zv::test::runTool;

namespace {

struct Tls : ::testing::Test {
    int polls = 0;
    RemoteServer server{RemoteServer::Callbacks{
        [this] {
            ++polls;
            return QJsonObject{{"lang", "en"}, {"secret", "reading"}};
        },
        {}}};

    void SetUp() override
    {
        const auto& certificate = zv::test::testCertificate();
        ASSERT_FALSE(certificate.certificate.isNull());
        server.setCertificate(certificate.certificate, certificate.key);
        QString error;
        ASSERT_TRUE(server.start(0, &error, true)) << error.toStdString();
    }
    QString port() const { return QString::number(server.serverPort()); }
    QJsonObject python(const QStringList& arguments, int timeoutMs = 60000)
    {
        const auto result = runTool(zv::test::pythonPath(), QStringList{zv::test::scriptPath("web_client.py")} + arguments,
                                    timeoutMs);
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return QJsonDocument::fromJson(result.out).object();
    }
};

} // namespace

TEST_F(Tls, ABrowserLogsInAndPollsOnOneKeepAliveConnection)
{
    const QJsonObject out = python({"poll", port(), server.connectionCode(), "5"});
    const QJsonArray states = out.value("states").toArray();
    ASSERT_EQ(states.size(), 5);
    for (const auto& state : states) {
        EXPECT_EQ(state.toObject().value("status").toInt(), 200);
        EXPECT_EQ(state.toObject().value("connection").toString(), "keep-alive");
        EXPECT_EQ(state.toObject().value("body").toObject().value("secret").toString(), "reading");
    }
    EXPECT_TRUE(pumpUntil([&] { return server.browserCount() == 1; }, 2000));
}

TEST_F(Tls, Tls12And13AreServedTls11IsRefused)
{
    const QJsonObject versions = python({"versions", port()});
    EXPECT_EQ(versions.value("1.2").toString(), "TLSv1.2");
    EXPECT_EQ(versions.value("1.3").toString(), "TLSv1.3");

    const auto old = runTool(QStringLiteral("openssl"),
                             {"s_client", "-connect", "127.0.0.1:" + port(), "-tls1_1", "-cipher", "DEFAULT:@SECLEVEL=0"},
                             20000, "Q\n");
    EXPECT_NE(old.exitCode, 0);
    // The server's refusal, not a client that could not even try.
    EXPECT_TRUE(old.err.contains("alert protocol version") || old.out.contains("alert protocol version")
                || old.err.contains("unsupported protocol") || old.err.contains("wrong version number"))
        << old.err.constData();
    EXPECT_FALSE(old.out.contains("BEGIN CERTIFICATE"));
}

TEST_F(Tls, ServedFingerprintIsTheCertificatesOwn)
{
    const QJsonObject out = python({"fingerprint", port()});
    EXPECT_EQ(out.value("fingerprint").toString(), zv::app::certificateFingerprint(server.certificate()));
}

TEST_F(Tls, CurlOverHttpsAndPlainHttpGetsOnlyTheRedirect)
{
    const auto https = runTool("curl", {"-sk", "-i", "https://127.0.0.1:" + port() + "/api/state"}, 20000);
    EXPECT_EQ(https.exitCode, 0) << https.err.constData();
    EXPECT_TRUE(https.out.startsWith("HTTP/1.1 401")) << https.out.constData();

    const auto plain = runTool("curl", {"-s", "-i", "-H", "Host: evil.example\"><script>", "http://127.0.0.1:" + port() + "/api/state"}, 20000);
    EXPECT_TRUE(plain.out.startsWith("HTTP/1.1 302 Found\r\n")) << plain.out.constData();
    EXPECT_TRUE(plain.out.contains("\r\nLocation: https://127.0.0.1:" + port().toLatin1() + "/api/state\r\n"));
    EXPECT_FALSE(plain.out.contains("reading"));
    EXPECT_EQ(polls, 0);
}

TEST_F(Tls, PlainHttpRedirectIsBuiltFromOurAddressWhateverTheRequestSays)
{
    const QByteArray origin = "https://127.0.0.1:" + port().toLatin1();
    struct Case {
        QByteArray request;
        QByteArray location;
    };
    const Case cases[] = {
        {"GET /index.html HTTP/1.1\r\nHost: 192.168.1.20:8765\r\n\r\n", origin + "/index.html"},
        {"GET /a%0d%0aX: y HTTP/1.1\r\nHost: h\r\n\r\n", origin + "/"},
        {"GET /api/state HTTP/1.1\r\nHost: evil\"<x>\r\nX-Orvane-Token: abc\r\n\r\n", origin + "/api/state"},
        {"GET /p HTTP/1.1\r\nHost: a\rLocation: http://evil\r\n\r\n", origin + "/p"},
        {"POST /api/login HTTP/1.1\r\nContent-Length: 17\r\n\r\n{\"code\":\"123456\"}", origin + "/api/login"},
        {"GET /<script> HTTP/1.1\r\n\r\n", origin + "/"},
    };
    for (const Case& c : cases) {
        RawClient client(server.serverPort());
        client.send(c.request);
        ASSERT_TRUE(client.waitResponses(1)) << c.request.constData();
        ASSERT_TRUE(client.waitClosed()) << c.request.constData();
        const QByteArray& got = client.received;
        EXPECT_TRUE(got.startsWith("HTTP/1.1 302 Found\r\n")) << got.constData();
        const qsizetype at = got.indexOf("\r\nLocation: ");
        ASSERT_GE(at, 0);
        const QByteArray location = got.mid(at + 12, got.indexOf("\r\n", at + 12) - at - 12);
        EXPECT_EQ(location, c.location) << c.request.constData();
        for (const char bad : {'\r', '\n', '"', '<', '\''})
            EXPECT_FALSE(location.contains(bad));
        EXPECT_EQ(got.count("Location:"), 1);
    }
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(server.loginRecordCount(), 0);
}

TEST_F(Tls, QtClientOverTlsAndAFailedHandshakeIsClosed)
{
    QSslSocket client;
    client.setPeerVerifyMode(QSslSocket::VerifyNone);
    QByteArray received;
    QObject::connect(&client, &QSslSocket::readyRead, [&] { received += client.readAll(); });
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(pumpUntil([&] { return client.isEncrypted(); }, 5000));
    client.write("GET /api/state HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(pumpUntil([&] { return received.contains("{\"error\":\"code\"}"); }, 5000));

    // Garbage after a TLS record header: the handshake fails and the record goes.
    RawClient broken(server.serverPort());
    broken.send(QByteArray("\x16\x03\x01\x00\x05hello", 10) + QByteArray(100, 'x'));
    EXPECT_TRUE(broken.waitClosed(5000));
    EXPECT_TRUE(pumpUntil([&] { return server.clientCount() == 1; }, 3000));
}

TEST_F(Tls, UnderLoadAPoliteClientLogsInOnceTheSlowHeadsTimeOut)
{
    const QJsonObject out = python({"load", port(), server.connectionCode()}, 120000);
    std::cout << QJsonDocument(out).toJson(QJsonDocument::Compact).constData() << std::endl;
    const QJsonObject polite = out.value("polite").toObject();
    ASSERT_TRUE(polite.contains("states")) << QJsonDocument(out).toJson().constData();
    for (const auto& state : polite.value("states").toArray())
        EXPECT_EQ(state.toObject().value("status").toInt(), 200);
    // It got in at the latest once the heads had had their ten seconds, not after every timeout.
    EXPECT_LT(out.value("waited").toDouble(), 25.0);
    EXPECT_LE(server.clientCount(), RemoteServer::maxClients);
}

TEST(TlsOnEveryAddress, Ipv6LoopbackIsRedirectedInBracketsAndNamesTheServer)
{
    RemoteServer server{RemoteServer::Callbacks{}};
    const auto& certificate = zv::test::testCertificate();
    server.setCertificate(certificate.certificate, certificate.key);
    ASSERT_TRUE(server.start(0, nullptr, false));
    const QByteArray port = QByteArray::number(server.serverPort());
    for (const QString& url : server.urls())
        EXPECT_TRUE(url.startsWith("https://")) << url.toStdString();

    QTcpSocket plain;
    QByteArray received;
    QObject::connect(&plain, &QTcpSocket::readyRead, [&] { received += plain.readAll(); });
    plain.connectToHost(QHostAddress::LocalHostIPv6, server.serverPort());
    ASSERT_TRUE(pumpUntil([&] { return plain.state() == QAbstractSocket::ConnectedState; }, 3000));
    plain.write("GET /index.html HTTP/1.1\r\nHost: evil\r\n\r\n");
    ASSERT_TRUE(pumpUntil([&] { return received.contains("\r\n\r\n"); }, 3000));
    EXPECT_TRUE(received.contains("\r\nLocation: https://[::1]:" + port + "/index.html\r\n")) << received.constData();

    // Over TLS on ::1 a login must name [::1] or localhost with our port.
    for (const auto& [host, status] : {std::pair{QByteArray("[::1]:") + port, 200},
                                       std::pair{QByteArray("localhost:") + port, 200},
                                       std::pair{QByteArray("127.0.0.1:") + port, 403}}) {
        QSslSocket client;
        client.setPeerVerifyMode(QSslSocket::VerifyNone);
        QByteArray in;
        QObject::connect(&client, &QSslSocket::readyRead, [&] { in += client.readAll(); });
        client.connectToHostEncrypted(QStringLiteral("::1"), server.serverPort());
        ASSERT_TRUE(pumpUntil([&] { return client.isEncrypted(); }, 5000));
        const QByteArray body = "{\"code\":\"" + server.connectionCode().toLatin1() + "\"}";
        client.write("POST /api/login HTTP/1.1\r\nHost: " + host + "\r\nOrigin: https://" + host
                     + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        ASSERT_TRUE(pumpUntil([&] { return in.contains("\r\n\r\n"); }, 5000));
        EXPECT_TRUE(in.startsWith("HTTP/1.1 " + QByteArray::number(status))) << host.constData() << ": " << in.left(30).constData();
    }
}

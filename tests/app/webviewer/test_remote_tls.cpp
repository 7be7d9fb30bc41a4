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

// Gives each test its own TLS server on loopback. The state callback counts its calls in polls, so
// a test can show that a refused or redirected request never reached it. The value "reading" is a
// marker to look for in answers: where it turns up, state was handed out.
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
        // The certificate is set before start, since the server needs it to speak TLS from its
        // first connection. Port 0 lets the system pick a free port, so port() is meaningful only
        // after start has succeeded.
        const auto& certificate = zv::test::testCertificate();
        ASSERT_FALSE(certificate.certificate.isNull());
        server.setCertificate(certificate.certificate, certificate.key);
        QString error;
        ASSERT_TRUE(server.start(0, &error, true)) << error.toStdString();
    }
    QString port() const { return QString::number(server.serverPort()); }
    // Runs the Python client with the mode as first argument and parses its standard output as one
    // JSON object. A non-zero exit is recorded but does not end the test, and output that is not
    // JSON gives an empty object, so callers must check that the values they need are present.
    QJsonObject python(const QStringList& arguments, int timeoutMs = 60000)
    {
        const auto result = runTool(zv::test::pythonPath(), QStringList{zv::test::scriptPath("web_client.py")} + arguments,
                                    timeoutMs);
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return QJsonDocument::fromJson(result.out).object();
    }
};

// A raw client over TLS: what it sends goes as written, everything it gets is kept.
struct TlsRawClient {
    QSslSocket socket;
    // Holds everything since the connection opened and is never trimmed, so tests can check the
    // order and the number of answers as well as their text.
    QByteArray received;
    bool closed = false;

    explicit TlsRawClient(quint16 port)
    {
        // Without this the handshake would depend on whether the machine trusts the test
        // certificate.
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        QObject::connect(&socket, &QSslSocket::readyRead, [this] { received += socket.readAll(); });
        QObject::connect(&socket, &QSslSocket::disconnected, [this] { closed = true; });
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
        // Returns once the handshake is done, the connection is closed or 5 seconds have passed,
        // and reports none of these itself. A test therefore has to assert isEncrypted() before it
        // writes.
        pumpUntil([this] { return socket.isEncrypted() || closed; }, 5000);
    }
    // Counts status lines by their prefix, so a body that contained "HTTP/1.1 " would be counted
    // as well.
    int responses() const { return int(received.count("HTTP/1.1 ")); }
};

} // namespace

TEST_F(Tls, ABrowserLogsInAndPollsOnOneKeepAliveConnection)
{
    // The last argument is the number of polls, which the size check below expects back as five
    // states.
    const QJsonObject out = python({"poll", port(), server.connectionCode(), "5"});
    const QJsonArray states = out.value("states").toArray();
    ASSERT_EQ(states.size(), 5);
    for (const auto& state : states) {
        EXPECT_EQ(state.toObject().value("status").toInt(), 200);
        // The header is checked on each answer, as a single "close" among the five would mean the
        // client had to connect again.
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

    // OpenSSL's usual security level keeps a client from offering TLS 1.1 at all; SECLEVEL=0 lifts
    // that, so the refusal can come from the server. The "Q" on standard input makes s_client quit
    // if the handshake should succeed after all.
    const auto old = runTool(QStringLiteral("openssl"),
                             {"s_client", "-connect", "127.0.0.1:" + port(), "-tls1_1", "-cipher", "DEFAULT:@SECLEVEL=0"},
                             20000, "Q\n");
    EXPECT_NE(old.exitCode, 0);
    // The server's refusal, not a client that could not even try.
    EXPECT_TRUE(old.err.contains("alert protocol version") || old.out.contains("alert protocol version")
                || old.err.contains("unsupported protocol") || old.err.contains("wrong version number"))
        << old.err.constData();
    // s_client prints the certificate it receives, so its absence shows the handshake ended before
    // the server sent one.
    EXPECT_FALSE(old.out.contains("BEGIN CERTIFICATE"));
}

TEST_F(Tls, ServedFingerprintIsTheCertificatesOwn)
{
    const QJsonObject out = python({"fingerprint", port()});
    // The left side is what a client computed from the handshake, the right side what the program
    // computes from its own certificate object; users can compare the two only if both formats
    // agree to the letter.
    EXPECT_EQ(out.value("fingerprint").toString(), zv::app::certificateFingerprint(server.certificate()));
}

TEST_F(Tls, CurlOverHttpsAndPlainHttpGetsOnlyTheRedirect)
{
    // With -k curl accepts the test certificate, and -i puts the status line first in the output,
    // where startsWith looks for it. The 401 shows that the request passed TLS and was refused
    // only for its missing token.
    const auto https = runTool("curl", {"-sk", "-i", "https://127.0.0.1:" + port() + "/api/state"}, 20000);
    EXPECT_EQ(https.exitCode, 0) << https.err.constData();
    EXPECT_TRUE(https.out.startsWith("HTTP/1.1 401")) << https.out.constData();

    // The Host value would break out of an HTML attribute if it were echoed, and the Location
    // expected below contains nothing of it.
    const auto plain = runTool("curl", {"-s", "-i", "-H", "Host: evil.example\"><script>", "http://127.0.0.1:" + port() + "/api/state"}, 20000);
    EXPECT_TRUE(plain.out.startsWith("HTTP/1.1 302 Found\r\n")) << plain.out.constData();
    EXPECT_TRUE(plain.out.contains("\r\nLocation: https://127.0.0.1:" + port().toLatin1() + "/api/state\r\n"));
    EXPECT_FALSE(plain.out.contains("reading"));
    // Covers both requests: neither the 401 nor the redirect may ask the program for its state.
    EXPECT_EQ(polls, 0);
}

TEST_F(Tls, PlainHttpRedirectIsBuiltFromOurAddressWhateverTheRequestSays)
{
    const QByteArray origin = "https://127.0.0.1:" + port().toLatin1();
    struct Case {
        QByteArray request;
        QByteArray location;
    };
    // Ordinary paths come back in the Location, while the targets with an escaped line break or
    // angle brackets are expected to shrink to "/". The origin is the same in every row, whatever
    // Host says or if it is absent.
    const Case cases[] = {
        {"GET /index.html HTTP/1.1\r\nHost: 192.168.1.20:8765\r\n\r\n", origin + "/index.html"},
        {"GET /a%0d%0aX: y HTTP/1.1\r\nHost: h\r\n\r\n", origin + "/"},
        {"GET /api/state HTTP/1.1\r\nHost: evil\"<x>\r\nX-Orvane-Token: abc\r\n\r\n", origin + "/api/state"},
        {"GET /p HTTP/1.1\r\nHost: a\rLocation: http://evil\r\n\r\n", origin + "/p"},
        {"POST /api/login HTTP/1.1\r\nContent-Length: 17\r\n\r\n{\"code\":\"123456\"}", origin + "/api/login"},
        {"GET /<script> HTTP/1.1\r\n\r\n", origin + "/"},
    };
    for (const Case& c : cases) {
        // Each request needs a connection of its own, because the server closes it after the
        // redirect.
        RawClient client(server.serverPort());
        client.send(c.request);
        ASSERT_TRUE(client.waitResponses(1)) << c.request.constData();
        ASSERT_TRUE(client.waitClosed()) << c.request.constData();
        const QByteArray& got = client.received;
        EXPECT_TRUE(got.startsWith("HTTP/1.1 302 Found\r\n")) << got.constData();
        const qsizetype at = got.indexOf("\r\nLocation: ");
        ASSERT_GE(at, 0);
        // 12 is the length of "\r\nLocation: ", so the value starts at at + 12 and runs to the
        // next line end. With at = 30 and the line end at 70, mid(42, 28) is taken.
        const QByteArray location = got.mid(at + 12, got.indexOf("\r\n", at + 12) - at - 12);
        EXPECT_EQ(location, c.location) << c.request.constData();
        for (const char bad : {'\r', '\n', '"', '<', '\''})
            EXPECT_FALSE(location.contains(bad));
        // The Host with a bare carriage return followed by "Location:" would make this 2 if it
        // were copied into the answer.
        EXPECT_EQ(got.count("Location:"), 1);
    }
    EXPECT_EQ(polls, 0);
    // The login sent in plain text must not count as an attempt, neither as a right code nor as a
    // wrong one.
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
    // There is no token here, so the expected body is the error that asks for the code; receiving
    // it shows the whole way through TLS and back works for a Qt client.
    client.write("GET /api/state HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(pumpUntil([&] { return received.contains("{\"error\":\"code\"}"); }, 5000));

    // Garbage after a TLS record header: the handshake fails and the record goes.
    RawClient broken(server.serverPort());
    // The size 10 is passed explicitly because the fourth byte is zero and would end a C string
    // after three bytes. The header announces a record of 5 bytes, which "hello" fills; the 100
    // bytes after it are not a record either.
    broken.send(QByteArray("\x16\x03\x01\x00\x05hello", 10) + QByteArray(100, 'x'));
    EXPECT_TRUE(broken.waitClosed(5000));
    // The one that remains is the encrypted client from above, still open. The count is polled
    // because the server may drop its record a little after the peer sees the close.
    EXPECT_TRUE(pumpUntil([&] { return server.clientCount() == 1; }, 3000));
}

TEST_F(Tls, UnderLoadAPoliteClientLogsInOnceTheSlowHeadsTimeOut)
{
    const QJsonObject out = python({"load", port(), server.connectionCode()}, 120000);
    std::cout << QJsonDocument(out).toJson(QJsonDocument::Compact).constData() << std::endl;
    const QJsonObject polite = out.value("polite").toObject();
    // Must be an assertion that stops the test: without "states" the loop below would run over an
    // empty array and pass.
    ASSERT_TRUE(polite.contains("states")) << QJsonDocument(out).toJson().constData();
    for (const auto& state : polite.value("states").toArray())
        EXPECT_EQ(state.toObject().value("status").toInt(), 200);
    // It got in at the latest once the heads had had their ten seconds, not after every timeout.
    EXPECT_LT(out.value("waited").toDouble(), 25.0);
    EXPECT_LE(server.clientCount(), RemoteServer::maxClients);
}

TEST(TlsOnEveryAddress, Ipv6LoopbackIsRedirectedInBracketsAndNamesTheServer)
{
    // No callbacks are needed, since the test stops at redirects and logins and never asks for
    // state. Unlike the fixture, start gets false here, so the server can also be reached on ::1.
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
    // The client connected to ::1, so that address must appear, and in brackets, since otherwise
    // its colons could not be told from the one before the port.
    EXPECT_TRUE(received.contains("\r\nLocation: https://[::1]:" + port + "/index.html\r\n")) << received.constData();

    // Over TLS on ::1 a login must name [::1] or localhost with our port.
    for (const auto& [host, status] : {std::pair{QByteArray("[::1]:") + port, 200},
                                       std::pair{QByteArray("localhost:") + port, 200},
                                       std::pair{QByteArray("127.0.0.1:") + port, 403}}) {
        // A new connection for each name, so that no answer or state of an earlier login can
        // influence the next.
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

// Requests whose framing or meaning two parsers could read differently are
// refused and their connection closed; nothing of them is acted on.
TEST_F(Tls, AmbiguousRequestsAreRefusedAndTheirConnectionClosed)
{
    const QByteArray host = "127.0.0.1:" + port().toLatin1();
    const QByteArray code = "{\"code\":\"" + server.connectionCode().toLatin1() + "\"}";
    const QByteArray length = "Content-Length: " + QByteArray::number(code.size()) + "\r\n";
    // Taken as a body of 27 bytes this is swallowed; taken after a length of 0 it is a second
    // request. The duplicate length rows use it so that a parser that picks one of the two values
    // shows up by its extra answer.
    const QByteArray smuggled = "GET /api/state HTTP/1.1\r\n\r\n";  // 27 bytes
    // A chunk starts with its size in hexadecimal, so a body of 17 bytes gets the line "11"; the
    // chunk of size 0 ends the body. The login inside is complete and has the right code, which
    // leaves the encoding as the only reason to refuse it.
    const QByteArray chunked = QByteArray::number(code.size(), 16) + "\r\n" + code + "\r\n0\r\n\r\n";
    struct Case {
        const char* name;
        QByteArray request;
        QByteArray status;
        // Kept apart from the status because a served request can end its connection too: the
        // HTTP/1.0 row gets its normal 404 and is then closed.
        bool closes;
    };
    // The statuses fall into groups: 400 for repeated or malformed headers, 501 for any
    // Transfer-Encoding, even beside a Content-Length, and 505 for a version other than HTTP/1.0
    // or HTTP/1.1. The 404 for /x means that the request passed those checks and only its path was
    // unknown.
    const Case cases[] = {
        {"an evil Host, then ours", "POST /api/login HTTP/1.1\r\nHost: evil.example\r\nHost: " + host + "\r\n" + length + "\r\n" + code, "400", true},
        {"ours, then an evil Host", "POST /api/login HTTP/1.1\r\nHost: " + host + "\r\nHost: evil.example\r\n" + length + "\r\n" + code, "400", true},
        {"Host in other letters twice", "POST /api/login HTTP/1.1\r\nHOST: " + host + "\r\nhost: " + host + "\r\n" + length + "\r\n" + code, "400", true},
        {"two Origins", "POST /api/login HTTP/1.1\r\nHost: " + host + "\r\nOrigin: https://evil.example\r\nOrigin: https://" + host + "\r\n" + length + "\r\n" + code, "400", true},
        {"Content-Length 27, then 0", "POST /x HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: 27\r\nContent-Length: 0\r\n\r\n" + smuggled, "400", true},
        {"Content-Length twice the same", "POST /x HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: 27\r\nContent-Length: 27\r\n\r\n" + smuggled, "400", true},
        {"a space before the colon", "POST /api/login HTTP/1.1\r\nHost : " + host + "\r\n" + length + "\r\n" + code, "400", true},
        {"a tab before the colon", "GET /x HTTP/1.1\r\nHost\t: " + host + "\r\n\r\n", "400", true},
        {"a folded Content-Length", "POST /x HTTP/1.1\r\nHost: " + host + "\r\n Content-Length: 27\r\n\r\n" + smuggled, "400", true},
        {"a chunked login", "POST /api/login HTTP/1.1\r\nHost: " + host + "\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, "501", true},
        {"chunked and a length", "POST /x HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "501", true},
        {"Transfer-Encoding identity", "GET /x HTTP/1.1\r\nHost: " + host + "\r\nTransfer-Encoding: identity\r\n\r\n", "501", true},
        {"HTTP/2.0", "GET /x HTTP/2.0\r\nHost: " + host + "\r\n\r\n", "505", true},
        {"HTTP/1.2", "GET /x HTTP/1.2\r\nHost: " + host + "\r\n\r\n", "505", true},
        {"lower-case version", "GET /x http/1.1\r\nHost: " + host + "\r\n\r\n", "505", true},
        {"no version word", "GET /x FOO\r\nHost: " + host + "\r\n\r\n", "505", true},
        // What stays served.
        {"one Host, one Origin", "GET /x HTTP/1.1\r\nHost: " + host + "\r\nOrigin: https://" + host + "\r\n\r\n", "404", false},
        {"HTTP/1.0", "GET /x HTTP/1.0\r\nHost: " + host + "\r\n\r\n", "404", true},
        {"DELETE", "DELETE /x HTTP/1.1\r\nHost: " + host + "\r\n\r\n", "405", false},
    };
    for (const Case& c : cases) {
        TlsRawClient client(server.serverPort());
        ASSERT_TRUE(client.socket.isEncrypted()) << c.name;
        client.socket.write(c.request);
        ASSERT_TRUE(pumpUntil([&] { return client.received.contains("\r\n\r\n"); }, 5000)) << c.name;
        EXPECT_TRUE(client.received.startsWith("HTTP/1.1 " + c.status + ' ')) << c.name << ": " << client.received.left(40).constData();
        if (c.closes) {
            EXPECT_TRUE(pumpUntil([&] { return client.closed; }, 5000)) << c.name;
            EXPECT_TRUE(client.received.contains("\r\nConnection: close\r\n")) << c.name;
        } else {
            // Staying open can only be observed for a while: pumpUntil has to run out its 200 ms
            // without seeing a close.
            EXPECT_FALSE(pumpUntil([&] { return client.closed; }, 200)) << c.name;
        }
        // Leaves time for a second answer to arrive; counting at once could miss a smuggled
        // request that was served just after the first.
        pumpFor(50);
        EXPECT_EQ(client.responses(), 1) << c.name << ": " << client.received.constData();
    }
    // No refused login made a token or counted as a wrong code, no smuggled poll was served.
    EXPECT_EQ(server.tokenCount(), 0);
    // A right code that is refused for its framing must leave no trace in the login records, or
    // such requests could use up a user's attempts.
    EXPECT_EQ(server.loginRecordCount(), 0);
    EXPECT_EQ(polls, 0);
}

// 405 names what is allowed; an answer to HEAD has no body, so a request
// pipelined behind it gets its own answer right after the head.
TEST_F(Tls, MethodNotAllowedNamesGetAndPostAndHeadGetsNoBody)
{
    const QByteArray host = "127.0.0.1:" + port().toLatin1();
    TlsRawClient client(server.serverPort());
    ASSERT_TRUE(client.socket.isEncrypted());
    // All three requests go out in one write, so the server has to find where each ends by itself
    // and answer them in order.
    client.socket.write("HEAD / HTTP/1.1\r\nHost: " + host + "\r\n\r\nPUT /x HTTP/1.1\r\nHost: " + host
                        + "\r\nContent-Length: 0\r\n\r\nGET /x HTTP/1.1\r\nHost: " + host + "\r\n\r\n");
    // "Not found" is the body of the last answer, so once it is at the end all three have arrived.
    ASSERT_TRUE(pumpUntil([&] { return client.received.endsWith("Not found"); }, 5000)) << client.received.constData();
    const qsizetype headEnd = client.received.indexOf("\r\n\r\n");
    const QByteArray head = client.received.left(headEnd + 4);
    EXPECT_TRUE(head.startsWith("HTTP/1.1 405 Method Not Allowed\r\n")) << head.constData();
    EXPECT_TRUE(head.contains("\r\nAllow: GET, POST\r\n")) << head.constData();
    // 18 is the length of "Method not allowed": the HEAD answer announces the body that another
    // method would get, but does not send it.
    EXPECT_TRUE(head.contains("\r\nContent-Length: 18\r\n")) << head.constData();
    // Straight after the head of the HEAD answer: the PUT's 405 with its body, then the GET's 404.
    const QByteArray rest = client.received.mid(headEnd + 4);
    EXPECT_TRUE(rest.startsWith("HTTP/1.1 405 Method Not Allowed\r\n")) << rest.left(60).constData();
    EXPECT_TRUE(rest.contains("\r\nAllow: GET, POST\r\n"));
    // The next status line follows the 18 bytes of the PUT's body directly. A stray line end or a
    // wrong length would put a keep-alive client out of step here.
    EXPECT_TRUE(rest.contains("\r\n\r\nMethod not allowedHTTP/1.1 404 Not Found\r\n")) << rest.constData();
    EXPECT_EQ(client.responses(), 3);
    EXPECT_FALSE(client.closed);

    // The redirect of plain HTTP, too: its head only.
    RawClient plain(server.serverPort());
    plain.send("HEAD /index.html HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(plain.waitClosed());
    EXPECT_TRUE(plain.received.startsWith("HTTP/1.1 302 Found\r\n")) << plain.received.constData();
    // Ending in the blank line means that nothing came after the head; waiting for the close first
    // makes sure nothing is still on its way.
    EXPECT_TRUE(plain.received.endsWith("\r\n\r\n")) << plain.received.constData();
}

// The handshake as outside clients try it: only ECDHE with AEAD on TLS 1.2,
// and TLS 1.3.
TEST_F(Tls, OnlyForwardSecretAeadSuitesAreNegotiated)
{
    struct Case {
        const char* name;
        QStringList options;
        QByteArray cipher;  // what the server must choose; empty: the handshake must fail
    };
    // Most rows offer a single suite, so the result depends on the server alone. The mixed list
    // puts two static RSA suites first, and the server must pass over them to the ECDHE one. The
    // plain TLS 1.3 row leaves the client's own list in place and so pins which suite is chosen
    // from it.
    const Case cases[] = {
        {"static RSA, CBC, SHA-1", {"-tls1_2", "-cipher", "AES128-SHA"}, ""},
        {"static RSA, GCM", {"-tls1_2", "-cipher", "AES128-GCM-SHA256"}, ""},
        {"ECDHE, CBC, SHA-1", {"-tls1_2", "-cipher", "ECDHE-RSA-AES128-SHA"}, ""},
        {"ECDHE, CBC, SHA-256", {"-tls1_2", "-cipher", "ECDHE-RSA-AES128-SHA256"}, ""},
        {"DHE, GCM", {"-tls1_2", "-cipher", "DHE-RSA-AES128-GCM-SHA256"}, ""},
        {"PSK", {"-tls1_2", "-cipher", "PSK", "-psk", "0123456789abcdef"}, ""},
        {"ECDHE-PSK", {"-tls1_2", "-cipher", "ECDHE-PSK-CHACHA20-POLY1305", "-psk", "0123456789abcdef"}, ""},
        {"ECDHE, AES-128-GCM", {"-tls1_2", "-cipher", "ECDHE-RSA-AES128-GCM-SHA256"}, "ECDHE-RSA-AES128-GCM-SHA256"},
        {"ECDHE, ChaCha20", {"-tls1_2", "-cipher", "ECDHE-RSA-CHACHA20-POLY1305"}, "ECDHE-RSA-CHACHA20-POLY1305"},
        {"a browser's mixed list on TLS 1.2", {"-tls1_2", "-cipher", "AES128-SHA:AES256-SHA:ECDHE-RSA-AES256-GCM-SHA384"}, "ECDHE-RSA-AES256-GCM-SHA384"},
        {"TLS 1.3", {"-tls1_3"}, "TLS_AES_256_GCM_SHA384"},
        {"TLS 1.3, AES-128-GCM", {"-tls1_3", "-ciphersuites", "TLS_AES_128_GCM_SHA256"}, "TLS_AES_128_GCM_SHA256"},
    };
    for (const Case& c : cases) {
        // The "Q" ends s_client after a successful handshake, so exit code 0 stands for an agreed
        // connection and not for a timeout.
        const auto result = runTool(QStringLiteral("openssl"),
                                    QStringList{"s_client", "-connect", "127.0.0.1:" + port()} + c.options, 20000, "Q\n");
        if (c.cipher.isEmpty()) {
            EXPECT_NE(result.exitCode, 0) << c.name;
            // The server refused: no certificate was sent and no cipher agreed.
            EXPECT_FALSE(result.out.contains("BEGIN CERTIFICATE")) << c.name;
            // Different OpenSSL builds word the refusal differently, so any of these texts will
            // do.
            EXPECT_TRUE(result.err.contains("handshake failure") || result.err.contains("no shared cipher")
                        || result.err.contains("alert"))
                << c.name << ": " << result.err.constData();
            // s_client reports this when its own library does not know the suite. It then never
            // contacts the server in earnest, and the failed exit above would prove nothing.
            EXPECT_FALSE(result.err.contains("no cipher match")) << c.name << ": the client offered nothing";
        } else {
            EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err.constData();
            // s_client prints the negotiated suite in this form; the exit code alone would also
            // accept a different one.
            EXPECT_TRUE(result.out.contains("Cipher is " + c.cipher)) << c.name << ": " << result.out.right(800).constData();
        }
    }
}

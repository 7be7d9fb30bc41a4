// The transport against real sockets on loopback: request framing and its
// limits, keep-alive, the connection caps and the timeouts.
#include "web_test_support.h"

#include "app/webviewer/remote_peer.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <gtest/gtest.h>

using zv::app::RemoteServer;
using zv::test::pumpFor;
using zv::test::pumpUntil;
using zv::test::RawClient;

namespace {

// Drives a live server over loopback sockets: SetUp starts a fresh one for each test on a port the
// system picks, and tests send it hand-built bytes through raw clients, then check the answers,
// the closing and the timing. The request builders read the port and the connection code from the
// running server, so they work only after the start. The server's state callback reads stateBody,
// which a test may fill later to make answers large. That member is declared before the server so
// that it outlives the callback using it.
struct Transport : ::testing::Test {
    QByteArray stateBody = "{}";
    RemoteServer server{RemoteServer::Callbacks{[this] { return QJsonObject{{"big", QString::fromLatin1(stateBody)}}; }, {}}};

    void SetUp() override
    {
        QString error;
        // A fatal failure here keeps the test body from running, so no test talks to port 0.
        ASSERT_TRUE(server.start(0, &error, true)) << error.toStdString();
    }
    quint16 port() const { return server.serverPort(); }
    QByteArray get(const QByteArray& path, const QByteArray& version = "HTTP/1.1", const QByteArray& extra = {}) const
    {
        // The blank line that ends the head follows extra directly, so extra must be empty or
        // whole header lines, each with its own \r\n.
        return "GET " + path + " " + version + "\r\nHost: 127.0.0.1:" + QByteArray::number(port()) + "\r\n" + extra + "\r\n";
    }
    QByteArray loginRequest() const
    {
        const QByteArray body = "{\"code\":\"" + server.connectionCode().toLatin1() + "\"}";
        return "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port())
            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
};

} // namespace

TEST_F(Transport, PipelinedAndSplitRequestsAreAnsweredInOrder)
{
    RawClient client(port());
    // Both requests leave in one write. The unknown path gives 404 and the state without a token
    // 401, so the two status codes reveal the order of the answers.
    client.send(get("/one") + get("/api/state"));
    ASSERT_TRUE(client.waitResponses(2));
    const qsizetype first = client.received.indexOf("HTTP/1.1 404");
    const qsizetype second = client.received.indexOf("HTTP/1.1 401");
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_FALSE(client.closed);

    // Head cut in the middle, the body later: one answer after its last byte.
    const QByteArray request = loginRequest();
    // Drops the first two answers, so that the checks below speak of the login alone.
    client.received.clear();
    client.send(request.left(20));
    pumpFor(100);
    // The three pieces add up to the whole: for 120 bytes they are 20, 95 and 5. The last five
    // always lie in the body, which has at least 11 bytes, so after this piece the head is
    // complete and only the body is short.
    client.send(request.mid(20, request.size() - 25));
    pumpFor(100);
    EXPECT_EQ(client.responses(), 0);
    client.send(request.right(5));
    ASSERT_TRUE(client.waitResponses(1));
    EXPECT_TRUE(client.received.startsWith("HTTP/1.1 200 OK\r\n")) << client.received.constData();
    EXPECT_TRUE(client.received.contains("\"token\""));
}

TEST_F(Transport, ResponsesCarryTheFixedHeaders)
{
    RawClient client(port());
    // The query does not change the route: the answer is the same 401 that the bare path gets.
    client.send(get("/api/state?x=1"));
    ASSERT_TRUE(client.waitResponses(1));
    // Compared byte for byte, so a header added, dropped or moved in the server fails here. The
    // length 16 is the size of the JSON body in the last line.
    const QByteArray expected =
        "HTTP/1.1 401 Unauthorized\r\n"
        "Content-Type: application/json; charset=utf-8\r\n"
        "Content-Length: 16\r\n"
        "Cache-Control: no-store\r\n"
        "X-Content-Type-Options: nosniff\r\n"
        "X-Frame-Options: DENY\r\n"
        "Referrer-Policy: no-referrer\r\n"
        "Content-Security-Policy: default-src 'self'; img-src 'self' data:; frame-ancestors 'none'\r\n"
        "Connection: keep-alive\r\n"
        "Keep-Alive: timeout=15\r\n"
        "\r\n"
        "{\"error\":\"code\"}";
    EXPECT_EQ(client.received, expected);
}

TEST_F(Transport, LimitsOfHeadBodyAndRequestLine)
{
    const QByteArray filler = "X-Fill: ";
    struct Case {
        const char* name;
        QByteArray request;
        QByteArray status;  // empty: no answer yet, the connection waits
        // True when the answer must say Connection: close and the socket must then close. Not
        // looked at when status is empty.
        bool closes;
    };
    // 16 bytes of request line, 8 of filler and 9000 letters make 9024, past the 8192 a head may
    // have, so even a proper end in the same read does not save it.
    const QByteArray longHead = "GET / HTTP/1.1\r\n" + filler + QByteArray(9000, 'a');
    // The pairs sit on both sides of each limit: 8192 and 8193 bytes of head, 4096 and 4097 of
    // body. A partial end is treated apart: 8190 letters with \r\n\r still wait for the byte that
    // may complete the blank line. The 4097 case sends no body, so the declared length alone is
    // refused. With +5 the five bytes are there, and the sign is still not accepted.
    const Case cases[] = {
        {"8193 bytes without an end", QByteArray(8193, 'a'), "413", true},
        {"8192 bytes without an end", QByteArray(8192, 'a'), "", false},
        {"8191 bytes and a partial end", QByteArray(8190, 'a') + "\r\n\r", "", false},
        {"a long head with its end in the same read", longHead + "\r\n\r\n", "413", true},
        {"body 4096", "POST /x HTTP/1.1\r\nContent-Length: 4096\r\n\r\n" + QByteArray(4096, 'b'), "404", false},
        {"body 4097", "POST /x HTTP/1.1\r\nContent-Length: 4097\r\n\r\n", "413", true},
        {"body -1", "POST /x HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "413", true},
        {"body letters", "POST /x HTTP/1.1\r\nContent-Length: ten\r\n\r\n", "413", true},
        {"body +5", "POST /x HTTP/1.1\r\nContent-Length: +5\r\n\r\n+++++", "413", true},
        {"two words", "GET /\r\n\r\n", "400", true},
        {"HTTP/1.0", "GET /x HTTP/1.0\r\n\r\n", "404", true},
        {"close in capitals", "GET /x HTTP/1.1\r\nConnection: CLOSE\r\n\r\n", "404", true},
        {"HTTP/1.1 keeps alive", "GET /x HTTP/1.1\r\n\r\n", "404", false},
    };
    for (const Case& c : cases) {
        // A new connection for each case, because a refused one closes and an unfinished head
        // would swallow the next request.
        RawClient client(port());
        client.send(c.request);
        if (c.status.isEmpty()) {
            // Silence can only be shown by waiting: after 300 ms there must be neither an answer
            // nor a close.
            pumpFor(300);
            EXPECT_EQ(client.responses(), 0) << c.name;
            EXPECT_FALSE(client.closed) << c.name;
            continue;
        }
        ASSERT_TRUE(client.waitResponses(1)) << c.name;
        EXPECT_TRUE(client.received.startsWith("HTTP/1.1 " + c.status)) << c.name << ": " << client.received.left(40).constData();
        // The header and the socket must agree: the announced close is checked here, the real one
        // just below.
        EXPECT_EQ(client.received.contains("Connection: close\r\n"), c.closes) << c.name;
        if (c.closes) {
            EXPECT_TRUE(client.waitClosed()) << c.name;
        } else {
            EXPECT_FALSE(client.waitClosed(200)) << c.name;
        }
    }
}

TEST_F(Transport, AtMost32ConnectionsAndEightPerAddress)
{
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 8; ++i)
        clients.push_back(std::make_unique<RawClient>(port(), "127.0.0.1"));
    // Lets the server take in the eight before the ninth connects, so that it is the ninth which
    // meets the full address.
    pumpFor(200);
    RawClient ninth(port(), "127.0.0.1");
    RawClient other(port(), "127.0.0.2");
    EXPECT_TRUE(ninth.waitClosed());
    // After this answer the second address holds the only connection in a keep-alive wait, which
    // matters once all 32 slots are taken.
    other.send(get("/x"));
    EXPECT_TRUE(other.waitResponses(1));
    for (int i = 0; i < 23; ++i)
        clients.push_back(std::make_unique<RawClient>(port(), QStringLiteral("127.0.0.%1").arg(3 + i / 6)));
    pumpFor(300);
    EXPECT_EQ(server.clientCount(), 32);
    // The one keep-alive wait gives its slot; the others have not had their
    // first request yet, so a further newcomer is refused.
    RawClient extra(port(), "127.0.0.20");
    EXPECT_TRUE(other.waitClosed());
    RawClient refused(port(), "127.0.0.21");
    EXPECT_TRUE(refused.waitClosed());
    // Sent only now: answered any earlier, this connection would itself be in a keep-alive wait
    // and could give its slot to the refused one.
    extra.send(get("/x"));
    EXPECT_TRUE(extra.waitResponses(1));
    // The 31 that never sent anything kept their slots and still get their first answer.
    for (auto& c : clients) {
        c->send(get("/x"));
        ASSERT_TRUE(c->waitResponses(1));
        EXPECT_FALSE(c->closed);
    }
    // stop aborts every connection.
    server.stop();
    EXPECT_TRUE(pumpUntil([&] {
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->closed; });
    }, 3000));
}

TEST_F(Transport, AFullAddressGivesUpItsLongestIdleConnectionNeverABusyOne)
{
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 8; ++i) {
        clients.push_back(std::make_unique<RawClient>(port(), "127.0.0.1"));
        clients.back()->send(get("/x"));
        ASSERT_TRUE(clients.back()->waitResponses(1));
        // Spaces the answers out, so that the first connection is clearly the one idle longest.
        pumpFor(20);
    }
    // Served by the first answer's keep-alive wait, the oldest one goes.
    RawClient ninth(port(), "127.0.0.1");
    ninth.send(get("/x"));
    ASSERT_TRUE(ninth.waitResponses(1));
    EXPECT_TRUE(clients[0]->waitClosed());
    for (int i = 1; i < 8; ++i)
        EXPECT_FALSE(clients[i]->closed) << i;
    // Seven of the old ones and the ninth: the newcomer took over a slot and added none.
    EXPECT_EQ(server.clientCount(), 8);

    // In the middle of a request every one is kept and the newcomer refused.
    for (int i = 1; i < 8; ++i)
        clients[i]->send("GET /x HTTP/1.1\r\n");
    // The ninth has to be in the middle of a request too, or it would be the idle one that makes
    // room for the tenth.
    ninth.send("GET /x HTTP/1.1\r\n");
    // The server must have read the half heads before the tenth connects, otherwise the
    // connections still count as idle.
    pumpFor(100);
    RawClient tenth(port(), "127.0.0.1");
    EXPECT_TRUE(tenth.waitClosed());
    for (int i = 1; i < 8; ++i) {
        // The empty line completes the head begun above. The two answers expected next include the
        // one from the first loop.
        clients[i]->send("\r\n");
        EXPECT_TRUE(clients[i]->waitResponses(2)) << i;
        EXPECT_FALSE(clients[i]->closed) << i;
    }
}

TEST_F(Transport, AHeadDribbledByteByByteIsAbortedAfterTenSeconds)
{
    RawClient slow(port());
    RawClient polite(port());
    // The head has no end, and at one byte per 200 ms the 14 seconds of the loop send about 70 of
    // its 2000 and more bytes, so neither a finished request nor the size limit can end the
    // connection first.
    const QByteArray request = "GET /x HTTP/1.1\r\nX-Slow: " + QByteArray(2000, 'a');
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    // One byte every 200 ms keeps the idle timer happy but never ends the head.
    while (!slow.closed && clock.elapsed() < 14000) {
        slow.send(request.mid(sent++, 1));
        pumpFor(200);
        // The window of 300 ms is wider than a step of the loop, so a pass falls into it. It shows
        // that another client is served while the slow one holds on.
        if (clock.elapsed() > 3000 && clock.elapsed() < 3300) {
            polite.send(get("/x"));
            EXPECT_TRUE(polite.waitResponses(1));
        }
    }
    EXPECT_TRUE(slow.closed);
    // The clock starts slightly after the connections are made, hence a bound just under ten
    // seconds. The upper one leaves room for the 200 ms steps in which the close is noticed.
    EXPECT_GE(clock.elapsed(), 9800);
    EXPECT_LE(clock.elapsed(), 11500);
    // The slow client is cut off without any answer.
    EXPECT_EQ(slow.responses(), 0);
}

TEST_F(Transport, SilentConnectionsGoAfterFifteenSecondsPollingOnesStay)
{
    RawClient silent(port());
    RawClient polling(port());
    QElapsedTimer clock;
    clock.start();
    int answers = 0;
    // Two seconds past the 15 of the keep-alive timeout. One poll every 300 ms makes about 56
    // rounds, so more than 40 answers leaves slack for a slow machine.
    while (clock.elapsed() < 17000) {
        polling.send(get("/x"));
        pumpFor(300);
        // The count covers all answers so far, so it is assigned and not added up.
        answers = polling.responses();
    }
    EXPECT_TRUE(silent.closed);
    EXPECT_FALSE(polling.closed);
    EXPECT_GT(answers, 40);
}

namespace {

// Resident memory of this process, from the Linux status file: of "VmRSS:   5120 kB" the label is
// cut off, the rest trimmed and its first word, 5120, returned. Without such a line the result is
// 0.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

} // namespace

TEST_F(Transport, TenThousandUnreadPipelinedPollsLeaveMemoryBounded)
{
    stateBody = QByteArray(20000, 'v');  // 10 000 answers of 20 kB would be 200 MB
    RawClient client(port());
    client.send(loginRequest());
    ASSERT_TRUE(client.waitResponses(1));
    const qsizetype at = client.received.indexOf("\"token\":\"");
    ASSERT_GE(at, 0);
    // The searched text is 9 characters long, so the 48 of the token start right behind it.
    const QByteArray token = client.received.mid(at + 9, 48);
    // From now on the client reads nothing.
    QObject::disconnect(&client.socket, &QTcpSocket::readyRead, nullptr, nullptr);
    // With nobody reading, Qt stops taking data from the system once 4096 bytes are held. The
    // system's buffers then fill up, and the server can no longer get rid of its answers.
    client.socket.setReadBufferSize(4096);
    QByteArray pipeline;
    const QByteArray one = get("/api/state", "HTTP/1.1", "X-Orvane-Token: " + token + "\r\n");
    for (int i = 0; i < 10000; ++i)
        pipeline += one;
    // Taken after the pipeline is built, so its bytes are not counted as growth. Client and server
    // share the process, so the figure covers both.
    const qint64 before = residentKiB();
    client.socket.write(pipeline);
    qint64 peak = before;
    for (int i = 0; i < 30; ++i) {
        pumpFor(100);
        // The highest value over three seconds counts, since memory could grow and be given back
        // between two looks.
        peak = std::max(peak, residentKiB());
    }
    EXPECT_LT(peak - before, 30 * 1024) << "KiB grown";
    EXPECT_FALSE(client.closed);
    // The server still serves others meanwhile.
    RawClient other(port(), "127.0.0.2");
    other.send(get("/x"));
    EXPECT_TRUE(other.waitResponses(1));
}

TEST_F(Transport, MutatedRequestsGetWellFormedAnswers)
{
    const QByteArray base = loginRequest() + get("/api/state?y") + get("/index.html");
    // The fixed seed repeats the same series of draws in each run.
    QRandomGenerator random(2024);
    for (int round = 0; round < 150; ++round) {
        QByteArray bytes = base;
        const int edits = 1 + int(random.bounded(6));
        for (int e = 0; e < edits; ++e) {
            // Six edits remove at most 48 bytes, far fewer than the three requests have, so the
            // text never becomes empty and the position is always valid.
            const int at = int(random.bounded(bytes.size()));
            switch (random.bounded(4)) {
            case 0: bytes[at] = char(random.bounded(256)); break;
            case 1: bytes.remove(at, 1 + int(random.bounded(8))); break;
            // Inserts one to four copies of a character that matters to framing: \r, \n, colon,
            // space or the zero byte, which is index 4 of the literal.
            case 2: bytes.insert(at, QByteArray(1 + int(random.bounded(4)), "\r\n: \0"[random.bounded(5)])); break;
            default: bytes.insert(at, bytes.mid(int(random.bounded(bytes.size())), 20)); break;
            }
        }
        RawClient client(port());
        client.send(bytes);
        // Qt sends what is still waiting to be written before it closes, so the mutated bytes do
        // go out.
        client.socket.disconnectFromHost();
        // The result is ignored on purpose: whatever has arrived by then is checked, closed or
        // not.
        pumpUntil([&] { return client.closed; }, 500);
        // Every answer begins with a status line and carries its length.
        for (const QByteArray& part : client.received.split('\n')) {
            if (part.startsWith("HTTP/")) {
                // Splitting at \n leaves the \r at the end of the line, which is why the pattern
                // asks for it.
                EXPECT_TRUE(QRegularExpression("^HTTP/1\\.1 [0-9]{3} [A-Za-z ]+\r$").match(QString::fromLatin1(part)).hasMatch())
                    << part.constData();
            }
        }
    }
    RawClient after(port());
    after.send(get("/x"));
    EXPECT_TRUE(after.waitResponses(1));
}

TEST(RemoteServerStart, PlainHttpOnlyOnLoopbackAndUrlsOnlyWhileRunning)
{
    RemoteServer server{RemoteServer::Callbacks{}};
    QSignalSpy changed(&server, &RemoteServer::changed);
    QString error;
    EXPECT_FALSE(server.start(0, &error, false));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(server.isRunning());
    // The signal follows real changes only: none for a refused start, one for the start, one for
    // the stop, none for stopping again.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(server.urls().isEmpty());

    ASSERT_TRUE(server.start(0, &error, true));
    EXPECT_EQ(changed.count(), 1);
    // The list may be empty on a machine with no other network, and then there is nothing to
    // check.
    for (const QString& url : server.urls()) {
        EXPECT_TRUE(url.startsWith("http://")) << url.toStdString();
        EXPECT_FALSE(url.contains("://127.") || url.contains("://169.254.")) << url.toStdString();
    }
    // A port in use fails with the system's reason and leaves the server stopped.
    RemoteServer second{RemoteServer::Callbacks{}};
    EXPECT_FALSE(second.start(server.serverPort(), &error, true));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(second.isRunning());
    server.stop();
    EXPECT_EQ(changed.count(), 2);
    server.stop();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(server.urls().isEmpty());
}

// An address is offered exactly when a phone from its network would be
// served: the accept rule decides, loopback and link-local are never offered.
TEST(RemoteServerStart, UrlsOfferOnlyAddressesOfServedNetworks)
{
    // Neighbours of the private ranges test their edges: 172.15 and 172.32 around 172.16 to
    // 172.31, 11.0 after 10.0, 192.169 after 192.168. One address stands in the list twice and
    // must be offered once.
    const QStringList addresses{"203.0.113.7", "192.168.1.20", "8.8.8.8", "100.64.1.1", "172.15.255.1",
                                "172.16.0.5", "172.31.255.254", "172.32.0.1", "10.0.0.1", "11.0.0.1",
                                "169.254.3.4", "127.0.0.1", "192.169.0.1", "192.168.1.20"};
    RemoteServer server{RemoteServer::Callbacks{}};
    // The function refers to the list above, which is declared before the server and so outlives
    // it.
    server.setAddressList([&] {
        QList<QHostAddress> out;
        for (const QString& a : addresses)
            out << QHostAddress(a);
        return out;
    });
    EXPECT_TRUE(server.urls().isEmpty());
    ASSERT_TRUE(server.start(0, nullptr, true));
    const QString port = QString::number(server.serverPort());
    // Joined into one text, so the order counts as well: the offers come in the order of the
    // address list.
    EXPECT_EQ(server.urls().join(' ').toStdString(),
              QStringList({"http://192.168.1.20:" + port + "/", "http://172.16.0.5:" + port + "/",
                           "http://172.31.255.254:" + port + "/", "http://10.0.0.1:" + port + "/"}).join(' ').toStdString());
    for (const QString& a : addresses) {
        const QHostAddress address(a);
        const bool offered = server.urls().contains("http://" + a + ":" + port + "/");
        EXPECT_EQ(offered, zv::app::isServedPeer(address) && !address.isLoopback() && !address.isLinkLocal())
            << a.toStdString();
    }
}

TEST(RemoteServerCallbacks, AnActionThatRunsTheEventLoopOrStopsTheServerIsSafe)
{
    // The action needs the server it is handed to while that is being constructed, so it goes
    // through this pointer, set before the start and thus before any action can run.
    RemoteServer* self = nullptr;
    std::vector<std::unique_ptr<RawClient>> crowd;
    QStringList actions;
    RemoteServer server{RemoteServer::Callbacks{{}, [&](const QString& name) {
        actions << name;
        if (name == "crowd") {
            // New connections are accepted while this request is still being answered.
            for (int i = 0; i < 20; ++i)
                crowd.push_back(std::make_unique<RawClient>(self->serverPort(), QStringLiteral("127.0.0.%1").arg(2 + i / 5)));
            // Runs the event loop inside the callback. The twenty come from four addresses, five
            // each, and with the client make 21, so neither connection cap turns them away.
            pumpFor(200);
        } else if (name == "stop") {
            self->stop();
        }
        return QJsonObject{{"ok", true}};
    }}};
    self = &server;
    ASSERT_TRUE(server.start(0, nullptr, true));
    const QByteArray port = QByteArray::number(server.serverPort());
    RawClient client(server.serverPort());
    const QByteArray body = "{\"code\":\"" + server.connectionCode().toLatin1() + "\"}";
    client.send("POST /api/login HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    ASSERT_TRUE(client.waitResponses(1));
    const qsizetype at = client.received.indexOf("\"token\":\"");
    const QByteArray token = client.received.mid(at + 9, 48);
    auto action = [&](const QByteArray& name) {
        const QByteArray b = "{\"action\":\"" + name + "\"}";
        return "POST /api/action HTTP/1.1\r\nHost: 127.0.0.1:" + port + "\r\nX-Orvane-Token: " + token
            + "\r\nContent-Length: " + QByteArray::number(b.size()) + "\r\n\r\n" + b;
    };
    // All three are in one write, so the last request may already be with the server when the
    // second one stops it.
    client.send(action("crowd") + action("stop") + action("after"));
    EXPECT_TRUE(client.waitClosed(5000));
    EXPECT_FALSE(server.isRunning());
    // The stop aborts every connection: nothing after it is run or answered.
    EXPECT_EQ(actions, (QStringList{"crowd", "stop"}));
    // The login and at most the first action: the abort may discard an answer that is not yet
    // sent.
    EXPECT_LE(client.responses(), 2);
    EXPECT_TRUE(pumpUntil([&] {
        return std::all_of(crowd.begin(), crowd.end(), [](const auto& c) { return c->closed; });
    }, 3000));
}

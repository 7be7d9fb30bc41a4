// The server shared by many clients on loopback: which connection gives its
// slot to a newcomer, the share of slow connections, the round that answers
// one request per connection at a time, and the limit on writing actions.
#include "web_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>

#include <iostream>

#include <gtest/gtest.h>

using zv::app::RemoteServer;
using zv::test::pumpFor;
using zv::test::pumpUntil;
using zv::test::RawClient;
using zv::test::runTool;

namespace {

// A plain server on loopback whose actions take 20 ms of the event loop,
// as a capture with its files does in the program.
struct Sharing : ::testing::Test {
    QStringList actions;
    int polls = 0;
    RemoteServer server{RemoteServer::Callbacks{
        [this] {
            ++polls;
            return QJsonObject{{"lang", "en"}};
        },
        [this](const QString& name) {
            actions << name;
            QThread::msleep(20);
            return QJsonObject{{"ok", true}, {"message", name}};
        }}};

    void SetUp() override
    {
        server.setStateCacheMs(0);
        QString error;
        ASSERT_TRUE(server.start(0, &error, true)) << error.toStdString();
    }
    QByteArray host() const { return "Host: 127.0.0.1:" + QByteArray::number(server.serverPort()) + "\r\n"; }
    QByteArray get(const QByteArray& path, const QByteArray& token = {}) const
    {
        return "GET " + path + " HTTP/1.1\r\n" + host() + (token.isEmpty() ? QByteArray() : "X-Orvane-Token: " + token + "\r\n")
            + "\r\n";
    }
    QByteArray action(const QByteArray& name, const QByteArray& token) const
    {
        const QByteArray body = "{\"action\":\"" + name + "\"}";
        return "POST /api/action HTTP/1.1\r\n" + host() + "X-Orvane-Token: " + token
            + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }
    // Logs in on this connection; the token, or empty.
    QByteArray login(RawClient& client) const
    {
        const QByteArray body = "{\"code\":\"" + server.connectionCode().toLatin1() + "\"}";
        const int before = client.responses();
        client.send("POST /api/login HTTP/1.1\r\n" + host() + "Content-Length: " + QByteArray::number(body.size())
                    + "\r\n\r\n" + body);
        if (!client.waitResponses(before + 1))
            return {};
        const qsizetype at = client.received.lastIndexOf("\"token\":\"");
        return at < 0 ? QByteArray() : client.received.mid(at + 9, 48);
    }
};

} // namespace

TEST_F(Sharing, AFullServerGivesUpIdleConnectionsWithoutATokenFirstAndNeverOneAtWork)
{
    // A phone that polls with its token, a page without one, both waiting
    // between requests; 30 fresh connections that have sent nothing yet.
    RawClient phone(server.serverPort(), "127.0.0.2");
    const QByteArray token = login(phone);
    ASSERT_FALSE(token.isEmpty());
    phone.send(get("/api/state", token));
    ASSERT_TRUE(phone.waitResponses(2));
    RawClient page(server.serverPort(), "127.0.0.3");
    page.send(get("/x"));
    ASSERT_TRUE(page.waitResponses(1));
    std::vector<std::unique_ptr<RawClient>> fresh;
    for (int i = 0; i < 30; ++i)
        fresh.push_back(std::make_unique<RawClient>(server.serverPort(), QStringLiteral("127.0.0.%1").arg(10 + i / 4)));
    ASSERT_TRUE(pumpUntil([&] { return server.clientCount() == 32; }, 3000));

    RawClient first(server.serverPort(), "127.0.0.40");
    EXPECT_TRUE(page.waitClosed());
    EXPECT_FALSE(phone.closed);
    RawClient second(server.serverPort(), "127.0.0.41");
    EXPECT_TRUE(phone.waitClosed());
    // Everyone left is at the start of its connection: the next one is refused.
    RawClient third(server.serverPort(), "127.0.0.42");
    EXPECT_TRUE(third.waitClosed());
    for (RawClient* c : {&first, &second}) {
        c->send(get("/x"));
        EXPECT_TRUE(c->waitResponses(1));
    }
    EXPECT_TRUE(std::none_of(fresh.begin(), fresh.end(), [](const auto& c) { return c->closed; }));
    EXPECT_EQ(server.clientCount(), 32);
}

TEST_F(Sharing, ConnectionsWithoutARequestInTimeHoldOnlyASmallShare)
{
    // Silent and dribbling connections from three addresses, and a browser
    // that finished a request.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 24; ++i) {
        slow.push_back(std::make_unique<RawClient>(server.serverPort(), QStringLiteral("127.0.0.%1").arg(2 + i % 3)));
        if (i % 2)
            slow.back()->send("GET / HTTP/1.1\r\nX-Slow: a");
    }
    RawClient browser(server.serverPort(), "127.0.0.9");
    browser.send(get("/x"));
    ASSERT_TRUE(browser.waitResponses(1));
    ASSERT_EQ(server.clientCount(), 25);
    // After their few seconds at most two of each address stay.
    ASSERT_TRUE(pumpUntil([&] { return server.clientCount() <= 7; }, RemoteServer::slowAfterMs + 3000));
    EXPECT_EQ(server.slowClientCount(), 6);
    EXPECT_TRUE(pumpUntil([&] {
        return std::count_if(slow.begin(), slow.end(), [](const auto& c) { return !c->closed; }) == 6;
    }, 3000));
    EXPECT_FALSE(browser.closed);

    // Their addresses are served last now: a new one from them is refused
    // once the server is full, a newcomer from elsewhere takes a slow one's slot.
    std::vector<std::unique_ptr<RawClient>> filler;
    for (int i = 0; i < 25; ++i)
        filler.push_back(std::make_unique<RawClient>(server.serverPort(), QStringLiteral("127.0.0.%1").arg(20 + i / 5)));
    ASSERT_TRUE(pumpUntil([&] { return server.clientCount() == 32; }, 3000));
    RawClient again(server.serverPort(), "127.0.0.2");
    EXPECT_TRUE(again.waitClosed());
    RawClient newcomer(server.serverPort(), "127.0.0.50");
    newcomer.send(get("/x"));
    EXPECT_TRUE(newcomer.waitResponses(1));
    EXPECT_EQ(server.slowClientCount(), 5);
    EXPECT_FALSE(browser.closed);
}

TEST_F(Sharing, PhonesAreAnsweredWhileSlowAndSilentConnectionsHammerTheServer)
{
    RemoteServer tls{RemoteServer::Callbacks{[] { return QJsonObject{{"lang", "en"}}; }, {}}};
    const auto& certificate = zv::test::testCertificate();
    tls.setCertificate(certificate.certificate, certificate.key);
    ASSERT_TRUE(tls.start(0, nullptr, true));
    int mostSlow = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { mostSlow = std::max(mostSlow, tls.slowClientCount()); });
    watch.start(50);
    const auto result = runTool(zv::test::pythonPath(),
                                {zv::test::scriptPath("web_client.py"), "phones", QString::number(tls.serverPort()),
                                 tls.connectionCode()},
                                90000);
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QJsonObject out = QJsonDocument::fromJson(result.out).object();
    std::cout << result.out.constData() << std::endl;
    const QJsonArray first = out.value("first").toArray();
    ASSERT_EQ(first.size(), 32);
    // Every phone is answered within a second of arriving, the slow and silent
    // connections notwithstanding; they came back thousands of times meanwhile.
    for (int i = 0; i < first.size(); ++i) {
        ASSERT_TRUE(first[i].isDouble()) << "phone " << i << " never answered";
        EXPECT_LT(first[i].toDouble(), 1000.0) << "phone " << i;
    }
    EXPECT_GT(out.value("slowLoris").toInt(), 100);
    EXPECT_GT(out.value("silent").toInt(), 16);
    // Polls at 300 ms over five seconds: nearly all of them answered.
    EXPECT_GT(out.value("polls").toInt(), 32 * 10);
    EXPECT_LE(mostSlow, RemoteServer::maxSlowClients);
}

TEST_F(Sharing, APipelineOfActionsWaitsItsTurnWhileAnotherPhonePolls)
{
    RawClient other(server.serverPort(), "127.0.0.3");
    const QByteArray otherToken = login(other);
    ASSERT_FALSE(otherToken.isEmpty());
    for (const int count : {100, 300}) {
        RawClient pipeliner(server.serverPort(), "127.0.0.2");
        const QByteArray token = login(pipeliner);
        ASSERT_FALSE(token.isEmpty());
        actions.clear();
        QByteArray pipeline;
        for (int i = 0; i < count; ++i)
            pipeline += action("look", token);
        pipeliner.send(pipeline);
        ASSERT_TRUE(pumpUntil([&] { return actions.size() >= 3; }, 5000));
        const int before = other.responses();
        QElapsedTimer waited;
        waited.start();
        other.send(get("/api/state", otherToken));
        ASSERT_TRUE(other.waitResponses(before + 1, 30000));
        const qint64 ms = waited.elapsed();
        const qsizetype done = actions.size();
        std::cout << count << " pipelined actions of 20 ms: the other phone's poll took " << ms << " ms, "
                  << done << " actions had run" << std::endl;
        // All at once would be 2 s or 6 s: the poll comes after a few at most.
        EXPECT_LT(ms, 1000) << count;
        EXPECT_LT(done, count / 2) << count;
        EXPECT_TRUE(other.received.endsWith("{\"lang\":\"en\"}"));
        // The pipeline itself is answered whole and in order.
        ASSERT_TRUE(pipeliner.waitResponses(1 + count, 30000)) << count;
        EXPECT_EQ(actions.size(), count);
        EXPECT_FALSE(pipeliner.closed);
    }
}

TEST_F(Sharing, PipelinedCapturesMakeOnlyAFewAndTheRestAreToldWhenToRetry)
{
    RawClient phone(server.serverPort(), "127.0.0.2");
    const QByteArray token = login(phone);
    ASSERT_FALSE(token.isEmpty());
    QByteArray pipeline;
    for (int i = 0; i < 100; ++i)
        pipeline += action("capture", token);
    QElapsedTimer clock;
    clock.start();
    phone.send(pipeline);
    ASSERT_TRUE(phone.waitResponses(101, 30000));
    const qint64 ms = clock.elapsed();
    const int captures = int(actions.count("capture"));
    std::cout << "100 pipelined captures in " << ms << " ms ran " << captures << " captures" << std::endl;
    // One a second for a token.
    EXPECT_GE(captures, 1);
    EXPECT_LE(captures, 1 + ms / 1000);
    EXPECT_EQ(phone.received.count("HTTP/1.1 429 Too Many Requests\r\n"), 100 - captures);
    EXPECT_EQ(phone.received.count("\r\nRetry-After: 1\r\n"), 100 - captures);
    EXPECT_TRUE(phone.received.contains("{\"message\":\"Too many requests. Try again in 1 second(s).\",\"ok\":false,\"seconds\":1}"));
    EXPECT_FALSE(phone.closed);
}

// The router, the login and the tokens through handleRequest, with peers given
// as text and time moved by hand.
#include "app/webviewer/remote_server.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <map>

#include <gtest/gtest.h>

using zv::app::HttpResponse;
using zv::app::RemoteServer;

namespace {

using Headers = QHash<QByteArray, QByteArray>;

// A body that is not a JSON object gives an empty object, so a missing key shows up as a failed
// expectation and not as a crash.
QJsonObject json(const HttpResponse& r)
{
    return QJsonDocument::fromJson(r.body).object();
}

// Sends the code as a JSON string; tests that need another type write the body by hand.
QByteArray codeBody(const QString& code)
{
    return QJsonDocument(QJsonObject{{"code", code}}).toJson(QJsonDocument::Compact);
}

// A started plain server on loopback with a hand-moved clock.
struct Api : ::testing::Test {
    // The clock, the counter and the list are declared before the server because its callbacks use
    // them: members are destroyed in reverse order, so they outlive it.
    qint64 clock = 1'700'000'000'000;
    int stateCalls = 0;
    QStringList actions;
    // The state callback counts its calls, which shows when an answer was built afresh. The action
    // callback records the name and echoes it as the message, with ok true just for "capture".
    RemoteServer server{RemoteServer::Callbacks{
        [this] {
            ++stateCalls;
            return QJsonObject{{"lang", "en"}, {"measuring", true}};
        },
        [this](const QString& name) {
            actions << name;
            return QJsonObject{{"ok", name == "capture"}, {"message", name}};
        }}};

    void SetUp() override
    {
        // The server reads `clock` through this function, so a change to the member counts from
        // the next request on.
        server.setClock([this] { return clock; });
        QString error;
        // Port 0 lets the system pick a free port; tests must ask serverPort() for the real one,
        // as hostHeaders does.
        ASSERT_TRUE(server.start(0, &error, true)) << error.toStdString();
    }
    Headers hostHeaders() const
    {
        return {{"host", "127.0.0.1:" + QByteArray::number(server.serverPort())}};
    }
    HttpResponse post(const QByteArray& path, const QByteArray& body, const QString& peer = "127.0.0.1",
                      Headers headers = {})
    {
        // Empty headers are replaced by a valid Host. A test that wants to send no Host must
        // therefore pass some other header.
        if (headers.isEmpty())
            headers = hostHeaders();
        return server.handleRequest("POST", path, headers, body, peer, "127.0.0.1");
    }
    HttpResponse loginWith(const QString& code, const QString& peer = "127.0.0.1")
    {
        return post("/api/login", codeBody(code), peer);
    }
    QString wrongCode() const
    {
        // Gives "000000", or "000001" if the real code happens to be "000000", so the result is
        // never the right code.
        return server.connectionCode() == "000000" ? "000001" : "000000";
    }
    // Each call is a full login with a token of its own. It uses EXPECT because ASSERT needs a
    // function that returns void.
    QByteArray login(const QString& peer = "127.0.0.1")
    {
        const HttpResponse r = loginWith(server.connectionCode(), peer);
        EXPECT_EQ(r.status, 200);
        return json(r).value("token").toString().toLatin1();
    }
    HttpResponse poll(const QByteArray& token)
    {
        // No Host header is sent here: reading the state needs just the token, whereas login and
        // actions check the host as well.
        return server.handleRequest("GET", "/api/state", {{"x-orvane-token", token}}, {}, "127.0.0.1", "127.0.0.1");
    }
};

} // namespace

TEST_F(Api, RoutesAndTheirAnswers)
{
    struct Case {
        QByteArray method;
        QByteArray path;
        int status;
        QByteArray body;
    };
    // A known path with the wrong one of GET and POST is 404, other methods are 405 whatever the
    // path, and method names are case-sensitive. The two 401 rows have a valid host but no token.
    const Case cases[] = {
        {"GET", "/nothing", 404, "Not found"},
        {"GET", "/api/login", 404, "Not found"},
        {"GET", "/api/state", 401, "{\"error\":\"code\"}"},
        {"POST", "/api/action", 401, "{\"error\":\"code\"}"},
        {"POST", "/elsewhere", 404, "Not found"},
        {"DELETE", "/", 405, "Method not allowed"},
        {"HEAD", "/api/state", 405, "Method not allowed"},
        {"get", "/api/state", 405, "Method not allowed"},
    };
    for (const Case& c : cases) {
        const HttpResponse r = server.handleRequest(c.method, c.path, hostHeaders(), {}, "127.0.0.1", "127.0.0.1");
        EXPECT_EQ(r.status, c.status) << c.method.constData() << ' ' << c.path.constData();
        EXPECT_EQ(r.body, c.body) << c.method.constData() << ' ' << c.path.constData();
    }
    // The page's files come from the embedded resources; both names give the same.
    const HttpResponse index = server.handleRequest("GET", "/", {}, {}, "127.0.0.1", "127.0.0.1");
    const HttpResponse named = server.handleRequest("GET", "/index.html", {}, {}, "127.0.0.1", "127.0.0.1");
    // The two answers are compared with each other, so the test does not depend on the page's
    // content.
    EXPECT_EQ(index.status, named.status);
    EXPECT_EQ(index.body, named.body);
}

TEST_F(Api, LoginGivesATokenThatPollsAndActs)
{
    // The spy must exist before the login, since the login itself emits the signal.
    QSignalSpy changed(&server, &RemoteServer::changed);
    const QByteArray token = login();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(token.size(), 48);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{48}$").match(QString::fromLatin1(token)).hasMatch());
    EXPECT_NE(login(), token);  // every login its own token

    const HttpResponse state = poll(token);
    EXPECT_EQ(state.status, 200);
    EXPECT_EQ(state.contentType, "application/json; charset=utf-8");
    EXPECT_EQ(state.body, "{\"lang\":\"en\",\"measuring\":true}");
    // Tokens are compared with case, so the same digits in capitals are refused, as is an empty
    // token.
    EXPECT_EQ(poll(token.toUpper()).status, 401);
    EXPECT_EQ(server.handleRequest("GET", "/api/state", {{"x-orvane-token", ""}}, {}, "127.0.0.1", "127.0.0.1").status, 401);

    Headers headers = hostHeaders();
    headers.insert("x-orvane-token", token);
    // The server does not judge the name: it passes "fly" on and answers 200, and the callback's
    // own "ok" says whether anything was done.
    const HttpResponse unknown = post("/api/action", "{\"action\":\"fly\"}", "127.0.0.1", headers);
    EXPECT_EQ(unknown.status, 200);
    EXPECT_EQ(json(unknown).value("message").toString(), "fly");
    // Malformed bodies count as an empty object: an empty action name.
    for (const QByteArray& body : {QByteArray("[1]"), QByteArray("{"), QByteArray(), QByteArray("{\"action\":5}")})
        EXPECT_EQ(post("/api/action", body, "127.0.0.1", headers).status, 200);
    // One entry for "fly" and one empty name for each of the four bad bodies: they reach the
    // callback too and are not dropped.
    EXPECT_EQ(actions, (QStringList{"fly", "", "", "", ""}));
}

// The clock stands still, so all twenty polls fall into one moment and share one built state. The
// action throws that state away: the next poll builds a second one although no time has passed.
TEST_F(Api, StateIsBuiltOnceForPollsCloseTogetherAndAfreshAfterAnAction)
{
    const QByteArray token = login();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(poll(token).status, 200);
    EXPECT_EQ(stateCalls, 1);
    Headers headers = hostHeaders();
    headers.insert("x-orvane-token", token);
    post("/api/action", "{\"action\":\"capture\"}", "127.0.0.1", headers);
    poll(token);
    EXPECT_EQ(stateCalls, 2);
}

// Uses a second server with neither callback set, on its own port, next to the fixture's. Login
// still works; an action gets 400 and the state is an empty object.
TEST_F(Api, WithoutAnActionFunctionAnActionIsRefused)
{
    RemoteServer bare{RemoteServer::Callbacks{}};
    ASSERT_TRUE(bare.start(0, nullptr, true));
    const Headers host{{"host", "localhost:" + QByteArray::number(bare.serverPort())}};
    const HttpResponse in = bare.handleRequest("POST", "/api/login", host, codeBody(bare.connectionCode()), "127.0.0.1", "127.0.0.1");
    ASSERT_EQ(in.status, 200);
    Headers withToken = host;
    withToken.insert("x-orvane-token", json(in).value("token").toString().toLatin1());
    const HttpResponse act = bare.handleRequest("POST", "/api/action", withToken, "{\"action\":\"capture\"}", "127.0.0.1", "127.0.0.1");
    EXPECT_EQ(act.status, 400);
    EXPECT_EQ(act.body, "{\"ok\":false}");
    EXPECT_EQ(bare.handleRequest("GET", "/api/state", withToken, {}, "127.0.0.1", "127.0.0.1").body, "{}");
}

// White space around the code is ignored, but an extra digit is not. The three refusals follow a
// successful login and stay below the five that would lock the address, so each answers 403 and
// not 429.
TEST_F(Api, CodesAreCheckedAsTextTrimmed)
{
    const QString code = server.connectionCode();
    ASSERT_EQ(code.size(), 6);
    EXPECT_EQ(loginWith("  " + code + "\n").status, 200);
    // Without quotes the code is a number, or not valid JSON at all if it starts with a zero, such
    // as 012345. Both are refused.
    EXPECT_EQ(post("/api/login", "{\"code\":" + code.toLatin1() + "}").status, 403);  // a number, not text
    EXPECT_EQ(post("/api/login", "not json").status, 403);
    EXPECT_EQ(loginWith(code + "0").status, 403);
}

TEST_F(Api, FiveWrongCodesLockOneAddressForFiveMinutes)
{
    // Four failures followed by a success must leave nothing behind; otherwise the first wrong
    // code of the next loop would already lock the address.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loginWith(wrongCode()).status, 403);
    EXPECT_EQ(loginWith(server.connectionCode()).status, 200);  // resets the count
    // The fifth wrong code sets the lock but is itself answered with 403; 429 starts with the next
    // request.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(loginWith(wrongCode()).status, 403) << i;  // the fifth too
    const qint64 lockStart = clock;

    struct Step {
        qint64 after;
        int seconds;
    };
    // The seconds are the whole seconds left plus one: 299999 ms left gives 299 + 1 = 300, 1000 ms
    // gives 2, and 999 ms or 1 ms gives 1. A client that waits that long never comes back too
    // early.
    for (const Step s : {Step{1, 300}, Step{300000 - 1000, 2}, Step{300000 - 999, 1}, Step{300000 - 1, 1}}) {
        clock = lockStart + s.after;
        // The code is right, so a 429 shows that the lock is checked first.
        const HttpResponse r = loginWith(server.connectionCode());
        EXPECT_EQ(r.status, 429);
        EXPECT_EQ(json(r).value("error").toString(), "locked");
        EXPECT_EQ(json(r).value("seconds").toInt(), s.seconds) << s.after;
    }
    // Another address is free; the same IPv6 /64 shares one record.
    EXPECT_EQ(loginWith(server.connectionCode(), "192.168.1.9").status, 200);
    // The lock ends at exactly 300000 ms, and the tries made during it have not extended it.
    clock = lockStart + 300000;
    EXPECT_EQ(loginWith(server.connectionCode()).status, 200);

    // Five addresses with one failure each add up because their first four groups are equal;
    // fd00:1:2:4 differs in the fourth and stays free. With 4 + 5 + 5 = 14 wrong codes the test
    // keeps below the twenty that lock everyone.
    for (int i = 0; i < 5; ++i)
        loginWith(wrongCode(), QStringLiteral("fd00:1:2:3::%1").arg(i + 1));
    EXPECT_EQ(loginWith(server.connectionCode(), "fd00:1:2:3:abcd::1").status, 429);
    EXPECT_EQ(loginWith(server.connectionCode(), "fd00:1:2:4::1").status, 200);
}

TEST_F(Api, TwentyWrongCodesInTenMinutesLockEveryLoginButTokensKeepWorking)
{
    // Taken before the lock, to show later that existing tokens still work while logins are
    // refused.
    const QByteArray token = login("10.0.0.200");
    // Each wrong code comes from its own address, so no single address reaches five and the later
    // 429 can come just from the shared limit.
    for (int i = 0; i < 20; ++i) {
        clock += 1000;
        EXPECT_EQ(loginWith(wrongCode(), QStringLiteral("10.0.1.%1").arg(i)).status, 403) << i;
    }
    // The clock moves before each try, so the twenty failures span 19 seconds, not 20.
    const qint64 firstFailure = clock - 19000;
    const HttpResponse locked = loginWith(server.connectionCode(), "10.0.2.1");
    EXPECT_EQ(locked.status, 429);
    // 600000 - 19000 = 581000 ms are left, which gives 581 + 1 = 582 seconds.
    EXPECT_EQ(json(locked).value("seconds").toInt(), int((firstFailure + 600000 - clock) / 1000 + 1));
    EXPECT_EQ(poll(token).status, 200);
    // Once the first wrong code is ten minutes old there is room for one login.
    clock = firstFailure + 600000;
    // The oldest failure has now left the window, so 19 count and a login is let through.
    EXPECT_EQ(loginWith(server.connectionCode(), "10.0.2.1").status, 200);
}

TEST_F(Api, LoginRecordsStayBoundedAndKeepRunningLocks)
{
    // Makes 1500 different addresses. The clock jumps past ten minutes before every 19th try, so a
    // window never holds more than 19 failures and the shared limit of twenty is not reached.
    for (int i = 0; i < 1500; ++i) {
        if (i % 19 == 0)
            clock += 600001;  // inside the global budget, so each wrong code makes a record
        ASSERT_EQ(loginWith(wrongCode(), QStringLiteral("10.%1.%2.1").arg(i / 250).arg(i % 250)).status, 403) << i;
    }
    EXPECT_LE(server.loginRecordCount(), RemoteServer::maxLoginRecords);
    // The lower bound shows that making room does not throw away nearly all records.
    EXPECT_GT(server.loginRecordCount(), 1000);
    // A running lock survives a flood of new records.
    clock += 600001;
    // Locks one address with five failures; the 14 after it bring the total to 19. That is one
    // short of the shared limit, so the final 429 must come from the address's own lock.
    for (int i = 0; i < 5; ++i)
        loginWith(wrongCode(), "10.8.8.8");
    for (int i = 0; i < 14; ++i)
        loginWith(wrongCode(), QStringLiteral("10.7.7.%1").arg(i));
    EXPECT_LE(server.loginRecordCount(), RemoteServer::maxLoginRecords);
    EXPECT_EQ(loginWith(server.connectionCode(), "10.8.8.8").status, 429);
}

TEST_F(Api, TokensExpireAfterAnIdleHourOrTwelveHoursAndAtMost64Live)
{
    const qint64 start = clock;
    const QByteArray kept = login();
    const QByteArray idle = login();
    // The poll after 59 minutes restarts the idle time of `kept`. One minute later `idle` has gone
    // a full hour unused and is refused.
    clock += 59 * 60 * 1000;
    EXPECT_EQ(poll(kept).status, 200);
    clock += 60 * 1000;
    EXPECT_EQ(poll(idle).status, 401);  // an hour without use
    EXPECT_EQ(poll(kept).status, 200);
    // Steps of 59 minutes keep the token from going idle. They add 649 minutes to the first 60, so
    // the token is 11 hours 49 minutes old, still inside its life.
    for (int i = 0; i < 11; ++i) {
        clock += 59 * 60 * 1000;
        ASSERT_EQ(poll(kept).status, 200) << i;
    }
    clock = start + RemoteServer::tokenLifeMs - 1;
    EXPECT_EQ(poll(kept).status, 200);
    clock += 1;
    EXPECT_EQ(poll(kept).status, 401);  // twelve hours after login, however busy

    QList<QByteArray> tokens;
    for (int i = 0; i < 64; ++i) {
        // Moving the clock before each login gives each token its own time of last use, so it is
        // clear which one is the oldest.
        clock += 10;
        tokens << login();
    }
    clock += 10;
    ASSERT_EQ(poll(tokens[0]).status, 200);  // the first is now the most recently used
    clock += 10;
    const QByteArray newest = login();  // the 65th drops the least recently used: tokens[1]
    EXPECT_EQ(server.tokenCount(), 64);
    EXPECT_EQ(poll(tokens[1]).status, 401);
    EXPECT_EQ(poll(tokens[0]).status, 200);
    EXPECT_EQ(poll(newest).status, 200);
}

// A login counts as contact just as a poll does. The browser is still counted after 4999 ms and
// gone at exactly 5000.
TEST_F(Api, BrowserCountFollowsRecentPolls)
{
    const QByteArray token = login();
    EXPECT_EQ(server.browserCount(), 1);
    clock += 4999;
    EXPECT_EQ(server.browserCount(), 1);
    clock += 1;
    EXPECT_EQ(server.browserCount(), 0);
    poll(token);
    EXPECT_EQ(server.browserCount(), 1);
}

TEST_F(Api, LoginAndActionNeedOurHostAndOrigin)
{
    const QByteArray port = QByteArray::number(server.serverPort());
    struct Case {
        QByteArray host;
        QByteArray origin;  // empty: not sent
        int status;
    };
    // The host may be in any case but must carry the server's port. An origin may be missing; if
    // it is sent, its scheme, host and port must all fit, and the text "null" does not.
    const Case cases[] = {
        {"127.0.0.1:" + port, "", 200},
        {"localhost:" + port, "", 200},
        {"LOCALHOST:" + port, "http://localhost:" + port, 200},
        {"127.0.0.1:" + port, "http://127.0.0.1:" + port, 200},
        {"127.0.0.1:" + port, "https://127.0.0.1:" + port, 403},  // plain server: scheme http
        {"127.0.0.1:" + port, "http://evil.example", 403},
        {"127.0.0.1:" + port, "null", 403},
        {"evil.example:" + port, "", 403},
        {"127.0.0.1", "", 403},
        {"127.0.0.1:1", "", 403},
        {"", "", 403},
    };
    for (const Case& c : cases) {
        // The harmless header keeps the map from being empty; without it, post would fill in a
        // valid Host and the row with no host would pass.
        Headers headers{{"accept", "*/*"}};
        if (!c.host.isEmpty())
            headers.insert("host", c.host);
        if (!c.origin.isEmpty())
            headers.insert("origin", c.origin);
        const HttpResponse r = post("/api/login", codeBody(server.connectionCode()), "127.0.0.1", headers);
        EXPECT_EQ(r.status, c.status) << c.host.constData() << " / " << c.origin.constData();
        // This login goes through the helper's valid host, so the token is good and the action's
        // status depends on the host and origin alone.
        headers.insert("x-orvane-token", login());
        // The clock does not move, and at most four captures a second are allowed for all tokens
        // together. The table has exactly four accepted rows; a fifth would get 429 unless the
        // clock is advanced.
        EXPECT_EQ(post("/api/action", "{\"action\":\"capture\"}", "127.0.0.1", headers).status, c.status)
            << c.host.constData() << " / " << c.origin.constData();
    }
    // A foreign host costs no guess.
    EXPECT_EQ(server.loginRecordCount(), 1);
}

TEST_F(Api, RestartForgetsTokensAndCode)
{
    const QByteArray token = login();
    const QString oldCode = server.connectionCode();
    server.stop();
    EXPECT_TRUE(server.connectionCode().isEmpty());
    ASSERT_TRUE(server.start(0, nullptr, true));
    EXPECT_EQ(poll(token).status, 401);
    // The new code is drawn independently and can happen to equal the old one, in which case the
    // old code would rightly work.
    if (server.connectionCode() != oldCode) {
        EXPECT_EQ(loginWith(oldCode).status, 403);
    }
}

// Two clocks run here: the recount fires in real time while wait() runs the event loop, but the
// age of a poll is measured with the hand-moved clock. So the test waits for the signal and moves
// `clock` to make the browser leave.
TEST_F(Api, TheOnceASecondRecountAnnouncesBrowsersComingAndGoing)
{
    QSignalSpy changed(&server, &RemoteServer::changed);
    const QByteArray token = login();
    ASSERT_EQ(changed.count(), 1);  // the login itself
    ASSERT_TRUE(changed.wait(1500));  // the recount: one browser now
    EXPECT_EQ(server.browserCount(), 1);
    clock += RemoteServer::browserWindowMs;
    ASSERT_TRUE(changed.wait(1500));  // gone again
    EXPECT_EQ(server.browserCount(), 0);
    // 1200 ms is longer than the one-second recount, so at least one recount passes in silence.
    EXPECT_FALSE(changed.wait(1200));  // nothing new, nothing announced
    poll(token);
    EXPECT_TRUE(changed.wait(1500));
}

TEST_F(Api, WritingActionsAreLimitedPerTokenAndForAllTogether)
{
    std::map<char, QByteArray> tokens;
    for (const char who : {'A', 'B', 'C', 'D', 'E'})
        tokens[who] = login();
    struct Step {
        qint64 advanceMs;
        char who;
        const char* action;
        int status;
        int seconds;  // Retry-After and "seconds" of a 429
    };
    // The rows build on each other, as the clock adds up. At 1000 ms A, B, C and D have each
    // captured, which uses up the four for everyone, so E is refused then and at 1500. At 2000
    // those four are a full second old and E gets through. Refused tries do not count against the
    // limit.
    const Step steps[] = {
        {0, 'A', "capture", 200, 0},
        {0, 'A', "capture", 429, 1},
        {0, 'A', "logStart", 200, 0},   // each action has its own limit
        {999, 'A', "capture", 429, 1},  // 1 ms left counts as a second
        {1, 'A', "capture", 200, 0},
        {0, 'A', "fly", 200, 0},        // names that do nothing are not limited
        {0, 'A', "fly", 200, 0},
        {0, 'B', "capture", 200, 0},    // other tokens have their own...
        {0, 'C', "capture", 200, 0},
        {0, 'D', "capture", 200, 0},
        {0, 'E', "capture", 429, 1},    // ...but four a second is all for everyone
        {0, 'E', "timerStop", 200, 0},  // of this action
        {500, 'E', "capture", 429, 1},
        {500, 'E', "capture", 200, 0},
    };
    QStringList expected;
    for (const Step& s : steps) {
        clock += s.advanceMs;
        Headers headers = hostHeaders();
        headers.insert("x-orvane-token", tokens[s.who]);
        const HttpResponse r = post("/api/action", QByteArray("{\"action\":\"") + s.action + "\"}", "127.0.0.1", headers);
        const std::string where = std::string(1, s.who) + " " + s.action + " at +" + std::to_string(s.advanceMs);
        EXPECT_EQ(r.status, s.status) << where;
        // Accepted rows expect 0 here, meaning that no waiting time is given.
        EXPECT_EQ(r.retryAfter, s.seconds) << where;
        if (s.status == 429) {
            EXPECT_EQ(json(r).value("seconds").toInt(), s.seconds) << where;
            // The default of true makes a missing "ok" fail too, so the refusal must say false
            // outright.
            EXPECT_FALSE(json(r).value("ok").toBool(true)) << where;
            EXPECT_FALSE(json(r).value("message").toString().isEmpty()) << where;
        } else {
            expected << s.action;
        }
    }
    // Refused actions never reach the program.
    EXPECT_EQ(actions, expected);
}

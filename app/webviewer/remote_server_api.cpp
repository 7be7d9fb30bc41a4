// What the server answers: routes, the connection code, tokens and the lockout.
#include "app/webviewer/remote_peer.h"
#include "app/webviewer/remote_server.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace zv::app {

namespace {

// Every position is compared before deciding: the time taken tells nothing of
// where the first difference lies.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // The sizes settle it first, since the loop indexes both arrays by the size of the first; only
    // a difference in length ends the comparison early.
    if (a.size() != b.size())
        return false;
    // Each XOR leaves the bits in which two bytes differ and the OR keeps them, so one mismatch
    // anywhere makes the final value nonzero.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Malformed JSON and a top-level array both become an empty object, so callers see a missing field
// instead of a parse error.
QJsonObject bodyObject(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? document.object() : QJsonObject();
}

// A value of another type counts as missing: {"code": 123456} yields an empty string, and login()
// then counts a wrong code.
QString stringField(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? value.toString() : QString();
}

// Whole seconds until `untilMs`, rounded up as the page counts them.
int secondsLeft(qint64 untilMs, qint64 now)
{
    // Both callers pass a time still ahead, so the result is at least 1: with 400 ms left, 400 /
    // 1000 + 1 gives 1.
    return int((untilMs - now) / 1000 + 1);
}

} // namespace

// Moves tokens, locks and action limits, but not the age of the shared state body, which runs on a
// QElapsedTimer.
void RemoteServer::setClock(std::function<qint64()> newClock)
{
    clock = std::move(newClock);
}

qint64 RemoteServer::now() const
{
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}

void RemoteServer::pruneTokens(qint64 at)
{
    // A phone locked through a set change keeps its login for an hour.
    for (auto it = tokens.begin(); it != tokens.end();) {
        // Use postpones only the first limit: a token polled without a break still ends 12 hours
        // after its login.
        if (at - it->lastUseMs >= tokenIdleMs || at - it->createdMs >= tokenLifeMs)
            it = tokens.erase(it);
        else
            ++it;
    }
}

// Not a pure check: a valid token's idle hour starts again here, which also keeps it in
// browserCount().
bool RemoteServer::isAuthorized(const QHash<QByteArray, QByteArray>& headers)
{
    const QByteArray token = headers.value("x-orvane-token");
    if (token.isEmpty())
        return false;
    const qint64 at = now();
    // Expired tokens must go before the lookup; otherwise one idle for over an hour would be found
    // and renewed.
    pruneTokens(at);
    auto it = tokens.find(token);
    if (it == tokens.end())
        return false;
    it->lastUseMs = at;
    return true;
}

int RemoteServer::browserCount() const
{
    const qint64 at = now();
    int count = 0;
    // Browsers are counted by tokens used in the last 5 seconds, not by connections; a new login
    // counts at once because its token starts with a fresh use time.
    for (const TokenRecord& record : tokens)
        count += at - record.lastUseMs < browserWindowMs ? 1 : 0;
    return count;
}

void RemoteServer::recountBrowsers()
{
    // Signals only when the count differs from the last one seen here, so steady polling does not
    // refresh listeners each time.
    pruneTokens(now());
    const int count = browserCount();
    if (count != lastBrowserCount) {
        lastBrowserCount = count;
        emit changed();
    }
}

bool RemoteServer::hostAllowed(const QHash<QByteArray, QByteArray>& headers, const QString& localAddress) const
{
    // A page of another site (DNS rebinding, a form posted from elsewhere)
    // names another host or origin; only ours may log in or act.
    const QString host = QString::fromLatin1(headers.value("host")).toLower();
    if (host.isEmpty())
        return false;
    const QString portText = QLatin1Char(':') + QString::number(port);
    QStringList names{localAddress.toLower()};
    // An IPv6 address comes in brackets, as a Host header writes it; QHostAddress needs it bare,
    // so "[::1]" becomes "::1" here while the name list keeps the brackets.
    const QHostAddress local(localAddress.startsWith(QLatin1Char('['))
                                 ? localAddress.mid(1, localAddress.size() - 2) : localAddress);
    // "localhost" is accepted only when the connection itself arrived on a loopback address.
    if (local.isLoopback())
        names << QStringLiteral("localhost");
    names += certificateHosts;
    // Browsers leave the scheme's default port out of Host, so on 443 with TLS or 80 without it
    // the bare name must match too.
    const bool defaultPort = port == (useTls ? 443 : 80);
    bool matched = false;
    for (const QString& name : std::as_const(names)) {
        if (host == name + portText || (defaultPort && host == name))
            matched = true;
    }
    if (!matched)
        return false;
    const auto origin = headers.constFind("origin");
    if (origin == headers.cend())
        return true;
    const QString scheme = useTls ? QStringLiteral("https://") : QStringLiteral("http://");
    return QString::fromLatin1(*origin).toLower() == scheme + host;
}

RemoteServer::LoginRecord& RemoteServer::loginRecord(const QString& key, qint64 at)
{
    auto it = logins.find(key);
    if (it != logins.end())
        return *it;
    if (logins.size() >= maxLoginRecords) {
        // Records that hold nothing go first, then unlocked partial counts;
        // running locks are never dropped.
        for (auto r = logins.begin(); r != logins.end();)
            r = (r->failures == 0 && r->lockedUntilMs <= at) ? logins.erase(r) : std::next(r);
        // This second pass runs only while the table is still full and stops once one place is
        // free; the victim follows hash order, not age.
        for (auto r = logins.begin(); logins.size() >= maxLoginRecords && r != logins.end();)
            r = r->lockedUntilMs <= at ? logins.erase(r) : std::next(r);
    }
    // The reference points into the hash, so a caller must not add or remove records while holding
    // it.
    return *logins.insert(key, LoginRecord{});
}

HttpResponse RemoteServer::login(const QByteArray& body, const QString& peerAddress)
{
    const qint64 at = now();
    // Times are appended in order, so the oldest is in front and its expiry is when the budget
    // next has room.
    while (!recentFailures.empty() && at - recentFailures.front() >= globalFailureWindowMs)
        recentFailures.pop_front();
    // The budget for all peers together: many addresses guess no faster than one.
    if (int(recentFailures.size()) >= globalFailureBudget) {
        return jsonResponse(429, {{QStringLiteral("error"), QStringLiteral("locked")},
                                  {QStringLiteral("seconds"), secondsLeft(recentFailures.front() + globalFailureWindowMs, at)}});
    }
    LoginRecord& record = loginRecord(peerKey(QHostAddress(peerAddress)), at);
    // Attempts during a lock return before the code is compared: even the right code gets 429, and
    // nothing is added to the failure counts.
    if (at < record.lockedUntilMs) {
        return jsonResponse(429, {{QStringLiteral("error"), QStringLiteral("locked")},
                                  {QStringLiteral("seconds"), secondsLeft(record.lockedUntilMs, at)}});
    }
    const QByteArray sent = stringField(bodyObject(body), "code").trimmed().toUtf8();
    // Without the check for an empty code, a request lacking the field would match while no code
    // is set.
    const bool right = !code.isEmpty() && sameBytes(sent, code.toUtf8());
    if (!right) {
        recentFailures.push_back(at);
        // The fifth wrong code still gets 403; the next attempt gets 429. Resetting the count
        // gives the address five new tries after the 300 seconds.
        if (++record.failures >= lockAfterFailures) {
            record.failures = 0;
            record.lockedUntilMs = at + lockMs;
        }
        return jsonResponse(403, {{QStringLiteral("error"), QStringLiteral("code")}});
    }
    record.failures = 0;
    record.lockedUntilMs = 0;
    pruneTokens(at);
    // Makes room before the insert, so at most 64 tokens exist; the one unused longest is logged
    // out.
    while (tokens.size() >= maxTokens) {
        auto oldest = tokens.begin();
        for (auto t = tokens.begin(); t != tokens.end(); ++t) {
            if (t->lastUseMs < oldest->lastUseMs)
                oldest = t;
        }
        tokens.erase(oldest);
    }
    // 24 bytes fill six 32-bit words and become 48 hex characters; tokenBytes must stay a multiple
    // of 4. The system generator is used because the token alone grants access.
    quint32 words[tokenBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray token = QByteArray(reinterpret_cast<const char*>(words), tokenBytes).toHex();
    tokens.insert(token, TokenRecord{at, at, {}});
    emit changed();
    return jsonResponse(200, {{QStringLiteral("token"), QString::fromLatin1(token)}});
}

// Captures, logs and timers write files or start work: a phone that sends
// them in a loop must not fill the disk or hold the program.
bool RemoteServer::actionAllowed(const QString& name, const QByteArray& token, HttpResponse* refused)
{
    static const QStringList limited{QStringLiteral("capture"), QStringLiteral("logStart"), QStringLiteral("logStop"),
                                     QStringLiteral("timerStart"), QStringLiteral("timerStop")};
    if (!limited.contains(name))
        return true;
    const qint64 at = now();
    // Only the five limited names get here, so names made up by a client cannot grow this hash.
    std::deque<qint64>& recent = recentActions[name];
    // Times after now (the clock was set back) count as over.
    while (!recent.empty() && (at - recent.front() >= actionIntervalMs || recent.back() > at))
        recent.pop_front();
    auto record = tokens.find(token);
    qint64 allowedAt = at;
    if (record != tokens.end()) {
        if (const auto last = record->lastActionMs.constFind(name); last != record->lastActionMs.cend() && *last <= at)
            allowedAt = qMax(allowedAt, *last + actionIntervalMs);
    }
    // With four runs at 0, 100, 200 and 300 ms, a fifth at 400 must wait until the oldest leaves
    // at 1000; the 600 ms round up to 1 second.
    if (int(recent.size()) >= maxActionsPerInterval)
        allowedAt = qMax(allowedAt, recent.front() + actionIntervalMs);
    if (allowedAt > at) {
        const int seconds = int((allowedAt - at + 999) / 1000);
        *refused = jsonResponse(429, {{QStringLiteral("ok"), false},
                                      {QStringLiteral("seconds"), seconds},
                                      {QStringLiteral("message"),
                                       tr("Too many requests. Try again in %n second(s).", nullptr, seconds)}});
        refused->retryAfter = seconds;
        return false;
    }
    // Only permitted runs are recorded, so refused retries do not prolong the wait.
    recent.push_back(at);
    if (record != tokens.end())
        record->lastActionMs.insert(name, at);
    return true;
}

HttpResponse RemoteServer::handleRequest(const QByteArray& method, const QByteArray& path,
                                         const QHash<QByteArray, QByteArray>& headers, const QByteArray& body,
                                         const QString& peerAddress, const QString& localAddress)
{
    static const QJsonObject unauthorized{{QStringLiteral("error"), QStringLiteral("code")}};
    static const QJsonObject forbidden{{QStringLiteral("error"), QStringLiteral("origin")}};
    if (method == "GET") {
        if (path == "/" || path == "/index.html")
            return resourceResponse(":/web/index.html", "text/html; charset=utf-8");
        if (path == "/app.js")
            return resourceResponse(":/web/app.js", "text/javascript; charset=utf-8");
        if (path == "/app.css")
            return resourceResponse(":/web/app.css", "text/css; charset=utf-8");
        if (path == "/icon.png")
            return resourceResponse(":/assets/icon/orvane_64.png", "image/png");
        if (path == "/api/state") {
            if (!isAuthorized(headers))
                return jsonResponse(401, unauthorized);
            // A body given as such is the giver's to share between polls.
            if (callbacks.stateBody)
                return {200, "application/json; charset=utf-8", callbacks.stateBody(), {}};
            // One body serves every poll for a while: 32 phones cost one build.
            if (stateBody.isNull() || !stateAge.isValid() || stateAge.elapsed() >= stateCacheMs) {
                // With stateCacheMs at 0 the age is never below the limit, so every poll builds
                // its own body.
                const QJsonObject state = callbacks.state ? callbacks.state() : QJsonObject();
                stateBody = QJsonDocument(state).toJson(QJsonDocument::Compact);
                stateAge.start();
            }
            return {200, "application/json; charset=utf-8", stateBody, {}};
        }
        return {404, "text/plain", "Not found", {}};
    }
    if (method == "POST") {
        if (path == "/api/login") {
            if (!hostAllowed(headers, localAddress))
                return jsonResponse(403, forbidden);
            return login(body, peerAddress);
        }
        if (path == "/api/action") {
            if (!hostAllowed(headers, localAddress))
                return jsonResponse(403, forbidden);
            if (!isAuthorized(headers))
                return jsonResponse(401, unauthorized);
            if (!callbacks.action)
                return jsonResponse(400, {{QStringLiteral("ok"), false}});
            // An unreadable body gives an empty name, which is not limited and reaches the
            // callback, so the callback must handle unknown names.
            const QString name = stringField(bodyObject(body), "action");
            HttpResponse refused;
            // The run is charged before the callback starts, whatever its reply says.
            if (!actionAllowed(name, headers.value("x-orvane-token"), &refused))
                return refused;
            const QJsonObject reply = callbacks.action(name);
            // clear() leaves a null array, which the state route takes as a reason to rebuild even
            // within the cache time.
            stateBody.clear();  // the next poll shows what the action changed
            return jsonResponse(200, reply);
        }
        return {404, "text/plain", "Not found", {}};
    }
    return {405, "text/plain", "Method not allowed", {}};
}

} // namespace zv::app

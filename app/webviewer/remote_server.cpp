#include "app/webviewer/remote_server.h"

#include "app/webviewer/remote_peer.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslCipher>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>

namespace zv::app {

// The listening socket: makes TLS or plain sockets for accepted descriptors.
class Listener : public QTcpServer {
public:
    Listener(bool tls, QObject* parent)
        : QTcpServer(parent)
        , tls(tls)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        QTcpSocket* socket = tls ? new QSslSocket(this) : new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
            delete socket;
            return;
        }
        addPendingConnection(socket);
    }

private:
    bool tls = false;
};

namespace {

// Bytes a client may hold: the longest head, its separator and the longest body.
constexpr qint64 bufferCap = RemoteServer::maxHeadBytes + 4 + RemoteServer::maxBodyBytes;

const QRegularExpression& safePathPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^/[A-Za-z0-9._/-]{0,100}$"));
    return pattern;
}

const QRegularExpression& safeHostPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9.:\\[\\]-]{1,255}$"));
    return pattern;
}

// No "\r\n\r\n" yet: may the buffer still become a head of at most maxHeadBytes?
bool headCanStillEnd(const QByteArray& buffer)
{
    const qsizetype size = buffer.size();
    if (size <= RemoteServer::maxHeadBytes)
        return true;
    static const QByteArray separator("\r\n\r\n");
    for (qsizetype start = qMax<qsizetype>(0, size - 3); start <= RemoteServer::maxHeadBytes; ++start) {
        if (separator.startsWith(QByteArrayView(buffer).sliced(start)))
            return true;
    }
    return false;
}

// A decimal Content-Length of at most maxBodyBytes; false for anything else.
bool parseBodyLength(const QByteArray& text, int* length)
{
    if (text.isEmpty() || text.size() > 9)
        return false;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > RemoteServer::maxBodyBytes)
        return false;
    *length = value;
    return true;
}

// TLS 1.3 (all of its suites are AEAD with ephemeral keys) and, for TLS 1.2,
// ECDHE with AES-GCM or ChaCha20: no static RSA key exchange, which gives up
// every recorded session with the key, no CBC with SHA-1, no pre-shared keys.
QList<QSslCipher> servedCiphers()
{
    QList<QSslCipher> out;
    const QList<QSslCipher> supported = QSslConfiguration::supportedCiphers();
    for (const QSslCipher& cipher : supported) {
        const QString name = cipher.name();
        const bool tls13 = cipher.protocol() == QSsl::TlsV1_3;
        const bool ecdheAead = cipher.protocol() == QSsl::TlsV1_2 && name.startsWith(QLatin1String("ECDHE-"))
            && !name.contains(QLatin1String("PSK"))
            && (name.contains(QLatin1String("-GCM-")) || name.contains(QLatin1String("CHACHA20-POLY1305")));
        if (tls13 || ecdheAead)
            out << cipher;
    }
    return out;
}

qint64 pendingBytes(QTcpSocket* socket)
{
    qint64 pending = socket->bytesToWrite();
    if (auto* ssl = qobject_cast<QSslSocket*>(socket))
        pending += ssl->encryptedBytesToWrite();
    return pending;
}

} // namespace

HttpParse takeHttpRequest(QByteArray* buffer, HttpRequest* request)
{
    const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
    if (headEnd < 0)
        return headCanStillEnd(*buffer) ? HttpParse::NeedMore : HttpParse::TooLarge;
    // The head itself is limited, also when its end came in the same read.
    if (headEnd > RemoteServer::maxHeadBytes)
        return HttpParse::TooLarge;
    const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
    const QList<QByteArray> words = lines.first().trimmed().split(' ');
    if (words.size() < 3)
        return HttpParse::Bad;
    QHash<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // "Host : x" or a folded " Content-Length: 5" is read differently by
        // other parsers (a proxy, the browser): refused rather than guessed.
        const QByteArray name = line.left(colon);
        if (std::any_of(name.cbegin(), name.cend(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; }))
            return HttpParse::Bad;
        const QByteArray key = name.toLower();
        // Which of two Hosts, Origins or lengths counts is a guess another reader may make otherwise.
        if ((key == "host" || key == "origin" || key == "content-length") && headers.contains(key))
            return HttpParse::Bad;
        headers.insert(key, line.mid(colon + 1).trimmed());
    }
    // The version ends the line, also after a target with a space in it.
    if (words.last() != "HTTP/1.1" && words.last() != "HTTP/1.0")
        return HttpParse::VersionUnsupported;
    // Bodies are framed by Content-Length only; a chunked body would be read as requests.
    if (headers.contains("transfer-encoding"))
        return HttpParse::NotImplemented;
    int bodyLength = 0;
    const auto lengthHeader = headers.constFind("content-length");
    if (lengthHeader != headers.cend() && !parseBodyLength(*lengthHeader, &bodyLength))
        return HttpParse::TooLarge;
    if (buffer->size() - headEnd - 4 < bodyLength)
        return HttpParse::NeedMore;
    request->body = buffer->mid(headEnd + 4, bodyLength);
    buffer->remove(0, headEnd + 4 + bodyLength);
    request->method = words[0];
    request->path = words[1];
    if (const qsizetype query = request->path.indexOf('?'); query >= 0)
        request->path.truncate(query);
    request->version = words[2];
    request->headers = std::move(headers);
    return HttpParse::Complete;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 501: return "Not Implemented";
    case 505: return "HTTP Version Not Supported";
    default: return "Error";
    }
}

void writeResponse(QIODevice* socket, const HttpResponse& response, bool close)
{
    QByteArray out;
    out.reserve(512 + response.body.size());
    out += "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + (response.contentType.isEmpty() ? QByteArray("text/plain") : response.contentType) + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!response.location.isEmpty())
        out += "Location: " + response.location + "\r\n";
    if (response.status == 405)
        out += "Allow: GET, POST\r\n";
    if (response.retryAfter > 0)
        out += "Retry-After: " + QByteArray::number(response.retryAfter) + "\r\n";
    out += "Cache-Control: no-store\r\n"
           "X-Content-Type-Options: nosniff\r\n"
           "X-Frame-Options: DENY\r\n"
           "Referrer-Policy: no-referrer\r\n"
           "Content-Security-Policy: default-src 'self'; img-src 'self' data:; frame-ancestors 'none'\r\n";
    if (close)
        out += "Connection: close\r\n\r\n";
    else
        out += "Connection: keep-alive\r\nKeep-Alive: timeout=" + QByteArray::number(RemoteServer::keepAliveSeconds) + "\r\n\r\n";
    if (!response.headOnly)
        out += response.body;
    socket->write(out);
    if (close) {
        if (auto* tcp = qobject_cast<QAbstractSocket*>(socket))
            tcp->disconnectFromHost();
    }
}

HttpResponse jsonResponse(int status, const QJsonObject& object)
{
    return {status, "application/json; charset=utf-8", QJsonDocument(object).toJson(QJsonDocument::Compact), {}};
}

HttpResponse resourceResponse(const char* path, const char* contentType)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {404, "text/plain", "Not found", {}};
    return {200, contentType, file.readAll(), {}};
}

HttpResponse redirectToHttps(const QByteArray& host, const QByteArray& path)
{
    // The host is ours, but the pattern still guards the Location header and
    // the link against anything that could end a header or an attribute.
    if (!safeHostPattern().match(QString::fromLatin1(host)).hasMatch())
        return {400, "text/plain", "Bad request", {}};
    const QByteArray safePath = safePathPattern().match(QString::fromLatin1(path)).hasMatch() ? path : QByteArray("/");
    const QByteArray target = "https://" + host + safePath;
    return {302, "text/html; charset=utf-8", "<!DOCTYPE html><a href=\"" + target + "\">" + target + "</a>", target};
}

RemoteServer::RemoteServer(Callbacks callbacks, QObject* parent)
    : QObject(parent)
    , callbacks(std::move(callbacks))
{
    auto* timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &RemoteServer::recountBrowsers);
    timer->start();
    // A timer, not a posted call: it fires after the sockets that are ready
    // were read, so every connection's new request is in the round.
    turnTimer = new QTimer(this);
    turnTimer->setSingleShot(true);
    turnTimer->setInterval(0);
    connect(turnTimer, &QTimer::timeout, this, &RemoteServer::nextTurn);
}

RemoteServer::~RemoteServer()
{
    stop();
}

bool RemoteServer::start(quint16 wantedPort, QString* error, bool localOnly)
{
    stop();
    if (!useTls && !localOnly) {
        if (error)
            *error = tr("The web viewer needs its certificate for HTTPS. Without it the readings would travel "
                        "the network unencrypted, so it was not started.");
        return false;
    }
    listener = new Listener(useTls, this);
    if (!listener->listen(localOnly ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::Any), wantedPort)) {
        if (error)
            *error = listener->errorString();
        delete listener;
        listener = nullptr;
        return false;
    }
    connect(listener, &QTcpServer::newConnection, this, &RemoteServer::onNewConnection);
    port = listener->serverPort();
    // Upper 32 bits of a 32-bit random value times 10^6: 0..999999.
    const quint64 draw = quint64(QRandomGenerator::system()->generate()) * 1000000u;
    code = QStringLiteral("%1").arg(uint(draw >> 32), 6, 10, QLatin1Char('0'));
    tokens.clear();
    logins.clear();
    recentFailures.clear();
    recentActions.clear();
    standings.clear();
    stateBody.clear();
    emit changed();
    return true;
}

void RemoteServer::stop()
{
    if (!listener)
        return;
    listener->close();
    const QList<QTcpSocket*> sockets = clients.keys();
    clients.clear();
    round.clear();
    turnTimer->stop();
    for (QTcpSocket* socket : sockets)
        socket->abort();
    listener->deleteLater();
    listener = nullptr;
    code.clear();
    tokens.clear();
    stateBody.clear();
    emit changed();
}

bool RemoteServer::isRunning() const
{
    return listener && listener->isListening();
}

void RemoteServer::setCertificate(const QSslCertificate& certificate, const QSslKey& key)
{
    tlsConfiguration = QSslConfiguration::defaultConfiguration();
    tlsConfiguration.setLocalCertificate(certificate);
    if (!key.isNull())
        tlsConfiguration.setPrivateKey(key);
    tlsConfiguration.setPeerVerifyMode(QSslSocket::VerifyNone);
    tlsConfiguration.setProtocol(QSsl::TlsV1_2OrLater);
    tlsConfiguration.setCiphers(servedCiphers());
    useTls = !certificate.isNull();
    certificateHosts.clear();
    const auto names = certificate.subjectAlternativeNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.key() == QSsl::DnsEntry && it.value().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            certificateHosts << it.value().toLower();
    }
}

QSslCertificate RemoteServer::certificate() const
{
    return tlsConfiguration.localCertificate();
}

void RemoteServer::setAddressList(std::function<QList<QHostAddress>()> list)
{
    addressList = std::move(list);
}

QList<QHostAddress> RemoteServer::networkAddresses() const
{
    if (addressList)
        return addressList();
    QList<QHostAddress> out;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                out << address;
        }
    }
    return out;
}

QStringList RemoteServer::urls() const
{
    QStringList out;
    if (!isRunning())
        return out;
    const QString scheme = useTls ? QStringLiteral("https") : QStringLiteral("http");
    const QList<QHostAddress> addresses = networkAddresses();
    for (const QHostAddress& address : addresses) {
        // A phone on a public network is dropped at accept: its address would only mislead.
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback() || address.isLinkLocal()
            || !isServedPeer(address))
            continue;
        const QString url = QStringLiteral("%1://%2:%3/").arg(scheme, address.toString()).arg(port);
        if (!out.contains(url))
            out << url;
    }
    return out;
}

void RemoteServer::onNewConnection()
{
    if (!listener)
        return;
    while (QTcpSocket* socket = listener->nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        const QString key = peerKey(peer);
        int sameAddress = 0;
        for (const Client& other : std::as_const(clients))
            sameAddress += other.peerKey == key ? 1 : 0;
        // A full server or address gives a newcomer the slot of a connection
        // that does not use it; an address whose connections were slow gets
        // none (its own slow ones go by their timers).
        const bool suspect = isSuspect(key, now());
        const bool refused = !isServedPeer(peer)
            || (sameAddress >= maxClientsPerAddress && (suspect || !makeRoom(key, true)))
            || (clients.size() >= maxClients && (suspect || !makeRoom(key, false)));
        if (refused) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt buffers no more than this; the rest waits in the system's window.
        socket->setReadBufferSize(bufferCap);
        Client client;
        client.peerKey = key;
        client.idleTimer = new QTimer(socket);
        client.idleTimer->setSingleShot(true);
        // Coarse timers may fire 5 % early: the limits are promised to the second.
        client.idleTimer->setTimerType(Qt::PreciseTimer);
        client.idleTimer->setInterval(idleTimeoutMs);
        connect(client.idleTimer, &QTimer::timeout, socket, &QAbstractSocket::abort);
        client.requestTimer = new QTimer(socket);
        client.requestTimer->setSingleShot(true);
        client.requestTimer->setTimerType(Qt::PreciseTimer);
        client.requestTimer->setInterval(requestTimeoutMs);
        connect(client.requestTimer, &QTimer::timeout, socket, &QAbstractSocket::abort);
        // Handshake and first request run against this from the accept on.
        client.slowTimer = new QTimer(socket);
        client.slowTimer->setSingleShot(true);
        client.slowTimer->setInterval(slowAfterMs);
        connect(client.slowTimer, &QTimer::timeout, this, [this, socket] { onSlow(socket); });
        client.idleTimer->start();
        client.slowTimer->start();
        clients.insert(socket, client);

        connect(socket, &QIODevice::readyRead, this, [this, socket] { readRequests(socket); });
        connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
            clients.remove(socket);
            socket->deleteLater();
        });
        QPointer<QTcpSocket> guarded(socket);
        connect(socket, &QAbstractSocket::errorOccurred, this, [guarded] {
            if (guarded)
                guarded->disconnectFromHost();
        }, Qt::QueuedConnection);
        // A client that stopped reading is served again once its answers left.
        auto resume = [this, socket] {
            auto it = clients.find(socket);
            if (it != clients.end() && it->waitingForWrite && pendingBytes(socket) <= maxPendingWriteBytes) {
                it->waitingForWrite = false;
                readRequests(socket);
            }
        };
        connect(socket, &QIODevice::bytesWritten, this, resume);
        if (auto* ssl = qobject_cast<QSslSocket*>(socket))
            connect(ssl, &QSslSocket::encryptedBytesWritten, this, resume);
    }
}

int RemoteServer::slowClientCount() const
{
    int count = 0;
    for (const Client& c : clients)
        count += c.slow ? 1 : 0;
    return count;
}

bool RemoteServer::isSuspect(const QString& key, qint64 at) const
{
    const auto it = standings.constFind(key);
    return it != standings.cend() && at < it->slowUntilMs && at >= it->trustedUntilMs;
}

RemoteServer::PeerStanding& RemoteServer::standing(const QString& key, qint64 at)
{
    auto it = standings.find(key);
    if (it != standings.end())
        return *it;
    if (standings.size() >= maxStandings) {
        for (auto r = standings.begin(); r != standings.end();)
            r = (r->slowUntilMs <= at && r->trustedUntilMs <= at) ? standings.erase(r) : std::next(r);
        // Still full: the one that ends first goes.
        while (standings.size() >= maxStandings) {
            auto first = standings.begin();
            for (auto r = standings.begin(); r != standings.end(); ++r) {
                if (qMax(r->slowUntilMs, r->trustedUntilMs) < qMax(first->slowUntilMs, first->trustedUntilMs))
                    first = r;
            }
            standings.erase(first);
        }
    }
    return *standings.insert(key, PeerStanding{});
}

// A connection that has not finished its handshake and a request in time
// keeps its slot only within the small share of slow ones; its address is
// then the first to yield for a while.
void RemoteServer::onSlow(QTcpSocket* socket)
{
    auto it = clients.find(socket);
    // One being answered waits on us, not on its peer.
    if (it == clients.end() || it->trusted || it->closing || it->busy)
        return;
    it->slow = true;
    const qint64 at = now();
    PeerStanding& record = standing(it->peerKey, at);
    record.slowUntilMs = at + standingMs;
    int slow = 0;
    int sameAddress = 0;
    for (const Client& c : std::as_const(clients)) {
        slow += c.slow ? 1 : 0;
        sameAddress += c.slow && c.peerKey == it->peerKey ? 1 : 0;
    }
    if (slow > maxSlowClients || sameAddress > maxSlowClientsPerAddress) {
        clients.remove(socket);
        socket->abort();
        socket->deleteLater();
    }
}

// Frees a slot for a newcomer. Slow connections go first, then those not
// yet served of an address that had slow ones, then keep-alive waits without
// a valid token, then those with one; the longest idle of a kind first. A
// connection in the middle of a request, handshake or send is otherwise kept.
bool RemoteServer::makeRoom(const QString& newcomerKey, bool sameAddressOnly)
{
    const qint64 at = now();
    QTcpSocket* chosen = nullptr;
    int chosenRank = 0;
    int chosenRemaining = 0;
    for (auto it = clients.cbegin(); it != clients.cend(); ++it) {
        const Client& c = it.value();
        QTcpSocket* socket = it.key();
        if ((sameAddressOnly && c.peerKey != newcomerKey) || c.busy || c.closing)
            continue;
        int rank = -1;
        const bool idle = c.served && !c.waitingForWrite && !c.scheduled && c.buffer.isEmpty()
            && !c.requestTimer->isActive() && pendingBytes(socket) == 0 && socket->bytesAvailable() == 0;
        if (c.slow)
            rank = 0;
        else if (!c.served && !sameAddressOnly && isSuspect(c.peerKey, at))
            rank = 1;
        else if (idle)
            rank = c.trusted ? 3 : 2;
        if (rank < 0)
            continue;
        // Least time left on the idle timer: the longest without bytes.
        const int remaining = c.idleTimer->remainingTime();
        if (!chosen || rank < chosenRank || (rank == chosenRank && remaining < chosenRemaining)) {
            chosen = socket;
            chosenRank = rank;
            chosenRemaining = remaining;
        }
    }
    if (!chosen)
        return false;
    clients.remove(chosen);
    chosen->abort();
    chosen->deleteLater();
    return true;
}

void RemoteServer::schedule(QTcpSocket* socket, Client& client)
{
    if (client.scheduled)
        return;
    client.scheduled = true;
    round.emplace_back(socket);
    if (!turnTimer->isActive())
        turnTimer->start();
}

// One turn: every connection that waits gets one request answered, in the
// order they came; those with more wait for the next turn.
void RemoteServer::nextTurn()
{
    std::deque<QPointer<QTcpSocket>> turn;
    turn.swap(round);
    for (const QPointer<QTcpSocket>& socket : turn) {
        if (!socket)
            continue;
        auto it = clients.find(socket.data());
        if (it == clients.end())
            continue;
        it->scheduled = false;
        serveTurn(socket.data());
    }
    if (!round.empty() && !turnTimer->isActive())
        turnTimer->start();
}

void RemoteServer::readRequests(QTcpSocket* socket)
{
    auto it = clients.find(socket);
    if (it == clients.end() || it->closing)
        return;

    if (useTls && !it->protocolChecked) {
        char first = 0;
        if (socket->peek(&first, 1) != 1)
            return;
        it->protocolChecked = true;
        if (uchar(first) == 0x16) {
            auto* ssl = static_cast<QSslSocket*>(socket);
            ssl->setSslConfiguration(tlsConfiguration);
            ssl->startServerEncryption();
            return;
        }
        it->plainHttp = true;
    }
    // One waiting in the round is served there; one being answered goes on afterwards.
    if (it->scheduled || it->busy)
        return;
    serveTurn(socket);
}

// Answers at most one request of this connection. Its next bytes are read
// only when no complete request is left in its buffer, so what it may have
// queued is one read of at most bufferCap bytes; the rest waits in the socket.
void RemoteServer::serveTurn(QTcpSocket* socket)
{
    for (;;) {
        // Looked up afresh each time: a callback may have run the event loop.
        auto it = clients.find(socket);
        if (it == clients.end() || it->closing || it->busy)
            return;
        Client& client = *it;
        if (pendingBytes(socket) > maxPendingWriteBytes) {
            client.waitingForWrite = true;
            return;
        }
        const Step step = takeRequest(socket, client);
        it = clients.find(socket);
        if (it == clients.end())
            return;
        if (step == Step::Closed) {
            it->closing = true;
            return;
        }
        if (step == Step::NeedMore) {
            // Only as much as one request can need; the rest stays in the socket.
            const qint64 room = bufferCap - it->buffer.size();
            const qint64 available = socket->bytesAvailable();
            if (room <= 0 || available <= 0)
                return;
            const bool fresh = it->buffer.isEmpty();
            it->buffer += socket->read(qMin(room, available));
            it->idleTimer->start();
            if (fresh) {
                it->requestTimer->start();
                if (!it->trusted && !it->slowTimer->isActive())
                    it->slowTimer->start();
            }
            continue;
        }
        it->served = true;
        it->slow = false;
        if (it->buffer.isEmpty()) {
            it->requestTimer->stop();
            it->slowTimer->stop();
        } else {
            it->requestTimer->start();
            if (!it->trusted)
                it->slowTimer->start();
        }
        if (!it->buffer.isEmpty() || socket->bytesAvailable() > 0)
            schedule(socket, *it);
        return;
    }
}

// `client` is not used after handleRequest: the callbacks may change `clients`.
RemoteServer::Step RemoteServer::takeRequest(QTcpSocket* socket, Client& client)
{
    HttpRequest request;
    switch (takeHttpRequest(&client.buffer, &request)) {
    case HttpParse::NeedMore:
        return Step::NeedMore;
    case HttpParse::TooLarge:
        writeResponse(socket, {413, "text/plain", "Too large", {}}, true);
        return Step::Closed;
    case HttpParse::Bad:
        writeResponse(socket, {400, "text/plain", "Bad request", {}}, true);
        return Step::Closed;
    case HttpParse::NotImplemented:
        writeResponse(socket, {501, "text/plain", "Not implemented", {}}, true);
        return Step::Closed;
    case HttpParse::VersionUnsupported:
        writeResponse(socket, {505, "text/plain", "HTTP version not supported", {}}, true);
        return Step::Closed;
    case HttpParse::Complete:
        break;
    }
    const QByteArray& path = request.path;
    const QString local = hostText(socket->localAddress());

    if (client.plainHttp) {
        // Built from our own address and port, never from what the request says.
        const QByteArray host = (local + QLatin1Char(':') + QString::number(port)).toLatin1();
        HttpResponse redirect = redirectToHttps(host, path);
        redirect.headOnly = request.method == "HEAD";
        writeResponse(socket, redirect, true);
        return Step::Closed;
    }
    const auto connection = request.headers.value("connection").toLower();
    const bool close = request.version != "HTTP/1.1" || connection == "close";
    client.busy = true;
    HttpResponse response = handleRequest(request.method, path, request.headers, request.body,
                                          socket->peerAddress().toString(), local);
    auto it = clients.find(socket);
    if (it == clients.end())
        return Step::Closed;  // the server was stopped meanwhile
    it->busy = false;
    // A body after an answer to HEAD would be read as the next response.
    response.headOnly = request.method == "HEAD";
    // A phone's connection: kept before others when slots are short.
    if (!it->trusted && (tokens.contains(request.headers.value("x-orvane-token"))
                         || (path == "/api/login" && response.status == 200))) {
        it->trusted = true;
        it->slow = false;
        it->slowTimer->stop();
        const qint64 at = now();
        standing(it->peerKey, at).trustedUntilMs = at + standingMs;
    }
    writeResponse(socket, response, close);
    return close ? Step::Closed : Step::Answered;
}

} // namespace zv::app

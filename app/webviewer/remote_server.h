#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QTcpSocket;
class QTimer;
class QIODevice;

namespace zv::app {

class Listener;

// One response to be written.
struct HttpResponse {
    int status = 200;
    QByteArray contentType;  // empty means "text/plain"
    QByteArray body;
    QByteArray location;     // empty means no Location header
    bool headOnly = false;   // the answer to HEAD: its headers without the body
    int retryAfter = 0;      // seconds for a Retry-After header; 0 means none
};

// Writes one response with the fixed security headers in a single write;
// with `close` the socket is then disconnected gracefully.
void writeResponse(QIODevice* socket, const HttpResponse& response, bool close);
HttpResponse jsonResponse(int status, const QJsonObject& object);
HttpResponse resourceResponse(const char* path, const char* contentType);
// 302 to "https://" + host + path; `host` is the server's own address and
// port (never the request's Host), a path outside the safe pattern becomes "/".
HttpResponse redirectToHttps(const QByteArray& host, const QByteArray& path);
QByteArray reasonPhrase(int status);

// One request as a client sent it.
struct HttpRequest {
    QByteArray method;
    QByteArray path;     // without its query
    QByteArray version;  // as written, e.g. "HTTP/1.1"
    QHash<QByteArray, QByteArray> headers;  // names in lower case, values trimmed
    QByteArray body;
};

enum class HttpParse {
    NeedMore,  // no complete request yet; nothing taken
    TooLarge,  // head or body over the server's limits: 413
    Bad,       // no request line, a malformed or repeated header: 400
    NotImplemented,     // a Transfer-Encoding: 501
    VersionUnsupported, // neither HTTP/1.0 nor HTTP/1.1: 505
    Complete,  // *request filled and taken from the front of *buffer
};

// Takes the first request from what a client sent so far. A refused request
// is not taken: its framing is not to be trusted, the connection must close.
HttpParse takeHttpRequest(QByteArray* buffer, HttpRequest* request);

// The web viewer's HTTP(S) server: serves the live readings to browsers on
// this computer and the local network behind a six-digit code. GUI thread only.
class RemoteServer : public QObject {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<QJsonObject()> state;                  // the state object a poll gets
        std::function<QJsonObject(const QString&)> action;   // runs one action, returns its reply
        // The state as compact JSON, used instead of `state` when given and
        // called at every poll: the window hands out a body made off the GUI
        // thread, or shares one it made between polls itself.
        std::function<QByteArray()> stateBody;
    };

    // Failed logins of one IPv4 address or IPv6 /64.
    struct LoginRecord {
        qint32 failures = 0;      // wrong codes since the last success or lock
        qint64 lockedUntilMs = 0; // ms since the epoch until which logins get 429
    };

    // A login token's times, ms since the epoch.
    struct TokenRecord {
        qint64 lastUseMs = 0;
        qint64 createdMs = 0;
        QHash<QString, qint64> lastActionMs;  // when it last ran each limited action
    };

    // What the server remembers of an address for sharing the slots, ms since the epoch.
    struct PeerStanding {
        qint64 slowUntilMs = 0;     // one of its connections was slow: it yields first until then
        qint64 trustedUntilMs = 0;  // it presented a valid token: never treated as slow until then
    };

    // Connections and guessing are bounded for a network shared with strangers.
    static constexpr int maxClients = 32;
    static constexpr int maxClientsPerAddress = 8;
    static constexpr int idleTimeoutMs = 15000;
    static constexpr int requestTimeoutMs = 10000;      // a head complete within this of its first byte
    static constexpr int maxHeadBytes = 8192;
    static constexpr int maxBodyBytes = 4096;
    static constexpr int keepAliveSeconds = 15;
    // Connections without a request answered within slowAfterMs (half-open,
    // dribbling, silent) are "slow": they hold at most this share of the slots.
    static constexpr int slowAfterMs = 3000;
    static constexpr int maxSlowClients = 8;
    static constexpr int maxSlowClientsPerAddress = 2;
    static constexpr qint64 standingMs = 60000;
    static constexpr int maxStandings = 1024;
    static constexpr qint64 maxPendingWriteBytes = 256 * 1024;
    static constexpr int lockAfterFailures = 5;
    static constexpr qint64 lockMs = 300000;
    static constexpr int globalFailureBudget = 20;      // wrong codes of all peers...
    static constexpr qint64 globalFailureWindowMs = 600000; // ...within this window
    static constexpr int maxLoginRecords = 1024;
    static constexpr int tokenBytes = 24;
    static constexpr qint64 tokenIdleMs = 60 * 60 * 1000;
    static constexpr qint64 tokenLifeMs = 12 * 60 * 60 * 1000;
    static constexpr int maxTokens = 64;
    static constexpr qint64 browserWindowMs = 5000;
    static constexpr qint64 defaultStateCacheMs = 200;   // one state body serves every poll meanwhile
    // Actions that write or start something: each at most once per interval
    // for one token, and at most this many times per interval for all.
    static constexpr qint64 actionIntervalMs = 1000;
    static constexpr int maxActionsPerInterval = 4;

    RemoteServer(Callbacks callbacks, QObject* parent = nullptr);
    ~RemoteServer() override;

    // Without a certificate only `localOnly` (IPv4 loopback) is allowed: no
    // plain HTTP goes over the network.
    bool start(quint16 port, QString* error = nullptr, bool localOnly = false);
    void stop();
    bool isRunning() const;

    void setCertificate(const QSslCertificate& certificate, const QSslKey& key);
    QSslCertificate certificate() const;
    // The addresses to show phones: this computer's IPv4 addresses on the
    // networks the server serves, loopback and link-local left out.
    QStringList urls() const;
    // Every IPv4 address of the computer's interfaces that are up, loopback left out.
    QList<QHostAddress> networkAddresses() const;
    // Tests give the computer's addresses by hand.
    void setAddressList(std::function<QList<QHostAddress>()> list);
    int browserCount() const;
    QString connectionCode() const { return code; }
    quint16 serverPort() const { return port; }

    // The router. `localAddress` is the connection's own address (the Host a
    // login or action must name); `peerAddress` the browser's.
    HttpResponse handleRequest(const QByteArray& method, const QByteArray& path,
                               const QHash<QByteArray, QByteArray>& headers, const QByteArray& body,
                               const QString& peerAddress, const QString& localAddress);
    bool isAuthorized(const QHash<QByteArray, QByteArray>& headers);

    // Milliseconds since the epoch; tests move time by hand.
    void setClock(std::function<qint64()> clock);
    // How long one state body serves polls; 0 builds it for every poll
    // (to measure what the sharing saves).
    void setStateCacheMs(qint64 ms) { stateCacheMs = ms; }

    // Read-outs for the dialog and the tests.
    int tokenCount() const { return int(tokens.size()); }
    int loginRecordCount() const { return int(logins.size()); }
    int clientCount() const { return int(clients.size()); }
    int slowClientCount() const;

signals:
    void changed();

private:
    struct Client {
        QByteArray buffer;             // received, not yet a complete request
        bool protocolChecked = false;  // first byte inspected (TLS servers only)
        bool plainHttp = false;        // plain HTTP on the TLS port: redirects only
        bool closing = false;          // a response closed it; read nothing more
        bool waitingForWrite = false;  // over the send limit: resume on bytesWritten
        bool served = false;           // answered a request: a keep-alive wait between requests
        bool trusted = false;          // presented a valid token or logged in
        bool slow = false;             // its handshake or request took longer than slowAfterMs
        bool busy = false;             // a request is being answered (callbacks may run the event loop)
        bool scheduled = false;        // waits in the round for its next turn
        QTimer* idleTimer = nullptr;   // 15 s without bytes
        QTimer* requestTimer = nullptr; // 10 s from a request's first byte
        QTimer* slowTimer = nullptr;   // slowAfterMs from the accept or a request's first byte
        QString peerKey;
    };

    enum class Step { NeedMore, Answered, Closed };

    void onNewConnection();
    bool makeRoom(const QString& newcomerKey, bool sameAddressOnly);
    void onSlow(QTcpSocket* socket);
    bool isSuspect(const QString& key, qint64 at) const;
    PeerStanding& standing(const QString& key, qint64 at);
    void readRequests(QTcpSocket* socket);
    void serveTurn(QTcpSocket* socket);
    void schedule(QTcpSocket* socket, Client& client);
    void nextTurn();
    Step takeRequest(QTcpSocket* socket, Client& client);
    bool actionAllowed(const QString& name, const QByteArray& token, HttpResponse* refused);
    void recountBrowsers();
    void pruneTokens(qint64 now);
    HttpResponse login(const QByteArray& body, const QString& peerAddress);
    bool hostAllowed(const QHash<QByteArray, QByteArray>& headers, const QString& localAddress) const;
    LoginRecord& loginRecord(const QString& key, qint64 now);
    qint64 now() const;

    Callbacks callbacks;
    Listener* listener = nullptr;
    quint16 port = 0;
    QString code;
    QHash<QByteArray, TokenRecord> tokens;
    QHash<QString, LoginRecord> logins;
    QHash<QTcpSocket*, Client> clients;
    QHash<QString, PeerStanding> standings;
    std::deque<QPointer<QTcpSocket>> round;  // connections with a request waiting for their turn
    QTimer* turnTimer = nullptr;
    QSslConfiguration tlsConfiguration;
    bool useTls = false;
    int lastBrowserCount = 0;

    std::deque<qint64> recentFailures;  // times of the last wrong codes of all peers
    QHash<QString, std::deque<qint64>> recentActions;  // per limited action, its last times for all tokens
    QStringList certificateHosts;       // DNS names of the certificate other than localhost
    std::function<qint64()> clock;
    std::function<QList<QHostAddress>()> addressList;  // empty: the system's
    QByteArray stateBody;               // the last state, compact JSON
    QElapsedTimer stateAge;
    qint64 stateCacheMs = defaultStateCacheMs;
};

} // namespace zv::app

// bench-links: zv_webviewer
// The web viewer's cost in the GUI thread: a poll of the state over keep-alive
// TLS, 32 browsers polling every 300 ms, a TLS handshake, and making a
// certificate. Clients run in their own threads with Qt's blocking socket calls;
// "gui_cpu_us" is the CPU time of the server's (GUI) thread.
#include "app/webviewer/remote_server.h"
#include "app/webviewer/web_certificate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonArray>
#include <QSslSocket>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <time.h>

using namespace zv::app;

namespace {

// CPU time used so far by the calling thread, in microseconds: 2 s and 500000 ns give 2000500.
// Time asleep in the event loop doesn't count. Take both readings of a difference on the GUI
// thread, since another thread has its own clock.
double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// What the main window answers while measuring: four meters, the 1/3-octave
// spectra of four inputs and two transfer functions at 1/12 octave.
QJsonObject realisticState()
{
    QJsonArray meters;
    for (int i = 0; i < 4; ++i)
        meters.append(QJsonObject{{"input", QStringLiteral("Mic %1").arg(i + 1)}, {"color", "#2ed3bf"},
                                  {"index", "LAeq"}, {"value", 84.3 + i}, {"unit", "dB SPL"}, {"note", ""},
                                  {"overload", false}});
    QJsonArray centers;
    // 31 thirds of an octave up from 20 Hz, rounded to one decimal: b = 1 gives 25.2, b = 3 gives
    // 40 and b = 30 gives 20480.
    for (int b = 0; b < 31; ++b)
        centers.append(std::round(20.0 * std::pow(2.0, b / 3.0) * 10) / 10);
    QJsonArray inputs;
    for (int i = 0; i < 4; ++i) {
        QJsonArray levels;
        for (int b = 0; b < 31; ++b)
            levels.append(std::round((60 + 10 * std::sin(b + i)) * 10) / 10);
        inputs.append(QJsonObject{{"name", QStringLiteral("Mic %1").arg(i + 1)}, {"color", "#ff7eb6"}, {"levels", levels}});
    }
    QJsonArray mics;
    for (int m = 0; m < 2; ++m) {
        QJsonArray f, db, coh;
        // 120 points are ten octaves of twelve: k = 12 gives 40 Hz and k = 119 about 19330 Hz. The
        // rounding keeps each number's JSON text short, so the body doesn't swell with long
        // fractions.
        for (int k = 0; k < 120; ++k) {
            f.append(std::round(20.0 * std::pow(2.0, k / 12.0) * 10) / 10);
            db.append(std::round(std::sin(k * 0.1 + m) * 600) / 100);
            coh.append(std::round((0.9 + 0.1 * std::cos(k)) * 1000) / 1000);
        }
        mics.append(QJsonObject{{"name", QStringLiteral("Mic %1").arg(m + 1)}, {"color", "#2ed3bf"},
                                {"delayMs", 12.34}, {"f", f}, {"db", db}, {"coh", coh}});
    }
    return QJsonObject{
        {"lang", "en"}, {"measuring", true}, {"device", "Audio interface"},
        {"timer", QJsonObject{{"running", false}, {"text", ""}, {"message", ""}, {"canStart", true}}},
        {"log", QJsonObject{{"recording", false}, {"canRecord", true}}},
        {"spl", QJsonObject{{"meters", meters}, {"elapsed", "00:12:03"}}},
        {"spectrum", QJsonObject{{"unit", "dB SPL"}, {"weighting", "A"}, {"centers", centers}, {"inputs", inputs}}},
        {"transfer", QJsonObject{{"mics", mics}, {"canCapture", true}}},
    };
}

// Made at the first call and then shared by every Server, so making the key stays out of the
// measured loops. The PKCS#12 data is written and read back with the same passphrase; the two must
// match.
const WebCertificate& benchCertificate()
{
    static const WebCertificate made = [] {
        WebCertificate c;
        QByteArray p12 = makeSelfSignedPkcs12({"127.0.0.1"}, {"localhost"}, 30, "bench", nullptr);
        QBuffer buffer(&p12);
        buffer.open(QIODevice::ReadOnly);
        QSslCertificate::importPkcs12(&buffer, &c.key, &c.certificate, nullptr, "bench");
        return c;
    }();
    return made;
}

// Counts how often the server asks for the state. The callback holds `this`, so a Server must stay
// where it was built, and `builds` is declared first so that it outlives `server`.
struct Server {
    std::atomic<int> builds{0};
    RemoteServer server{RemoteServer::Callbacks{[this] {
        ++builds;
        return realisticState();
    }, {}}};
    Server(qint64 cacheMs)
    {
        server.setCertificate(benchCertificate().certificate, benchCertificate().key);
        server.setStateCacheMs(cacheMs);
        // Certificate and cache time are set before the start. Port 0 asks for a free port, so the
        // benchmarks read the real one from serverPort() afterwards.
        server.start(0, nullptr, true);
    }
};

// A browser in its own thread: logs in, then polls on one keep-alive connection.
struct Browser {
    // The socket belongs to the thread that creates it, so a Browser is built inside its client
    // thread.
    QSslSocket socket;
    QByteArray token;

    // The certificate is self-signed, hence no peer check. Blocks for up to 10 s while the GUI
    // thread must be running its event loop, because the server does its half of the handshake
    // there.
    bool connect(quint16 port)
    {
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.connectToHostEncrypted("127.0.0.1", port);
        return socket.waitForEncrypted(10000);
    }
    // Sends one request and blocks until its whole reply is in. With the blank line at byte 100
    // and a Content-Length of 2000, the reply is complete at 2104 bytes. On a timeout or a closed
    // connection it returns what has arrived, perhaps nothing, so callers check the content.
    QByteArray exchange(const QByteArray& request)
    {
        socket.write(request);
        socket.flush();
        QByteArray in;
        for (;;) {
            const qsizetype headEnd = in.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                const qsizetype at = in.indexOf("Content-Length: ");
                const int length = in.mid(at + 16, in.indexOf("\r\n", at) - at - 16).toInt();
                if (in.size() >= headEnd + 4 + length)
                    return in;
            }
            if (!socket.waitForReadyRead(10000))
                return in;
            in += socket.readAll();
        }
    }
    bool login(quint16 port, const QString& code)
    {
        const QByteArray body = "{\"code\":\"" + code.toLatin1() + "\"}";
        const QByteArray reply = exchange("POST /api/login HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                                          + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        const qsizetype at = reply.indexOf("\"token\":\"");
        // 9 is the length of the searched text, and the token is the 48 characters after it. It
        // means something only if login() returns true.
        token = reply.mid(at + 9, 48);
        return at >= 0;
    }
    bool poll()
    {
        return exchange("GET /api/state HTTP/1.1\r\nHost: x\r\nX-Orvane-Token: " + token + "\r\n\r\n").startsWith("HTTP/1.1 200");
    }
};

// Runs the event loop (asleep while idle, so its CPU time is the work done)
// until `done` holds; other threads wake it with wake().
QEventLoop* activeLoop = nullptr;

// Called from client threads, after they have changed the value that `done` reads. The queued call
// runs in the GUI thread, so activeLoop is touched by that thread alone and needs no lock.
void wake()
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
        if (activeLoop)
            activeLoop->quit();
    }, Qt::QueuedConnection);
}

// A wake() that falls between the check and exec() isn't lost: its call waits in the queue and
// ends the loop once it runs. A late or extra wake just costs one more check.
void runUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    activeLoop = &loop;
    while (!done())
        loop.exec();
    activeLoop = nullptr;
}

// Leaves activeLoop unset, so a client's wake() can't cut the measuring time short.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void pumpWhile(const std::atomic<bool>& busy)
{
    runUntil([&] { return !busy.load(); });
}

void BM_StatePollKeepAliveTls(benchmark::State& state)
{
    Server s(state.range(0));
    const quint16 port = s.server.serverPort();
    const QString code = s.server.connectionCode();
    std::atomic<int> request{0};
    std::atomic<int> answered{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> ready{false};
    std::thread client([&] {
        Browser b;
        ready = b.connect(port) && b.login(port, code);
        wake();
        int seen = 0;
        while (!stop) {
            // The client spins between polls, but on its own thread, so this doesn't show in the
            // GUI thread's CPU time.
            if (request.load() == seen) {
                std::this_thread::yield();
                continue;
            }
            ++seen;
            b.poll();
            ++answered;
            wake();
        }
    });
    runUntil([&] { return ready.load(); });
    double cpu = 0;
    for (auto _ : state) {
        // Read before the request goes out. Read afterwards, it could already include this answer,
        // and the loop would wait for one more that nobody asked for.
        const int target = answered.load() + 1;
        const double before = threadCpuUs();
        ++request;
        runUntil([&] { return answered.load() >= target; });
        cpu += threadCpuUs() - before;
    }
    stop = true;
    // The last answer is in and no request is open, so the client needs nothing more from the GUI
    // thread and a plain join can't stall it.
    client.join();
    state.counters["gui_cpu_us"] = benchmark::Counter(cpu / double(state.iterations()));
    state.counters["state_builds"] = s.builds.load();
}
BENCHMARK(BM_StatePollKeepAliveTls)->Arg(0)->Arg(200)->ArgName("cacheMs")->Unit(benchmark::kMicrosecond);

void BM_ThirtyTwoBrowsers(benchmark::State& state)
{
    Server s(state.range(0));
    const quint16 port = s.server.serverPort();
    const QString code = s.server.connectionCode();
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::atomic<int> connected{0};
        std::vector<std::thread> browsers;
        for (int i = 0; i < 32; ++i) {
            browsers.emplace_back([&, i] {
                Browser b;
                // Bound before connecting. i / 4 gives browsers 0 to 3 the last number 10 and
                // browsers 28 to 31 the last number 17: eight addresses with four browsers each.
                b.socket.bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(10 + i / 4)));  // 8 per address
                if (!(b.connect(port) && b.login(port, code)))
                    return;
                ++connected;
                // Starts are spread over 0 to 279 ms, nearly the whole 300 ms period, so that the
                // polls don't arrive in one burst.
                std::this_thread::sleep_for(std::chrono::milliseconds(i * 9));
                while (!stop) {
                    b.poll();
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                }
            });
        }
        // Handshakes and logins get 1.5 s to finish, so that the 3 s measured next hold steady
        // polling.
        runFor(1500);
        const int buildsBefore = s.builds.load();
        const double before = threadCpuUs();
        runFor(3000);
        const double cpu = threadCpuUs() - before;
        stop = true;
        std::atomic<bool> joining{true};
        // Browsers may still be waiting for a reply that the GUI thread has to send. Joining them
        // there would block it until their 10 s timeouts, so another thread joins while this one
        // keeps serving.
        std::thread joiner([&] {
            for (auto& t : browsers)
                t.join();
            joining = false;
            wake();
        });
        pumpWhile(joining);
        joiner.join();
        // Microseconds over 3 s to milliseconds per second: 60000 / 3000 = 20.
        state.counters["gui_cpu_ms_per_s"] = cpu / 3000.0;
        state.counters["state_builds_per_s"] = (s.builds.load() - buildsBefore) / 3.0;
        state.counters["browsers"] = connected.load();
    }
}
// One iteration takes at least 4.5 s by its fixed waits, so the result is in the counters and not
// in the benchmark's own time.
BENCHMARK(BM_ThirtyTwoBrowsers)->Arg(0)->Arg(200)->ArgName("cacheMs")->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TlsHandshake(benchmark::State& state)
{
    Server s(200);
    const quint16 port = s.server.serverPort();
    double cpu = 0;
    for (auto _ : state) {
        std::atomic<bool> busy{true};
        // The GUI thread's share of a whole short connection: starting the client thread, the
        // handshake and the reply to one small request.
        const double before = threadCpuUs();
        std::thread client([&] {
            Browser b;
            b.connect(port);
            b.exchange("GET /x HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
            busy = false;
            wake();
        });
        pumpWhile(busy);
        cpu += threadCpuUs() - before;
        client.join();
    }
    state.counters["gui_cpu_us"] = benchmark::Counter(cpu / double(state.iterations()));
}
BENCHMARK(BM_TlsHandshake)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_MakeCertificate(benchmark::State& state)
{
    QTemporaryDir dir;
    ProtectionScope scope;
    // Key file and certificate both go to the temporary folder, which is removed with `dir`.
    scope.keyFile = dir.filePath("user.key");
    scope.userId = 1000;
    for (auto _ : state) {
        WebCertificate made;
        benchmark::DoNotOptimize(createWebCertificate(dir.filePath("web-viewer.p12"), &made, nullptr, scope));
    }
}
BENCHMARK(BM_MakeCertificate)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run: the event loops need it, and wake() posts to it.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

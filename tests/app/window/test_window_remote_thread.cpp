// The web viewer's state made off the GUI thread while the analysis runs on
// its own: phones polling over HTTPS at once read whole states in order, the
// body made there equals the one the GUI thread makes for the same state, and
// an action's change is in the very next poll.

#include "window_fixture.h"

#ifndef ZV_PYTHON
#define ZV_PYTHON "python3"
#endif
#define ZV_WEBVIEWER_TEST_DIR ZV_SOURCE_DIR "/tests/app/webviewer"
#include "webviewer/web_test_support.h"

#include "app/soundlevel/spl_panel.h"
#include "app/webviewer/remote_server.h"
#include "app/webviewer/state_builder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

using namespace zv::app;

namespace {

class WindowRemoteThread : public zv::test::FakeWindow {
protected:
    // Measuring with the analysis on its thread, the window ticking every 33 ms
    // on the event loop and the server on loopback with its certificate.
    MainWindow& start()
    {
        threadedAnalysis = true;
        MainWindow& w = make();
        w.show();
        w.startMeasurement();
        EXPECT_TRUE(w.engine.isRunning());
        EXPECT_TRUE(w.analysis.isRunning());
        QObject::connect(&ticks, &QTimer::timeout, [this, &w] {
            t += 33;
            w.pumpAudio();
        });
        ticks.start(33);
        const zv::app::WebCertificate& cert = zv::test::testCertificate();
        w.remoteServer->setCertificate(cert.certificate, cert.key);
        QString error;
        EXPECT_TRUE(w.remoteServer->start(0, &error, true)) << error.toStdString();
        return w;
    }

    // Noise on every input but the unused one, in real time from a thread of its own.
    void playFor(int blocks)
    {
        const unsigned ch = window->engine.actualInputChannels;
        audio = std::thread([this, ch, blocks] {
            constexpr unsigned kFrames = 256;
            std::vector<float> in(std::size_t(kFrames) * ch), out(std::size_t(kFrames) * 4, 0.0f);
            std::minstd_rand rng(11);
            std::uniform_real_distribution<float> u(-0.3f, 0.3f);
            auto due = std::chrono::steady_clock::now();
            for (int b = 0; b < blocks; ++b) {
                for (unsigned f = 0; f < kFrames; ++f) {
                    const float n = u(rng);
                    for (unsigned c = 0; c < ch; ++c)
                        in[std::size_t(f) * ch + c] = c == 3 ? 0.0f : n * (1.0f + 0.1f * float(c));
                }
                rt.live->runBlock(in.data(), out.data(), kFrames);
                due += std::chrono::microseconds(kFrames * 1000000 / 48000);
                std::this_thread::sleep_until(due);
            }
            played.store(std::uint64_t(blocks) * kFrames);
        });
    }

    void finishPlaying()
    {
        if (audio.joinable())
            audio.join();
        // The analysis catches up on its own.
        EXPECT_TRUE(zv::test::pumpUntil([&] { return window->analysis.framesAnalysed() == played.load(); }, 30000))
            << window->analysis.framesAnalysed() << " of " << played.load();
    }

    // A poll as the server makes it for a logged-in browser.
    QByteArray token;
    HttpResponse request(const QByteArray& method, const QByteArray& path, const QByteArray& body = {})
    {
        const QByteArray host = "127.0.0.1:" + QByteArray::number(window->remoteServer->serverPort());
        QHash<QByteArray, QByteArray> headers{{"host", host}, {"origin", "https://" + host}};
        if (token.isEmpty()) {
            const QByteArray login =
                QJsonDocument(QJsonObject{{"code", window->remoteServer->connectionCode()}}).toJson();
            const HttpResponse r =
                window->remoteServer->handleRequest("POST", "/api/login", headers, login, "127.0.0.1", "127.0.0.1");
            token = QJsonDocument::fromJson(r.body).object().value("token").toString().toLatin1();
            EXPECT_FALSE(token.isEmpty()) << r.body.constData();
        }
        headers.insert("x-orvane-token", token);
        return window->remoteServer->handleRequest(method, path, headers, body, "127.0.0.1", "127.0.0.1");
    }

    void TearDown() override
    {
        ticks.stop();
        if (audio.joinable())
            audio.join();
        FakeWindow::TearDown();
    }

    QTimer ticks;
    std::thread audio;
    std::atomic<std::uint64_t> played{0};
};

qint64 seconds(const QString& hms)
{
    const QStringList parts = hms.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return -1;
    return parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong();
}

} // namespace

TEST_F(WindowRemoteThread, PhonesPollingAtOnceReadWholeStatesInOrderAndTheBodyIsTheGuisOwn)
{
    MainWindow& w = start();
    playFor(750); // 4 s
    // Six phones at once over HTTPS while the audio arrives and the window ticks.
    const auto result = zv::test::runTool(
        zv::test::pythonPath(),
        {zv::test::scriptPath("web_client.py"), "states", QString::number(w.remoteServer->serverPort()),
         w.remoteServer->connectionCode(), "6", "40"},
        120000);
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    const QJsonArray phones = QJsonDocument::fromJson(result.out).object().value("phones").toArray();
    ASSERT_EQ(phones.size(), 6) << result.out.constData();
    for (int i = 0; i < phones.size(); ++i) {
        const QJsonObject phone = phones[i].toObject();
        EXPECT_EQ(phone.value("bad").toArray(), QJsonArray()) << "phone " << i;
        EXPECT_EQ(phone.value("polls").toInt(), 40) << "phone " << i;
        // Latest wins: no phone sees the sound level's running time go back.
        qint64 last = -1;
        for (const QJsonValue& e : phone.value("elapsed").toArray()) {
            const qint64 s = seconds(e.toString());
            EXPECT_GE(s, last) << "phone " << i << " at " << e.toString().toStdString();
            last = std::max(last, s);
        }
        EXPECT_GE(last, 0) << "phone " << i;
    }
    ASSERT_TRUE(w.remoteBuilder) << "every poll was built on the GUI thread";

    // The audio stops; once a body was made after the last chunk, it is the
    // one the GUI thread makes for that state, byte for byte, and the poll
    // hands it out.
    finishPlaying();
    const auto frozen = StateBuilder::Clock::now();
    ASSERT_TRUE(zv::test::pumpUntil(
        [&] {
            (void)request("GET", "/api/state"); // a browser still polls
            const StateBuilder::Result made = w.remoteBuilder->latest();
            return made.valid && made.startedAt > frozen + std::chrono::milliseconds(100) && !w.remoteBuilder->busy();
        },
        20000));
    const StateBuilder::Result made = w.remoteBuilder->latest();
    const QByteArray own = QJsonDocument(w.remoteState()).toJson(QJsonDocument::Compact);
    EXPECT_EQ(made.body, own);
    const QJsonObject state = QJsonDocument::fromJson(made.body).object();
    // Three inputs and the mics' average, two mics, the default meters of both.
    EXPECT_EQ(state.value("spectrum").toObject().value("inputs").toArray().size(), 4) << made.body.constData();
    EXPECT_EQ(state.value("transfer").toObject().value("mics").toArray().size(), 2) << made.body.constData();
    EXPECT_EQ(state.value("spl").toObject().value("meters").toArray().size(), 7) << made.body.constData();
    ticks.stop(); // no new body meanwhile
    if (StateBuilder::Clock::now() - made.startedAt < std::chrono::milliseconds(150))
        EXPECT_EQ(w.remoteStateBody(), own);
}

TEST_F(WindowRemoteThread, AnActionsChangeIsInTheNextPoll)
{
    MainWindow& w = start();
    playFor(500);
    // A body made off the GUI thread is being handed out, and it says no log runs.
    // Each try takes the newest body the moment it is made.
    bool served = false;
    StateBuilder::Clock::time_point seen{};
    for (int attempt = 0; attempt < 50 && !served; ++attempt) {
        ASSERT_TRUE(zv::test::pumpUntil(
            [&] {
                (void)request("GET", "/api/state");
                return w.remoteBuilder && w.remoteBuilder->latest().valid && w.remoteBuilder->latest().startedAt > seen;
            },
            20000));
        const StateBuilder::Result made = w.remoteBuilder->latest();
        seen = made.startedAt;
        served = w.remoteStateBody() == made.body
                 && !QJsonDocument::fromJson(made.body).object().value("log").toObject().value("recording").toBool();
        if (served) {
            // The phone starts the log; its next poll shows it recording.
            const HttpResponse reply = request("POST", "/api/action", R"({"action":"logStart"})");
            ASSERT_EQ(reply.status, 200);
            ASSERT_TRUE(QJsonDocument::fromJson(reply.body).object().value("ok").toBool()) << reply.body.constData();
            const HttpResponse polled = request("GET", "/api/state");
            const QJsonObject state = QJsonDocument::fromJson(polled.body).object();
            EXPECT_TRUE(state.value("log").toObject().value("recording").toBool()) << polled.body.constData();
        }
    }
    EXPECT_TRUE(served);
    w.splPanel->stopLog();
}

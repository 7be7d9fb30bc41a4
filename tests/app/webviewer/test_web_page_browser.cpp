// The page in headless Chromium against the real server on loopback: login
// by link and form, tiles, language, actions, the stopped server, and no
// policy violation or script error on the way. Screenshots stay in the build.
#include "web_test_support.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using zv::app::RemoteServer;
using zv::test::pumpUntil;

namespace {

// Each value is computed from its index, so no rounding error adds up. series(200, 20, 100) gives
// 20, 120 and so on up to 19920; n of 0 gives an empty array.
QJsonArray series(int n, double start, double step)
{
    QJsonArray a;
    for (int i = 0; i < n; ++i)
        a.append(start + step * i);
    return a;
}

} // namespace

// The server's callbacks supply invented readings, and a node script drives the browser and
// reports by lines on its output. A STEP line changes the state here and is answered with "ok";
// the RESULT line carries what the script saw, which is checked at the end.
TEST(WebPage, InChromiumAgainstTheRealServer)
{
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        GTEST_SKIP() << "chromium or node missing";

    // This and the three variables below are captured by reference in the server's callbacks, so
    // they are declared before the server and outlive it.
    int polls = 0;
    QString lang = QStringLiteral("en");
    int mode = 0;  // 0 free to act, 1 nothing allowed, 2 the log and the timer running
    QStringList actions;
    RemoteServer server{RemoteServer::Callbacks{
        [&] {
            // Each poll raises the readings by 0.1, which is how the page can be seen to update:
            // the first meter shows 80.1, then 80.2.
            ++polls;
            QJsonArray meters;
            // The second name is markup that would run a script if the page inserted it as HTML.
            // The same meter has no value, so both must appear as plain text and a dash.
            const char* names[] = {"Mic FOH", "<img src=x onerror=alert(1)>", "Stage"};
            for (int i = 0; i < 3; ++i)
                meters.append(QJsonObject{{"input", names[i]},
                                          {"color", i == 0 ? "#ff8800" : "#2ed3bf"},
                                          {"index", i == 2 ? "Ceq" : "Aeq"},
                                          {"value", i == 1 ? QJsonValue() : QJsonValue(80.0 + i + polls * 0.1)},
                                          {"unit", "dB SPL"},
                                          {"note", i == 0 ? "SPL not calibrated" : ""},
                                          {"overload", i == 2}});
            QJsonArray centers, levelsA, levelsB;
            // The factor is the cube root of 2, a third of an octave. From 20 it gives 30 centres,
            // the last near 16255, as the next would pass 20000.
            for (double f = 20; f <= 20000; f *= 1.259921)
                centers.append(f);
            for (int i = 0; i < centers.size(); ++i) {
                // One level of 130 stands far above the others, which stay between 40 and 80; the
                // second input has a gap at index 7.
                levelsA.append(i == 5 ? 130.0 : 60.0 + 20 * std::sin(i * 0.3));
                levelsB.append(i == 7 ? QJsonValue() : QJsonValue(50.0 + 10 * std::cos(i * 0.2)));
            }
            QJsonArray f = series(200, 20, 100);
            QJsonArray db, coh;
            // The first ten points drop to -40 while the others stay within 6 of zero. The
            // coherence falls from 1 to nearly 0 around point 157 and then rises a little.
            for (int i = 0; i < 200; ++i) {
                db.append(i < 10 ? -40.0 : 6 * std::sin(i * 0.05));
                coh.append(0.5 + 0.5 * std::cos(i * 0.02));
            }
            // mode decides what the page may offer. Starting the log or the timer needs 0, but a
            // capture is refused in 1 alone, so it stays possible while the log and the timer run.
            return QJsonObject{
                {"lang", lang},
                {"device", "Box <b>USB</b>"},
                {"measuring", true},
                {"timer", QJsonObject{{"running", mode == 2}, {"canStart", mode == 0}, {"message", ""},
                                      {"text", mode == 2 ? "Next capture in 00:42" : ""}}},
                {"log", QJsonObject{{"recording", mode == 2}, {"canRecord", mode == 0}}},
                {"spl", QJsonObject{{"meters", meters}, {"elapsed", "00:01:23"}}},
                {"spectrum", QJsonObject{{"unit", "dB SPL"}, {"weighting", "A"}, {"centers", centers},
                                         {"inputs", QJsonArray{QJsonObject{{"name", "Mic FOH"}, {"color", "#ff8800"}, {"levels", levelsA}},
                                                               QJsonObject{{"name", "Stage"}, {"color", "#2ed3bf"}, {"levels", levelsB}}}}}},
                {"transfer", QJsonObject{{"canCapture", mode != 1},
                                         {"mics", QJsonArray{QJsonObject{{"name", "Mic FOH"}, {"color", "#ff8800"}, {"delayMs", 12.345},
                                                                         {"f", f}, {"db", db}, {"coh", coh}}}}}},
            };
        },
        [&](const QString& action) {
            // Kept in the order of arrival for the check below. The reply wraps the action in
            // tags, which the page must show as text.
            actions << action;
            return QJsonObject{{"message", QStringLiteral("Done: <i>%1</i>").arg(action)}};
        }}};
    const auto& certificate = zv::test::testCertificate();
    server.setCertificate(certificate.certificate, certificate.key);
    QString error;
    // Port 0 lets the system choose a free one, so the number is read after the start. It is kept
    // because the restart below must come back at the same address.
    ASSERT_TRUE(server.start(0, &error, true)) << error.toStdString();
    const quint16 port = server.serverPort();

    const QString outDir = QDir(QStringLiteral(ZV_WEBVIEWER_BUILD_DIR)).filePath(QStringLiteral("web-page-shots"));
    QProcess node;
    QByteArray out;
    QByteArray resultLine;
    // Output arrives in pieces that need not end at a line break, so it is gathered in out and
    // taken off line by line. "STEP run" followed by "ning" and a line break is handled once, when
    // the line is complete.
    const std::function<void()> consume = [&] {
        out += node.readAllStandardOutput();
        int nl;
        while ((nl = out.indexOf('\n')) >= 0) {
            const QByteArray line = out.left(nl);
            out.remove(0, nl + 1);
            if (line == "STEP locked-out") {
                mode = 1;
            } else if (line == "STEP running") {
                mode = 2;
            } else if (line == "STEP lang-ja") {
                mode = 0;
                lang = QStringLiteral("ja");
            } else if (line == "STEP restart") {
                // Back on the same port, as the page open in the browser keeps calling that
                // address.
                server.stop();
                QString e;
                EXPECT_TRUE(server.start(port, &e, true)) << e.toStdString();
            } else if (line.startsWith("RESULT ")) {
                resultLine = line.mid(7);
                continue;
            } else {
                // Other output is skipped without an answer.
                continue;
            }
            // Sent after the state has changed, so the script goes on with the new state in place.
            // A new STEP in the script needs its own branch above, or it gets no answer.
            node.write("ok\n");
        }
    };
    // Connected before the start so that no early output is missed.
    QObject::connect(&node, &QProcess::readyReadStandardOutput, consume);
    node.start(QStringLiteral("node"), {QStringLiteral("--experimental-websocket"),
                                        QStringLiteral(ZV_SOURCE_DIR "/tests/web/browser_check.js"),
                                        QString::number(port), server.connectionCode(), outDir});
    ASSERT_TRUE(node.waitForStarted(5000));
    // The events have to keep running while the script works, since the browser polls a server
    // that lives in this very process. The script gets three minutes.
    ASSERT_TRUE(pumpUntil([&] { return node.state() == QProcess::NotRunning; }, 180000))
        << node.readAllStandardError().constData();
    consume();  // what came with the exit
    ASSERT_FALSE(resultLine.isEmpty()) << node.readAllStandardError().constData();
    const QJsonObject result = QJsonDocument::fromJson(resultLine).object();
    const QJsonObject c = result.value("checks").toObject();
    std::cout << "screenshots in " << outDir.toStdString() << "\n";

    EXPECT_EQ(result.value("errors").toArray(), QJsonArray()) << resultLine.constData();
    EXPECT_EQ(c.value("csp").toArray(), QJsonArray());
    EXPECT_TRUE(c.value("linkLogin").toBool());
    EXPECT_TRUE(c.value("codeGoneBeforeLogin").toBool());
    EXPECT_EQ(c.value("addressBar").toString(), QStringLiteral("https://127.0.0.1:%1/").arg(port));
    EXPECT_TRUE(c.value("transferTab").toBool());
    const QJsonObject storage = c.value("tokenStorage").toObject();
    // The token is kept as text with two characters per byte, in the session storage alone:
    // nothing in the local storage and no cookie.
    EXPECT_EQ(storage.value("session").toInt(), 2 * RemoteServer::tokenBytes);
    EXPECT_EQ(storage.value("local").toInt(), 0);
    EXPECT_EQ(storage.value("cookie").toString(), QString());

    EXPECT_EQ(c.value("tiles").toInt(), 3);
    EXPECT_TRUE(c.value("valuesChange").toBool());
    EXPECT_EQ(c.value("values").toArray().at(1).toString(), QStringLiteral("—"));
    EXPECT_EQ(c.value("names").toArray().at(1).toString(), QStringLiteral("<img src=x onerror=alert(1)>"));
    EXPECT_EQ(c.value("injectedElements").toInt(), 0);
    // The colour #ff8800 of the first meter in the browser's notation: 0x88 is 136.
    EXPECT_EQ(c.value("tileColor").toString(), QStringLiteral("rgb(255, 136, 0)"));
    EXPECT_EQ(c.value("notes").toArray(), (QJsonArray{"SPL not calibrated", "", "Overload"}));

    // Drawn at the device's pixel ratio, the height kept over many polls.
    const QJsonArray canvas = c.value("canvasSize").toArray();
    ASSERT_EQ(canvas.size(), 5);
    EXPECT_EQ(canvas.at(4).toDouble(), 3.0);
    // The entries are the drawn width and height, the shown width and height, and the pixel ratio.
    // A height of 300 at a ratio of 3 has to be drawn with 900 pixels; a canvas that grew with
    // each drawing would miss this.
    EXPECT_EQ(canvas.at(3).toInt(), 300);
    EXPECT_EQ(canvas.at(1).toInt(), 900);
    EXPECT_EQ(canvas.at(0).toInt(), 3 * canvas.at(2).toInt());

    EXPECT_TRUE(c.value("disabledButtons").toBool());
    EXPECT_TRUE(c.value("runningLook").toBool());
    EXPECT_EQ(c.value("runningTexts").toArray(),
              (QJsonArray{"■ Stop logging", "■ Stop the timer", "Timer: Next capture in 00:42", "Next capture in 00:42"}));
    // In order of arrival. The buttons disabled in mode 1 must have added nothing.
    EXPECT_EQ(actions, (QStringList{"logStart", "capture", "timerStart", "logStop", "timerStop"}));
    const QJsonObject messages = c.value("actionMessages").toObject();
    EXPECT_EQ(messages.value("log").toString(), QStringLiteral("Done: <i>logStart</i>"));
    EXPECT_EQ(messages.value("capture").toString(), QStringLiteral("Done: <i>capture</i>"));
    EXPECT_EQ(messages.value("timer").toString(), QStringLiteral("Done: <i>timerStart</i>"));

    // The dark ground fills a phone's screen below a short page.
    const QJsonArray ground = c.value("phoneGround").toArray();
    ASSERT_EQ(ground.size(), 4);
    EXPECT_GE(ground.at(0).toInt(), ground.at(1).toInt());
    EXPECT_EQ(ground.at(2).toString(), QStringLiteral("rgb(20, 23, 31)"));
    EXPECT_EQ(ground.at(3).toString(), QStringLiteral("rgb(20, 23, 31)"));

    EXPECT_TRUE(c.value("japanese").toBool());
    const QJsonArray ja = c.value("japaneseTexts").toArray();
    EXPECT_TRUE(ja.contains(QStringLiteral("音圧レベル")));
    // A text of nothing but Latin letters and spaces counts as left untranslated. One with a digit
    // or another sign passes, and so does an empty one.
    for (const auto& t : ja)
        EXPECT_FALSE(t.toString().contains(QRegularExpression(QStringLiteral("^[A-Za-z ]+$")))) << t.toString().toStdString();

    EXPECT_TRUE(c.value("tokenFromAddressIgnored").toBool());
    EXPECT_EQ(c.value("wrongCode").toString(), QStringLiteral("The code is not right. Check it in Orvane."));
    EXPECT_TRUE(c.value("formLogin").toBool());
    EXPECT_TRUE(c.value("backToLogin").toBool());
    // The script has to report a null here: a missing entry would be undefined, for which isNull()
    // is false.
    EXPECT_TRUE(c.value("tokenForgotten").isNull());
    // The seconds left differ from run to run, so any number is accepted.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^誤ったコードが多すぎます。[0-9]+ 秒後")).match(c.value("locked").toString()).hasMatch())
        << c.value("locked").toString().toStdString();
}

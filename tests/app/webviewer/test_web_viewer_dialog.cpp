// The web viewer dialog offscreen with a real certificate in the test data
// folder, and its QR codes read back by zbarimg.
#include "web_test_support.h"

#include "app/shell/language.h"
#include "app/webviewer/firewall.h"
#include "app/webviewer/web_viewer_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zv::app::RemoteServer;
using zv::app::WebViewerDialog;
using zv::test::pumpUntil;
using zv::test::runTool;

namespace fw = zv::app::firewall;

namespace {

// What zbarimg reads from an image; empty when it finds no code.
QString decodeQr(const QImage& image)
{
    // The image goes through a file because zbarimg is a separate program; the folder and the file
    // vanish on return.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qr.png"));
    if (!image.save(path))
        return QString();
    // --raw leaves out the code type zbarimg would put before the text, and -q its messages.
    const auto result = runTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (result.exitCode != 0)
        return QString();
    // zbarimg ends the text with a line break, which trimmed() takes off.
    return QString::fromUtf8(result.out).trimmed();
}

// Port 0 makes the system pick one. The probe closes on return, so the port is free at that moment
// but not reserved, and should be used soon.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// Gives the first match, or null when there is none. T must be named in the call, as it cannot be
// deduced from a lambda.
template <typename T> T* child(WebViewerDialog& dialog, const std::function<bool(T*)>& match)
{
    for (T* w : dialog.findChildren<T*>())
        if (match(w))
            return w;
    return nullptr;
}

// The widgets are found anew by what they look like, since the dialog does not hand them out. The
// dialog keeps a pointer to the server, so the server is declared first and outlives it.
struct Dialog : ::testing::Test {
    // The second callback, which handles actions, is left empty: no test here sends one.
    RemoteServer server{RemoteServer::Callbacks{[] { return QJsonObject{{"lang", "en"}}; }, {}}};
    std::unique_ptr<WebViewerDialog> dialog;

    void SetUp() override
    {
        // Written before the dialog is made, so that it starts from a free port and not from what
        // an earlier test stored.
        QSettings().setValue(QStringLiteral("web/port"), int(freePort()));
        dialog = std::make_unique<WebViewerDialog>(&server);
        dialog->show();
    }
    void TearDown() override
    {
        // The dialog goes before the server is stopped, so it no longer watches the server at that
        // point.
        dialog.reset();
        server.stop();
    }
    QPushButton* startButton()
    {
        // Found by being checkable, because its text changes between start and stop and with the
        // language.
        return child<QPushButton>(*dialog, [](QPushButton* b) { return b->isCheckable(); });
    }
    QLabel* codeLabel()
    {
        return child<QLabel>(*dialog, [](QLabel* l) { return l->objectName() == QLatin1String("valueChip"); });
    }
    QLabel* qrLabel()
    {
        // Found by its size alone: when the label's size in the dialog changes, this must change
        // with it, or the result is null.
        return child<QLabel>(*dialog, [](QLabel* l) { return l->size() == QSize(220, 220); });
    }
    // Matches the beginning of the text, so it depends on the language in use. Hidden labels are
    // found too; a test that cares about visibility has to ask for it.
    QLabel* labelStarting(const QString& start)
    {
        return child<QLabel>(*dialog, [&](QLabel* l) { return l->text().startsWith(start); });
    }
    QSpinBox* portSpin() { return dialog->findChild<QSpinBox*>(); }
    QComboBox* addresses() { return dialog->findChild<QComboBox*>(); }
};

} // namespace

TEST(QrImage, ModulesBorderAndTextDecode)
{
    const QString text = QStringLiteral("https://192.168.1.20:8765/#code=012345");
    const QImage image = zv::app::makeQrImage(text, 6);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(222, 222));  // 29 modules + 8 of border, 6 px each
    // The border is white, the finder pattern's corner dark.
    for (const QPoint p : {QPoint(0, 0), QPoint(23, 23), QPoint(221, 0), QPoint(0, 221)})
        EXPECT_EQ(image.pixel(p), qRgb(255, 255, 255));
    // The border is 4 modules of 6 pixels on each side, so pixel 23 is the last white one and 24
    // the first of the code.
    EXPECT_EQ(image.pixel(24, 24), qRgb(0, 0, 0));
    EXPECT_EQ(decodeQr(image), text);

    // The largest QR code holds 2953 bytes, so 8000 small letters cannot fit. This and a module
    // size of 0 give a null image.
    EXPECT_TRUE(zv::app::makeQrImage(QString(8000, QLatin1Char('x')), 6).isNull());
    EXPECT_TRUE(zv::app::makeQrImage(text, 0).isNull());
}

// The code as the label shows it, grabbed: the shortest and the longest IPv4 address.
TEST(QrImage, TheLabelAsShownDecodesForShortAndLongAddresses)
{
    // The texts have 33, 38 and 42 characters, so the image is tried at both ends of the range and
    // in between.
    for (const QString& text : {QStringLiteral("https://1.1.1.1:1024/#code=000000"),
                                QStringLiteral("https://192.168.1.20:8765/#code=012345"),
                                QStringLiteral("https://255.255.255.255:65535/#code=999999")}) {
        // The image must have the label's exact size: the label does not scale its pixmap and
        // would cut off a larger one.
        const QImage image = zv::app::qrLabelImage(text, WebViewerDialog::qrSize);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(WebViewerDialog::qrSize, WebViewerDialog::qrSize));
        QLabel label;
        label.setFixedSize(WebViewerDialog::qrSize, WebViewerDialog::qrSize);
        label.setAlignment(Qt::AlignCenter);
        label.setPixmap(QPixmap::fromImage(image));
        label.show();
        // Reads the label as painted, not the image given to it, so a code cut or blurred on the
        // way to the screen would be noticed.
        EXPECT_EQ(decodeQr(label.grab().toImage()), text) << text.toStdString();
    }
}

// Follows one start through everything the dialog shows, comparing it with the server and with
// outside tools, then stops and starts again to see that code and picture are renewed.
TEST_F(Dialog, StartShowsCodeFingerprintAddressAndAQrOfThem)
{
    EXPECT_TRUE(startButton()->text().contains(QStringLiteral("Start")));
    EXPECT_TRUE(labelStarting(QStringLiteral("Off. Nobody"))) << "stopped status";
    startButton()->click();
    ASSERT_TRUE(server.isRunning());
    EXPECT_TRUE(startButton()->isChecked());
    EXPECT_EQ(startButton()->text(), QStringLiteral("■  Stop"));
    // The port cannot be changed while the server uses it; it is free to edit again after the stop
    // below.
    EXPECT_FALSE(portSpin()->isEnabled());

    const QString code = codeLabel()->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(code).hasMatch()) << code.toStdString();
    EXPECT_EQ(code, server.connectionCode());

    QLabel* fingerprint = labelStarting(QStringLiteral("Self-signed. SHA-256: "));
    ASSERT_TRUE(fingerprint);
    // What follows the label's opening words: 32 bytes as pairs of hex digits with 31 colons
    // between them, 95 characters.
    const QString printed = fingerprint->text().mid(QStringLiteral("Self-signed. SHA-256: ").size());
    EXPECT_EQ(printed.size(), 95);
    // What openssl s_client is served.
    const auto served = runTool(QStringLiteral("bash"),
                                {QStringLiteral("-c"),
                                 QStringLiteral("openssl s_client -connect 127.0.0.1:%1 </dev/null 2>/dev/null"
                                                " | openssl x509 -noout -fingerprint -sha256")
                                     .arg(server.serverPort())});
    // The certificate comes from a real TLS handshake, so this checks what a browser would get.
    // Only the part after the equals sign is compared, so openssl's label plays no role.
    EXPECT_EQ(QString::fromLatin1(served.out).trimmed().section(QLatin1Char('='), 1), printed);

    // A computer with no address to offer has no QR code to read, so the test checks what is said
    // about it and ends there.
    if (addresses()->count() == 0) {
        EXPECT_TRUE(labelStarting(QStringLiteral("This computer has no ")));
        EXPECT_TRUE(qrLabel()->pixmap().isNull());
        return;
    }
    for (int i = 0; i < addresses()->count(); ++i)
        EXPECT_TRUE(addresses()->itemText(i).startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(labelStarting(QStringLiteral("Open the address in a browser")));
    const QString first = decodeQr(qrLabel()->grab().toImage());
    EXPECT_EQ(first, addresses()->currentText() + QStringLiteral("#code=") + code);

    // Stop and start: a new code and a new QR code.
    startButton()->click();
    EXPECT_FALSE(server.isRunning());
    EXPECT_TRUE(portSpin()->isEnabled());
    startButton()->click();
    ASSERT_TRUE(server.isRunning());
    const QString second = decodeQr(qrLabel()->grab().toImage());
    EXPECT_EQ(second, addresses()->currentText() + QStringLiteral("#code=") + server.connectionCode());
    // A new code can equal the old one by chance, and then the two pictures rightly say the same.
    if (server.connectionCode() != code) {
        EXPECT_NE(second, first);
    }
}

// Only addresses a phone can reach are offered and put into the QR code; a
// computer with public addresses only is told so.
TEST_F(Dialog, OnlyServedAddressesAreOfferedAndAPublicOnlyComputerIsTold)
{
    QList<QHostAddress> computer;
    // The server asks this function for the computer's addresses, so the loop can swap the list
    // and have refresh() show the outcome without touching the real network.
    server.setAddressList([&] { return computer; });
    struct Case {
        const char* name;
        QList<QHostAddress> addresses;
        QStringList offered;  // without scheme and port
        QString status;       // how the status line begins
    };
    const Case cases[] = {
        {"public only", {QHostAddress("203.0.113.7"), QHostAddress("100.64.1.1")}, {},
         "This computer has no private network address: the web viewer can be used only from this computer."},
        {"public and private", {QHostAddress("203.0.113.7"), QHostAddress("172.32.0.1"), QHostAddress("10.1.2.3"),
                                QHostAddress("192.168.1.20")},
         {"10.1.2.3", "192.168.1.20"}, "Open the address in a browser"},
        {"link-local only", {QHostAddress("169.254.3.4")}, {}, "This computer has no private network address"},
        {"none", {}, {}, "This computer has no network address: connect it to a network."},
    };
    startButton()->click();
    ASSERT_TRUE(server.isRunning());
    const QString port = QString::number(server.serverPort());
    for (const Case& c : cases) {
        computer = c.addresses;
        dialog->refresh();
        QStringList shown;
        for (int i = 0; i < addresses()->count(); ++i)
            shown << addresses()->itemText(i);
        QStringList expected;
        for (const QString& a : c.offered)
            expected << QStringLiteral("https://%1:%2/").arg(a, port);
        // Joined into one string so that a failure prints both lists in readable form; the order
        // has to match too.
        EXPECT_EQ(shown.join(' ').toStdString(), expected.join(' ').toStdString()) << c.name;
        EXPECT_TRUE(labelStarting(c.status)) << c.name << ": " << c.status.toStdString();
        const QString qr = decodeQr(qrLabel()->grab().toImage());
        // The code carries the first address offered; with none offered the label must not keep
        // the picture of an earlier row.
        if (expected.isEmpty())
            EXPECT_TRUE(qr.isEmpty()) << c.name << ": " << qr.toStdString();
        else
            EXPECT_EQ(qr, expected.first() + QStringLiteral("#code=") + server.connectionCode()) << c.name;
    }
}

// A listening socket occupies the port for the whole test, so the start has to fail. The same
// dialog must then start with another port.
TEST_F(Dialog, APortInUseGivesTheStartErrorAndTheChosenPortIsStored)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    portSpin()->setValue(holder.serverPort());
    // Stored as soon as the value changes, before any start, so even a port that turns out to be
    // taken is kept.
    EXPECT_EQ(QSettings().value(QStringLiteral("web/port")).toInt(), int(holder.serverPort()));
    startButton()->click();
    EXPECT_FALSE(server.isRunning());
    EXPECT_TRUE(portSpin()->isEnabled());
    EXPECT_FALSE(startButton()->isChecked());
    // The reason after the colon is left open, as it comes with the failure itself.
    EXPECT_TRUE(labelStarting(QStringLiteral("The web viewer could not start on port %1: ").arg(holder.serverPort())));

    portSpin()->setValue(freePort());
    startButton()->click();
    EXPECT_TRUE(server.isRunning());
}

// A client program logs in and polls, then exits. The count has to reach one and return to zero
// without a message from the client.
TEST_F(Dialog, APollingBrowserIsCountedAndGoesAfterFiveSeconds)
{
    startButton()->click();
    ASSERT_TRUE(server.isRunning());
    // The pointer is kept because the text it was found by is about to change.
    QLabel* count = labelStarting(QStringLiteral("0 browser(s)"));
    ASSERT_TRUE(count);
    const auto result = runTool(zv::test::pythonPath(),
                                {zv::test::scriptPath("web_client.py"), QStringLiteral("poll"),
                                 QString::number(server.serverPort()), server.connectionCode(), QStringLiteral("2")});
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    // The client has already ended here; its last poll is recent enough for it still to count.
    EXPECT_TRUE(pumpUntil([&] { return count->text() == QLatin1String("1 browser(s)"); }, 1500));
    // Seven seconds leave room for the five and for the dialog's next look at the count.
    EXPECT_TRUE(pumpUntil([&] { return count->text() == QLatin1String("0 browser(s)"); }, 7000));
}

TEST_F(Dialog, TheFirewallRowIsHiddenWithoutAManagedFirewall)
{
    QLabel* caption = labelStarting(QStringLiteral("Windows firewall"));
    ASSERT_TRUE(caption);
    // Asks whether the label would be seen if the dialog were, so a hidden row is told apart from
    // a dialog that is not on the screen.
    EXPECT_FALSE(caption->isVisibleTo(dialog.get()));
}

namespace {

// Stands in for the system's firewall. The rules and the decline switch belong to the test, which
// can still change them after setBackend() has taken the object over; both must outlive it.
struct FakeFirewall : fw::Backend {
    QSet<QString>* rules;
    bool* decline;
    FakeFirewall(QSet<QString>* r, bool* d) : rules(r), decline(d) {}
    bool available() const override { return true; }
    bool ruleExists(const QString& name) override { return rules->contains(name); }
    QString programPath() const override { return QStringLiteral("C:\\Orvane\\orvane.exe"); }
    // Plays the command instead of running it. Its delete and add steps are applied in the order
    // written, so deleting and then adding the same name leaves the rule in place; the rest of the
    // command is ignored. A decline changes no rule and gives a reason.
    bool runElevated(const QString& command, WId, QString* error) override
    {
        if (*decline) {
            *error = QStringLiteral("Windows did not give administrator rights.");
            return false;
        }
        static const QRegularExpression step(QStringLiteral("(delete|add) rule name=\"([^\"]+)\""));
        for (auto it = step.globalMatch(command); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(1) == QLatin1String("delete"))
                rules->remove(m.captured(2));
            else
                rules->insert(m.captured(2));
        }
        return true;
    }
};

} // namespace

// One dialog is taken through the permission states by way of the fake, so each row begins where
// the previous one ended. The last step shows that a decline leaves the state as it was.
TEST(DialogFirewall, ButtonsFollowTheStateAndADeclineIsShown)
{
    QSet<QString> rules;
    bool decline = false;
    fw::setBackend(std::make_unique<FakeFirewall>(&rules, &decline));
    RemoteServer server{RemoteServer::Callbacks{[] { return QJsonObject(); }, {}}};
    {
        // Lives in an inner block so that it is gone before the fake is taken away below.
        WebViewerDialog dialog(&server);
        dialog.show();
        auto button = [&](const char* text) {
            for (QPushButton* b : dialog.findChildren<QPushButton*>())
                if (b->text() == QLatin1String(text))
                    return b;
            return static_cast<QPushButton*>(nullptr);
        };
        // Uses the button without a null check: all three have to exist from the start, hidden or
        // not.
        auto visible = [&](const char* text) { return button(text)->isVisibleTo(&dialog); };
        // Looks for a visible label, unlike a search by text alone, because a message may remain
        // in a hidden one.
        auto stateShown = [&](const QString& start) {
            for (QLabel* l : dialog.findChildren<QLabel*>())
                if (l->text().startsWith(start) && l->isVisibleTo(&dialog))
                    return true;
            return false;
        };
        ASSERT_TRUE(button("Allow for now"));
        struct Case {
            int mode;
            const char* state;
            bool now, always, remove;
        };
        // The row with -1 changes nothing and checks the dialog as it opens. Mode 0 permits until
        // the stop and still offers the permanent choice, 1 leaves removal alone, and 2 returns to
        // the first state.
        const Case cases[] = {
            {-1, "Not allowed by Orvane.", true, true, false},
            {0, "Allowed until the web viewer stops", false, true, true},
            {1, "Always allowed", false, false, true},
            {2, "Not allowed by Orvane.", true, true, false},
        };
        for (const Case& c : cases) {
            if (c.mode >= 0)
                dialog.changeFirewall(c.mode);
            EXPECT_TRUE(stateShown(QLatin1String(c.state))) << c.mode;
            EXPECT_EQ(visible("Allow for now"), c.now) << c.mode;
            EXPECT_EQ(visible("Always allow"), c.always) << c.mode;
            EXPECT_EQ(visible("Remove permission"), c.remove) << c.mode;
        }
        // The previous row has removed the permission, so the click asks for a new one. The reason
        // appears next to the old state, and the button stays for another try.
        decline = true;
        button("Allow for now")->click();
        EXPECT_TRUE(stateShown(QStringLiteral("Windows did not give administrator rights.")));
        EXPECT_TRUE(stateShown(QStringLiteral("Not allowed by Orvane.")));
        EXPECT_TRUE(visible("Allow for now"));
    }
    // The fake points at local variables of this test, so it must not stay in place after the
    // return.
    fw::setBackend(nullptr);
}

TEST_F(Dialog, JapaneseRetranslatesEveryText)
{
    // Started first, because the address hint and the fingerprint are among the texts checked
    // below.
    startButton()->click();
    ASSERT_TRUE(server.isRunning());
    const QString englishTitle = dialog->windowTitle();
    const QString englishButton = startButton()->text();
    QStringList english;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        english << l->text();
    zv::app::Language language;
    language.setLanguage(QStringLiteral("ja"));
    // Lets the events of the language change reach the widgets before their texts are read.
    QCoreApplication::processEvents();
    EXPECT_NE(dialog->windowTitle(), englishTitle);
    EXPECT_NE(startButton()->text(), englishButton);
    // Beginnings of the English labels; none may be left, hidden ones such as the firewall caption
    // included.
    for (const char* start : {"Port", "Connection code", "Address", "Looking now", "Certificate", "Open the address",
                              "Self-signed", "Windows firewall"})
        EXPECT_FALSE(labelStarting(QLatin1String(start))) << start;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        EXPECT_FALSE(b->text() == QLatin1String("Close") || b->text().contains(QLatin1String("Allow"))) << b->text().toStdString();
    // Returning shows that the texts are set anew with each change, and leaves English for the
    // tests that follow, which search by English words.
    language.setLanguage(QStringLiteral("en"));
    QCoreApplication::processEvents();
    EXPECT_EQ(startButton()->text(), englishButton);
}

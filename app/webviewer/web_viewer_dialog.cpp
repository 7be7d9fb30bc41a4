/*
 * Shows and controls the web viewer's server: start and stop, port, connection code, addresses
 * with a QR code, certificate fingerprint and firewall permission. The server holds the running
 * state; user actions change the server or the firewall and then call refresh(), which redraws
 * from what the server reports, and the server's own change signal leads there too.
 * `statusMessage` carries the text of a failed action into refresh(), where it takes the place of
 * the normal status. Texts are set apart from the widgets, so a language change can set them
 * again.
 */
#include "app/webviewer/web_viewer_dialog.h"

#include "app/graphs/help_button.h"
#include "app/shell/theme.h"
#include "app/webviewer/firewall.h"
#include "app/webviewer/remote_server.h"
#include "app/webviewer/web_certificate.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <qrcodegen/qrcodegen.hpp>

#include <stdexcept>

namespace zv::app {

namespace {

constexpr int defaultPort = 8765;
const char* const portKey = "web/port";

} // namespace

// Draws each dark module as a square of `scale` pixels. Returns a null image for a scale below 1
// or a text too long for a QR code.
QImage makeQrImage(const QString& text, int scale)
{
    if (scale < 1)
        return QImage();
    const QByteArray utf8 = text.toUtf8();
    try {
        const qrcodegen::QrCode qr = qrcodegen::QrCode::encodeText(utf8.constData(), qrcodegen::QrCode::Ecc::MEDIUM);
        const int n = qr.getSize();
        // The 8 extra modules are the quiet zone, 4 on each side, which scanners need to find the
        // code. With 29 modules and scale 6 the image is 6 * 37 = 222 pixels wide.
        QImage image(scale * (n + 8), scale * (n + 8), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (qr.getModule(x, y))
                    painter.fillRect(scale * (x + 4), scale * (y + 4), scale, scale, Qt::black);
        return image;
    } catch (const std::exception&) {
        // qrcodegen throws data_too_long (a length_error) for text no version holds.
        return QImage();
    }
}

QImage qrLabelImage(const QString& text, int size)
{
    // Six pixels per module, fitted to the label without smoothing: the
    // grabbed label decodes for every IPv4 address (the tests read it back).
    const QImage image = makeQrImage(text, 6);
    if (image.isNull())
        return image;
    // Keeps the image square. Smoothing would put grey pixels on the module edges.
    return image.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation);
}

// Builds the widgets without texts, connects them, and only then fills in state and texts, because
// those calls touch nearly all the widgets created here.
WebViewerDialog::WebViewerDialog(RemoteServer* server_, QWidget* parent)
    : QDialog(parent), server(server_)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    layout->setSpacing(14);

    introLabel = new QLabel(this);
    introLabel->setWordWrap(true);
    layout->addWidget(introLabel);

    auto* portRow = new QHBoxLayout();
    portRow->setSpacing(8);
    portLabel = new QLabel(this);
    portSpin = new QSpinBox(this);
    // Starts above the ports that many systems reserve for privileged programs, and its upper end
    // still fits the quint16 that start() is given.
    portSpin->setRange(1024, 65535);
    portSpin->setMinimumSize(110, 32);
    // Set before the signal is connected, so loading does not write the setting back. The spin box
    // clamps a stored value outside its range: 80 becomes 1024.
    portSpin->setValue(QSettings().value(QLatin1String(portKey), defaultPort).toInt());
    startButton = new QPushButton(this);
    theme::setPrimaryRole(startButton);
    // A click flips the checked state by itself, even if the server then fails to start; refresh()
    // puts it right.
    startButton->setCheckable(true);
    portRow->addWidget(portLabel);
    portRow->addWidget(new HelpButton(179, this));
    portRow->addWidget(portSpin);
    portRow->addStretch(1);
    portRow->addWidget(startButton);
    portRow->addWidget(new HelpButton(178, this));
    layout->addLayout(portRow);

    card = new QFrame(this);
    theme::setCard(card);
    auto* cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(18, 14, 18, 14);
    cardLayout->setSpacing(18);
    qrLabel = new QLabel(card);
    // The label has the size qrLabelImage() is asked for, so the pixmap is shown without further
    // scaling.
    qrLabel->setFixedSize(qrSize, qrSize);
    qrLabel->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(qrLabel, 0, Qt::AlignTop);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    // Spare width goes to the value column, spare height to the empty row 4, which keeps the rows
    // together at the top.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    codeCaption = new QLabel(card);
    codeLabel = new QLabel(card);
    codeLabel->setObjectName(QStringLiteral("valueChip"));
    codeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The code is shown literally and never read as markup.
    codeLabel->setTextFormat(Qt::PlainText);
    // Works on a copy of the font, which takes effect only through setFont().
    QFont codeFont = codeLabel->font();
    codeFont.setPointSizeF(codeFont.pointSizeF() * 2);
    codeFont.setLetterSpacing(QFont::PercentageSpacing, 125);
    codeLabel->setFont(codeFont);
    addressCaption = new QLabel(card);
    addressCombo = new QComboBox(card);
    lookingCaption = new QLabel(card);
    browserLabel = new QLabel(card);
    certificateCaption = new QLabel(card);
    fingerprintLabel = new QLabel(card);
    fingerprintLabel->setWordWrap(true);
    fingerprintLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fingerprintLabel->setTextFormat(Qt::PlainText);
    // The fingerprint is a value, not a caption, but shares the captions' look.
    for (QLabel* caption : {codeCaption, addressCaption, lookingCaption, certificateCaption, fingerprintLabel})
        theme::setCaption(caption);
    grid->addWidget(codeCaption, 0, 0);
    grid->addWidget(new HelpButton(180, card), 0, 1);
    grid->addWidget(codeLabel, 0, 2, Qt::AlignLeft);
    grid->addWidget(addressCaption, 1, 0);
    grid->addWidget(new HelpButton(181, card), 1, 1);
    grid->addWidget(addressCombo, 1, 2, Qt::AlignLeft);
    grid->addWidget(lookingCaption, 2, 0);
    grid->addWidget(new HelpButton(182, card), 2, 1);
    grid->addWidget(browserLabel, 2, 2);
    grid->addWidget(certificateCaption, 3, 0, Qt::AlignTop);
    grid->addWidget(new HelpButton(183, card), 3, 1, Qt::AlignTop);
    grid->addWidget(fingerprintLabel, 3, 2);
    cardLayout->addLayout(grid, 1);
    layout->addWidget(card);

    firewallRow = new QWidget(this);
    auto* firewallLayout = new QHBoxLayout(firewallRow);
    firewallLayout->setContentsMargins(0, 0, 0, 0);
    firewallLayout->setSpacing(8);
    firewallCaption = new QLabel(firewallRow);
    firewallStateLabel = new QLabel(firewallRow);
    firewallStateLabel->setWordWrap(true);
    firewallLayout->addWidget(firewallCaption);
    firewallLayout->addWidget(new HelpButton(184, firewallRow));
    firewallLayout->addWidget(firewallStateLabel, 1);
    allowNowButton = new QPushButton(firewallRow);
    allowAlwaysButton = new QPushButton(firewallRow);
    removeButton = new QPushButton(firewallRow);
    const QIcon shield = style()->standardIcon(QStyle::SP_VistaShield);
    // Numbers the buttons in list order for changeFirewall(): 0 allow now, 1 allow always, 2
    // remove. Reordering the list changes what each button does.
    int mode = 0;
    for (QPushButton* b : {allowNowButton, allowAlwaysButton, removeButton}) {
        theme::setSecondaryRole(b);
        b->setIcon(shield);
        firewallLayout->addWidget(b);
        // `mode` is captured by value; by reference, each click would read a variable that is gone
        // once the constructor returns.
        connect(b, &QPushButton::clicked, this, [this, mode] { changeFirewall(mode); });
        ++mode;
    }
    // Only where the program manages a firewall (none on this system).
    firewallRow->setVisible(firewall::available());
    layout->addWidget(firewallRow);

    statusLabel = new QLabel(this);
    statusLabel->setWordWrap(true);
    theme::setCaption(statusLabel);
    layout->addWidget(statusLabel);

    auto* closeRow = new QHBoxLayout();
    closeRow->addStretch(1);
    closeButton = new QPushButton(this);
    theme::setSecondaryRole(closeButton);
    closeRow->addWidget(closeButton);
    layout->addLayout(closeRow);

    // Stores each change at once, so the port is kept even if the server is never started.
    connect(portSpin, &QSpinBox::valueChanged, this,
            [](int port) { QSettings().setValue(QLatin1String(portKey), port); });
    connect(startButton, &QPushButton::clicked, this, &WebViewerDialog::toggleServer);
    // Choosing another address only needs a new QR code, not a full refresh.
    connect(addressCombo, &QComboBox::currentIndexChanged, this, &WebViewerDialog::updateQrCode);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Keeps the dialog current when the server changes without a click here, for example in its
    // browser count.
    connect(server, &RemoteServer::changed, this, &WebViewerDialog::refresh);

    updateFirewallState();
    // Ends in refresh(), so the dialog is right from the start even when the server is already
    // running.
    retranslateUi();
}

// Stops a running server, else starts one. The server's state decides, not the button's checked
// state, which the click has already flipped.
void WebViewerDialog::toggleServer()
{
    if (server->isRunning()) {
        server->stop();
        // Rule state 1 is the permission meant to last until the viewer stops. Asking for it as
        // well as for the flag also finds a temporary rule that the flag does not report. A
        // permanent rule alone (state 2) stays.
        if (firewall::temporaryRuleAdded() || firewall::ruleState() == 1) {
            QString error;
            // The server has already stopped at this point; a failure here only leaves a message
            // for refresh() to show.
            if (!firewall::removeRules(window()->winId(), &error))
                statusMessage = tr("The temporary firewall permission was not removed: %1").arg(error);
            updateFirewallState();
        }
        refresh();
        return;
    }
    // Clears what an earlier attempt left, or refresh() would go on showing it after a successful
    // start.
    statusMessage.clear();
    WebCertificate certificate;
    QString error;
    if (!loadOrCreateWebCertificate(&certificate, &error)) {
        statusMessage = tr("The certificate for HTTPS could not be made: %1").arg(error);
    } else {
        // The certificate is handed over before start(), so the server has it when it begins to
        // listen.
        server->setCertificate(certificate.certificate, certificate.key);
        const int port = portSpin->value();
        if (!server->start(quint16(port), &error, false))
            statusMessage = tr("The web viewer could not start on port %1: %2. Choose another port.")
                                .arg(QString::number(port), error);
    }
    // Runs after success and failure alike; after a failure it unchecks the button and shows the
    // message.
    refresh();
}

// Redraws everything that depends on the server. Safe to call at any time, as it changes only
// widgets and never the server.
void WebViewerDialog::refresh()
{
    const bool running = server->isRunning();
    // setChecked() does not emit clicked, so this cannot lead back into toggleServer().
    startButton->setChecked(running);
    startButton->setText(running ? tr("■  Stop") : tr("▶  Start"));
    // The port is read only at start, so editing it while running would show a port that is not in
    // use.
    portSpin->setEnabled(!running);
    card->setVisible(running);
    if (running) {
        codeLabel->setText(server->connectionCode());
        const QSslCertificate certificate = server->certificate();
        fingerprintLabel->setText(certificate.isNull()
                                      ? QString()
                                      : tr("Self-signed. SHA-256: %1").arg(certificateFingerprint(certificate)));
        const QStringList urls = server->urls();
        {
            // Clearing and refilling would fire currentIndexChanged and draw a QR code for each
            // passing selection. With signals blocked, the single call to updateQrCode() below
            // does it once.
            const QSignalBlocker block(addressCombo);
            const QString chosen = addressCombo->currentText();
            addressCombo->clear();
            addressCombo->addItems(urls);
            // The user's choice is found again by its text, since positions shift when networks
            // come and go: an address that moved from entry 2 to entry 1 stays selected. One that
            // is gone gives -1, and the first entry is taken.
            const int index = addressCombo->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
            addressCombo->setCurrentIndex(index >= 0 ? index : 0);
        }
        theme::fitComboWidth(addressCombo);
        // An address must be read whole, its closing "/" included.
        addressCombo->setMinimumWidth(addressCombo->minimumWidth() + 16);
        browserLabel->setText(tr("%n browser(s)", nullptr, server->browserCount()));
        // Public addresses are not offered: phones there would be turned away.
        const bool onlyUnserved = urls.isEmpty() && !server->networkAddresses().isEmpty();
        const QString noAddress = onlyUnserved
            ? tr("This computer has no private network address: the web viewer can be used only from this "
                 "computer. Connect it to a local network to reach it from a phone.")
            : tr("This computer has no network address: connect it to a network.");
        QString status = urls.isEmpty() ? noAddress
                                        : tr("Open the address in a browser on the same network, or scan the QR "
                                             "code. The browser warns once about the certificate: continue to the "
                                             "page. The web viewer stops when Orvane closes.");
        // A message from the last action takes precedence over the normal hint.
        if (!statusMessage.isEmpty())
            status = statusMessage;
        statusLabel->setText(status);
        // Needed even when the address stayed the same, because the connection code may have
        // changed.
        updateQrCode();
    } else {
        statusLabel->setText(statusMessage.isEmpty() ? tr("Off. Nobody can see the measurement from another device.")
                                                     : statusMessage);
        // The card is hidden by now; clearing drops the image that held the old connection code.
        qrLabel->clear();
    }
    // The card and the status text change the height needed, so the window is fitted last.
    adjustSize();
}

// Draws the QR code for the chosen address, or clears it when there is no address or the server is
// off.
void WebViewerDialog::updateQrCode()
{
    const QString address = addressCombo->currentText();
    if (address.isEmpty() || !server->isRunning()) {
        qrLabel->clear();
        return;
    }
    // The code travels in the fragment, after "#". Browsers keep that part to themselves and do
    // not send it in the request, so the page itself has to read it.
    const QImage image = qrLabelImage(address + QStringLiteral("#code=") + server->connectionCode(), qrSize);
    if (image.isNull())
        qrLabel->clear();
    else
        qrLabel->setPixmap(QPixmap::fromImage(image));
}

// Reads the rule state afresh and fits the text and buttons to it. Where no firewall is managed,
// the row stays as built and hidden.
void WebViewerDialog::updateFirewallState()
{
    if (!firewall::available())
        return;
    firewallState = firewall::ruleState();
    // Indexed by rule state. The texts are only marked for translation here; tr() looks them up at
    // each call, so a static table still follows a language change.
    static const char* const states[] = {
        QT_TR_NOOP("Not allowed by Orvane. If Windows asked and you allowed it, nothing more is needed."),
        QT_TR_NOOP("Allowed until the web viewer stops (all networks)."),
        QT_TR_NOOP("Always allowed (private and domain networks)."),
    };
    // The index is clamped, but the buttons below compare the value as it is: a state of -1 would
    // show the first text and no button.
    firewallStateLabel->setText(tr(states[qBound(0, firewallState, 2)]));
    // State 0 offers both permissions, state 1 a change to permanent or removal, state 2 removal
    // only.
    allowNowButton->setVisible(firewallState == 0);
    allowAlwaysButton->setVisible(firewallState == 0 || firewallState == 1);
    removeButton->setVisible(firewallState == 1 || firewallState == 2);
}

// Runs the action of one firewall button, with `mode` as numbered in the constructor; values other
// than 0 and 1 remove the rules.
void WebViewerDialog::changeFirewall(int mode)
{
    QString error;
    const WId owner = window()->winId();
    bool ok = false;
    if (mode == 0)
        ok = firewall::addRule(false, owner, &error);
    else if (mode == 1)
        ok = firewall::addRule(true, owner, &error);
    else
        ok = firewall::removeRules(owner, &error);
    // Success also clears an older message, so the normal status returns.
    statusMessage = ok ? QString() : error;
    // The state is read back instead of assumed, so the row is right even when the action failed
    // or was declined.
    updateFirewallState();
    refresh();
}

// Sets the fixed texts; those that depend on state come from the two calls at the end. Used by the
// constructor and on each language change, so it must be harmless to repeat.
void WebViewerDialog::retranslateUi()
{
    setWindowTitle(tr("Web viewer"));
    introLabel->setText(tr("See the sound level, the spectrum and the transfer function in a browser on a phone, "
                           "tablet or computer on the same network (LAN), and capture traces or start a log from "
                           "there. The signal generator and the measurement are only controlled here."));
    portLabel->setText(tr("Port"));
    codeCaption->setText(tr("Connection code"));
    addressCaption->setText(tr("Address"));
    lookingCaption->setText(tr("Looking now"));
    certificateCaption->setText(tr("Certificate"));
    firewallCaption->setText(tr("Windows firewall"));
    allowNowButton->setText(tr("Allow for now"));
    allowNowButton->setToolTip(tr("Lets browsers in until the web viewer stops. Windows asks for administrator rights."));
    allowAlwaysButton->setText(tr("Always allow"));
    allowAlwaysButton->setToolTip(
        tr("Lets browsers in on private networks from now on. Windows asks for administrator rights."));
    removeButton->setText(tr("Remove permission"));
    removeButton->setToolTip(tr("Removes the firewall rule of Orvane. Windows asks for administrator rights."));
    closeButton->setText(tr("Close"));
    updateFirewallState();
    refresh();
}

void WebViewerDialog::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    // The base class gets each event, the language change included.
    QDialog::changeEvent(event);
}

} // namespace zv::app

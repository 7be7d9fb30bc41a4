#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace zv::app {

class HelpButton;
class RemoteServer;

// The QR code of a text: ECC medium, a white border of four modules, every
// module scale × scale px; a null image when the text fits no version.
QImage makeQrImage(const QString& text, int scale);

// The QR code as the dialog shows it: drawn at scale 6 and fitted to a
// label of `size` px keeping its aspect, without smoothing.
QImage qrLabelImage(const QString& text, int size);

// Turns the web viewer on and off and shows how phones get in: the code, the
// addresses with a QR code, the certificate and the browsers looking now.
class WebViewerDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int qrSize = 220;  // px, the QR label's fixed size

    WebViewerDialog(RemoteServer* server, QWidget* parent = nullptr);

    void toggleServer();
    void refresh();
    void updateQrCode();
    void updateFirewallState();
    void changeFirewall(int mode);
    void retranslateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    RemoteServer* server;
    QString statusMessage;  // the last error of a start, stop or firewall change

    QLabel* introLabel = nullptr;
    QLabel* portLabel = nullptr;
    QSpinBox* portSpin = nullptr;
    QPushButton* startButton = nullptr;
    QFrame* card = nullptr;
    QLabel* qrLabel = nullptr;
    QLabel* codeCaption = nullptr;
    QLabel* codeLabel = nullptr;
    QLabel* addressCaption = nullptr;
    QComboBox* addressCombo = nullptr;
    QLabel* lookingCaption = nullptr;
    QLabel* browserLabel = nullptr;
    QLabel* certificateCaption = nullptr;
    QLabel* fingerprintLabel = nullptr;
    QWidget* firewallRow = nullptr;
    QLabel* firewallCaption = nullptr;
    QLabel* firewallStateLabel = nullptr;
    QPushButton* allowNowButton = nullptr;
    QPushButton* allowAlwaysButton = nullptr;
    QPushButton* removeButton = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* closeButton = nullptr;
    int firewallState = 0;
};

} // namespace zv::app

// Draws the web viewer dialog stopped and running (with and without the
// firewall row), to look at by eye. Usage: make_webviewer_pictures <output folder> [en|ja]
#include "app/webviewer/firewall.h"
#include "app/webviewer/remote_server.h"
#include "app/webviewer/web_certificate.h"
#include "app/webviewer/web_viewer_dialog.h"
#include "picture_support.h"

#include <QBuffer>

using namespace zv::app;

namespace {

// A firewall that exists and holds no rule of ours.
struct ShownFirewall : firewall::Backend {
    // Together with ruleExists() this describes a machine that has a firewall but no rule yet.
    bool available() const override { return true; }
    bool ruleExists(const QString&) override { return false; }
    // Reports success without running anything, so drawing the pictures can't change the real
    // firewall.
    bool runElevated(const QString&, WId, QString*) override { return true; }
};

// Builds a PKCS#12 bundle in memory and unpacks it with Qt. Key and certificate come from the same
// bundle, so they belong together; the password that seals it must also open it.
WebCertificate pictureCertificate()
{
    WebCertificate made;
    QString error;
    const QByteArray pass("pictures");
    QByteArray p12 = makeSelfSignedPkcs12({QStringLiteral("127.0.0.1")}, {QStringLiteral("localhost")}, 30, pass, &error);
    QBuffer buffer(&p12);
    buffer.open(QIODevice::ReadOnly);
    QSslCertificate::importPkcs12(&buffer, &made.key, &made.certificate, nullptr, pass);
    return made;
}

bool shoot(WebViewerDialog& dialog, const QString& path)
{
    // The dialog is shown and refreshed first, then settle() works off the pending events, so the
    // grab holds the finished layout.
    dialog.show();
    dialog.refresh();
    zv::pictures::settle();
    return zv::pictures::save(dialog.grab(), path);
}

} // namespace

int main(int argc, char** argv)
{
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        bool ok = true;
        // Declared outside both blocks because each dialog is given its address and must be gone
        // before it.
        RemoteServer server{RemoteServer::Callbacks{[] { return QJsonObject(); }, {}}};
        {
            WebViewerDialog dialog(&server);
            // With &= the right side runs even after a failure, so one unwritten picture doesn't
            // stop the later ones.
            ok &= shoot(dialog, dir + QStringLiteral("/web_viewer_stopped.png"));
            const WebCertificate certificate = pictureCertificate();
            server.setCertificate(certificate.certificate, certificate.key);
            QString error;
            ok &= server.start(0, &error, false);
            ok &= shoot(dialog, dir + QStringLiteral("/web_viewer_running.png"));
        }
        // Installed between the two dialogs: the first is already destroyed, and the second is
        // built with this backend in place while the server still runs.
        firewall::setBackend(std::make_unique<ShownFirewall>());
        {
            WebViewerDialog dialog(&server);
            ok &= shoot(dialog, dir + QStringLiteral("/web_viewer_running_firewall.png"));
        }
        firewall::setBackend(nullptr);
        server.stop();
        return ok;
    });
}

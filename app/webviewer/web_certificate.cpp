/*
 * Supplies the HTTPS certificate: a saved one is unsealed and unpacked, and when that fails or it
 * expires soon a new one is made. Creation runs from collecting addresses and names through the
 * PKCS#12 container and the per-user seal to the file, then loads that file again. Files at the
 * older locations are moved before the lookup.
 */
#include "app/webviewer/web_certificate.h"

#include "app/shell/read_file.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSettings>
#include <QSslSocket>
#include <QStandardPaths>

namespace zv::app {

namespace {

constexpr qint64 maxCertificateFileBytes = 1 << 20;
constexpr int validDays = 825;
// 30 days, or 2,592,000 seconds.
constexpr qint64 renewBeforeSeconds = 30LL * 24 * 3600;

} // namespace

// Making and loading must see the same value: after a change of the setting, a container made
// before no longer opens and is replaced.
QByteArray webCertificatePassphrase()
{
    // Not the protection (that is the per-user seal); only the container's own.
    return QSettings().value(QStringLiteral("web/certificatePassphrase"), QStringLiteral("orvane web viewer key"))
        .toString().toUtf8();
}

QString platformErrorText(const char* call, quint32 code)
{
    // The code is padded with zeros: 0x1A after "X509_sign" reads "X509_sign (0x0000001a)".
    return QStringLiteral("%1 (0x%2)").arg(QLatin1String(call)).arg(code, 8, 16, QLatin1Char('0'));
}

QString certificateFingerprint(const QSslCertificate& certificate)
{
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

// Belongs before the first TLS use, since Qt does not switch backends once one is in use.
void selectTlsBackend()
{
    if (QSslSocket::availableBackends().contains(QStringLiteral("schannel")))
        QSslSocket::setActiveBackend(QStringLiteral("schannel"));
}

QString webCertificatePath()
{
    // A folder of its own: the data folder is made for others to read.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/web-viewer/web-viewer.p12");
}

QString legacyWebCertificatePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/web-viewer.p12");
}

// Unseals, then unpacks. `out` is written only when both worked, so a failed load leaves it as it
// was.
bool loadWebCertificate(const QString& path, WebCertificate* out, QString* error, const ProtectionScope& scope)
{
    QByteArray sealed;
    if (!readFileCapped(path, maxCertificateFileBytes, &sealed, error))
        return false;
    bool ok = false;
    QByteArray container = unprotectForCurrentUser(sealed, &ok, scope);
    if (!ok) {
        if (error)
            *error = QStringLiteral("cannot read the saved certificate");
        return false;
    }
    // The buffer reads `container` in place, so the array must outlive it.
    QBuffer buffer(&container);
    buffer.open(QIODevice::ReadOnly);
    QSslKey key;
    QSslCertificate certificate;
    if (!QSslCertificate::importPkcs12(&buffer, &key, &certificate, nullptr, webCertificatePassphrase())
        || certificate.isNull()) {
        if (error)
            *error = QStringLiteral("the saved certificate is damaged");
        return false;
    }
    out->certificate = certificate;
    out->key = key;
    return true;
}

bool createWebCertificate(const QString& path, WebCertificate* out, QString* error, const ProtectionScope& scope)
{
    // Loopback is listed by hand because the loop below skips loopback addresses.
    QStringList ips{QStringLiteral("127.0.0.1")};
    const auto addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress& address : addresses) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback() || address.isLinkLocal())
            continue;
        // An address present on two interfaces is listed once.
        if (!ips.contains(address.toString()))
            ips << address.toString();
    }
    QStringList names{QStringLiteral("localhost")};
    // Accepts one plain label only. A name such as "my_pc" or an empty one is left out, and the
    // accepted characters survive the later conversion to Latin-1.
    static const QRegularExpression hostPattern(QStringLiteral("^[A-Za-z0-9-]{1,63}$"));
    const QString host = QHostInfo::localHostName();
    if (hostPattern.match(host).hasMatch())
        names << host;

    const QByteArray container = makeSelfSignedPkcs12(ips, names, validDays, webCertificatePassphrase(), error);
    if (container.isEmpty())
        return false;
    if (!makeOwnerOnlyFolder(QFileInfo(path).absolutePath(), error))
        return false;
    if (!writeOwnerOnlyFile(path, protectForCurrentUser(container, scope), error))
        return false;
    // Reading the file back proves that it can be opened, and the caller gets just what the next
    // start will load.
    return loadWebCertificate(path, out, error, scope);
}

bool loadOrCreateWebCertificate(WebCertificate* out, QString* error, const ProtectionScope& scope)
{
    const QString path = webCertificatePath();
    // The key and the certificate of earlier versions move in: phones that
    // trusted the certificate keep trusting it.
    if (!makeOwnerOnlyFolder(QFileInfo(path).absolutePath(), error)
        || !makeOwnerOnlyFolder(QFileInfo(scope.keyFile).absolutePath(), error)
        || !moveOwnFileTo(scope.legacyKeyFile, scope.keyFile, error)
        || !moveOwnFileTo(legacyWebCertificatePath(), path, error))
        return false;
    WebCertificate saved;
    // A load error is not reported, since a new certificate follows. One with 31 days left is
    // kept; one with 29 is replaced.
    if (QFileInfo::exists(path) && loadWebCertificate(path, &saved, nullptr, scope)
        && saved.certificate.expiryDate() > QDateTime::currentDateTimeUtc().addSecs(renewBeforeSeconds)) {
        *out = saved;
        return true;
    }
    return createWebCertificate(path, out, error, scope);
}

} // namespace zv::app

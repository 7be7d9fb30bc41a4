#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

namespace zv::app {

// The web viewer's certificate and its private key.
struct WebCertificate {
    QSslCertificate certificate;  // null when none was loaded
    QSslKey key;                  // its RSA private key
};

// What the certificate file is bound to: a random per-user key file, the
// machine and the user. A copy to another account or computer cannot be opened.
struct ProtectionScope {
    QString keyFile;        // 32 random bytes, owner-only, made on first protection
    QString legacyKeyFile;  // where earlier versions kept it; moved to keyFile
    QString machineIdFile;  // the machine's id (empty: Qt's machine id)
    quint32 userId = 0;
};
ProtectionScope currentUserScope();

// The container's passphrase: a setting with a default, never shown or logged.
QByteArray webCertificatePassphrase();

// The certificate to use now: the saved one while it is valid for more than
// 30 more days, else a new one (an unreadable file is replaced silently).
bool loadOrCreateWebCertificate(WebCertificate* out, QString* error,
                                const ProtectionScope& scope = currentUserScope());
bool loadWebCertificate(const QString& path, WebCertificate* out, QString* error,
                        const ProtectionScope& scope = currentUserScope());
// Makes, stores (owner-only) and reads back a new certificate.
bool createWebCertificate(const QString& path, WebCertificate* out, QString* error,
                          const ProtectionScope& scope = currentUserScope());
// The saved certificate, in a folder of its own (owner-only) in the data folder.
QString webCertificatePath();
// Where earlier versions kept it, in the data folder itself.
QString legacyWebCertificatePath();

// A PKCS#12 container of a new self-signed RSA 2048 / SHA-256 certificate
// for these addresses and names; empty on failure with "call (0xcode)".
QByteArray makeSelfSignedPkcs12(const QStringList& ipAddresses, const QStringList& dnsNames, int validDays,
                                const QByteArray& passphrase, QString* error);

// Sealed for this user on this machine (AES-256-GCM); empty on failure.
QByteArray protectForCurrentUser(const QByteArray& data, const ProtectionScope& scope = currentUserScope());
// Empty with *ok false for another key file, machine or user, and for short or foreign bytes.
QByteArray unprotectForCurrentUser(const QByteArray& data, bool* ok, const ProtectionScope& scope = currentUserScope());

// "%1 (0x%2)": the failed call and its code as eight lower-case hex digits.
QString platformErrorText(const char* call, quint32 code);

// SHA-256 of the encoded certificate as 32 upper-case hex pairs joined by ":".
QString certificateFingerprint(const QSslCertificate& certificate);

// The platform's own TLS where there is one ("schannel"); else Qt's default.
void selectTlsBackend();

// Owner-only files and folders: made with their permissions at creation
// (never changed afterwards), written whole or not at all. An existing folder
// must be this user's own and no link; one others may only read is made
// owner-only, one others may change is refused.
bool makeOwnerOnlyFolder(const QString& path, QString* error);
bool writeOwnerOnlyFile(const QString& path, const QByteArray& data, QString* error);
// Moves this user's own regular file `from` to `to` when `to` does not exist
// yet; anything else at `from` stays. False only when a move failed.
bool moveOwnFileTo(const QString& from, const QString& to, QString* error);

} // namespace zv::app

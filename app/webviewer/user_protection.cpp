// The certificate file is sealed for one user on one machine: AES-256-GCM
// with a key derived (HKDF-SHA256) from a random per-user key file, the
// machine id and the user id. Layout: "ZVP1", 12-byte nonce, ciphertext, 16-byte tag.
#include "app/webviewer/web_certificate.h"

#include "app/shell/read_file.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <memory>
#include <unistd.h>

namespace zv::app {

namespace {

constexpr char magic[] = "ZVP1";
// The array's terminating zero is not part of the file.
constexpr int magicBytes = 4;
constexpr int nonceBytes = 12;
constexpr int tagBytes = 16;
constexpr int keyBytes = 32;
// Sealed input above 1 MiB is rejected before any key is derived, which also keeps the sizes
// within int.
constexpr qint64 maxSealedBytes = 1 << 20;

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

// Returns the id used as HKDF salt, or nothing when the file cannot be read.
QByteArray machineId(const ProtectionScope& scope)
{
    if (scope.machineIdFile.isEmpty())
        return QSysInfo::machineUniqueId();
    QByteArray id;
    if (!readFileCapped(scope.machineIdFile, 4096, &id))
        return {};
    // A line end after the id must not count, or the same id would derive another key.
    return id.trimmed();
}

// The per-user secret; made (owner-only) only when sealing.
QByteArray userKey(const ProtectionScope& scope, bool create)
{
    QByteArray key;
    // A key file counts only when it holds exactly 32 bytes.
    if (readFileCapped(scope.keyFile, 4096, &key) && key.size() == keyBytes)
        return key;
    // An existing file that is unreadable or has another size is left alone: overwriting it would
    // make everything sealed with it unreadable for good. Without `create` nothing is written.
    if (!create || QFileInfo::exists(scope.keyFile))
        return {};
    key.resize(keyBytes);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), keyBytes) != 1)
        return {};
    // The key is handed out only once it is stored; data sealed with an unsaved key could not be
    // opened again.
    if (!makeOwnerOnlyFolder(QFileInfo(scope.keyFile).absolutePath(), nullptr)
        || !writeOwnerOnlyFile(scope.keyFile, key, nullptr))
        return {};
    return key;
}

// Mixes the user's secret (input key), the machine id (salt) and the user id (info) into one
// 32-byte key, so a change in one of the three gives another key. Empty when an input is missing
// or a step fails.
QByteArray deriveKey(const ProtectionScope& scope, bool create)
{
    const QByteArray secret = userKey(scope, create);
    const QByteArray machine = machineId(scope);
    if (secret.isEmpty() || machine.isEmpty())
        return {};
    // For user id 1000 this is "Orvane web viewer/1000". Changing the text makes files sealed
    // before unreadable.
    const QByteArray info = "Orvane web viewer/" + QByteArray::number(scope.userId);
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    QByteArray out(keyBytes, '\0');
    // Goes in as the room in `out` and comes back as the bytes written, hence the check after the
    // derivation.
    size_t length = keyBytes;
    // The order matters: derivation must be initialised before its digest, salt, key and info can
    // be set.
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) <= 0
        || EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), reinterpret_cast<const unsigned char*>(machine.constData()), int(machine.size())) <= 0
        || EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), reinterpret_cast<const unsigned char*>(secret.constData()), int(secret.size())) <= 0
        || EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), reinterpret_cast<const unsigned char*>(info.constData()), int(info.size())) <= 0
        || EVP_PKEY_derive(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length) <= 0 || length != keyBytes)
        return {};
    return out;
}

} // namespace

ProtectionScope currentUserScope()
{
    ProtectionScope scope;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    scope.keyFile = config + QStringLiteral("/web-viewer/web-viewer.key");
    scope.legacyKeyFile = config + QStringLiteral("/web-viewer.key");
    // Left empty where the file does not exist, which sends machineId() to Qt's own id.
    scope.machineIdFile = QFileInfo::exists(QStringLiteral("/etc/machine-id")) ? QStringLiteral("/etc/machine-id") : QString();
    scope.userId = quint32(::getuid());
    return scope;
}

// Builds the whole file in one buffer, with nonce, ciphertext and tag written in place. 100 bytes
// of data give 4 + 12 + 100 + 16 = 132.
QByteArray protectForCurrentUser(const QByteArray& data, const ProtectionScope& scope)
{
    const QByteArray key = deriveKey(scope, true);
    if (key.isEmpty())
        return {};
    QByteArray out(magicBytes + nonceBytes + data.size() + tagBytes, '\0');
    memcpy(out.data(), magic, magicBytes);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data() + magicBytes);
    auto* sealed = nonce + nonceBytes;
    // A fresh nonce for each sealing: GCM breaks down when a nonce repeats under the same key, and
    // the key here stays the same.
    if (RAND_bytes(nonce, nonceBytes) != 1)
        return {};
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int tail = 0;
    // The cipher is set first, key and nonce second; 12 bytes is GCM's default nonce length, so
    // none is set. The update without an output buffer authenticates the magic without encrypting
    // it. The tag exists only after the final step.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nonce) != 1
        || EVP_EncryptUpdate(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(magic), magicBytes) != 1
        || EVP_EncryptUpdate(ctx.get(), sealed, &length, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), sealed + length, &tail) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, sealed + data.size()) != 1)
        return {};
    return out;
}

// Reverses protectForCurrentUser(). Sealed empty data also yields an empty array, so only `ok`
// tells success from failure.
QByteArray unprotectForCurrentUser(const QByteArray& data, bool* ok, const ProtectionScope& scope)
{
    // Set first, so that each early return below reports failure.
    if (ok)
        *ok = false;
    if (data.size() < magicBytes + nonceBytes + tagBytes || data.size() > maxSealedBytes
        || !data.startsWith(QByteArrayView(magic, magicBytes)))
        return {};
    // Never creates a key here, as a new one could not open existing data.
    const QByteArray key = deriveKey(scope, false);
    if (key.isEmpty())
        return {};
    const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData() + magicBytes);
    const auto* sealed = nonce + nonceBytes;
    // For a 132-byte file this is 132 - 4 - 12 - 16 = 100; the size check above keeps it from
    // going negative.
    const int sealedBytes = int(data.size()) - magicBytes - nonceBytes - tagBytes;
    QByteArray out(sealedBytes, '\0');
    QByteArray tag = data.right(tagBytes);
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    int tail = 0;
    // Mirrors the sealing order, with the same magic authenticated. The tag must be set before the
    // final step, which compares it; until that succeeds the bytes in `out` are unverified, and on
    // a mismatch they are dropped.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nonce) != 1
        || EVP_DecryptUpdate(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(magic), magicBytes) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, sealed, sealedBytes) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + length, &tail) != 1)
        return {};
    if (ok)
        *ok = true;
    return out;
}

} // namespace zv::app

// A self-signed server certificate made with OpenSSL 3, packed as PKCS#12
// with OpenSSL 3's default algorithms (AES-256 and PBKDF2, which Qt imports).
#include "app/webviewer/web_certificate.h"

#include <QHostAddress>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace zv::app {

namespace {

// Wraps an OpenSSL free function as a stateless deleter type, so each unique_ptr below is as small
// as a raw pointer and early returns release what was built so far.
template <auto Free>
struct Deleter {
    // The pointer type is deduced at the call, which lets one template serve free functions with
    // different parameter types.
    template <typename T>
    void operator()(T* p) const { Free(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509_free>>;
using NamesPtr = std::unique_ptr<GENERAL_NAMES, Deleter<GENERAL_NAMES_free>>;
using UsagePtr = std::unique_ptr<EXTENDED_KEY_USAGE, Deleter<EXTENDED_KEY_USAGE_free>>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, Deleter<PKCS12_free>>;
using BignumPtr = std::unique_ptr<BIGNUM, Deleter<BN_free>>;

// Returns an empty array so that callers can report and leave in one statement; `error` may be
// null.
QByteArray fail(const char* call, QString* error)
{
    // Peeks at the newest queue entry, then empties the queue, so a later failure cannot report
    // this one's code.
    const unsigned long code = ERR_peek_last_error();
    ERR_clear_error();
    if (error)
        *error = platformErrorText(call, quint32(code));
    return {};
}

// Appends one alternative name to `names`. On success the list owns the new entry; on failure
// nothing is left allocated.
bool addName(GENERAL_NAMES* names, int type, const QByteArray& value)
{
    GENERAL_NAME* name = GENERAL_NAME_new();
    // Certificates carry an IP address as raw octets and a DNS name as an ASCII string, so the
    // string type follows the name type.
    ASN1_STRING* text = type == GEN_IPADD ? ASN1_OCTET_STRING_new() : ASN1_IA5STRING_new();
    // Either allocation may have failed here; both free functions accept null.
    if (!name || !text || ASN1_STRING_set(text, value.constData(), int(value.size())) != 1) {
        GENERAL_NAME_free(name);
        ASN1_STRING_free(text);
        return false;
    }
    // From here `name` owns `text`, so freeing `name` frees both.
    GENERAL_NAME_set0_value(name, type, text);
    if (sk_GENERAL_NAME_push(names, name) <= 0) {
        GENERAL_NAME_free(name);
        return false;
    }
    return true;
}

} // namespace

QByteArray makeSelfSignedPkcs12(const QStringList& ipAddresses, const QStringList& dnsNames, int validDays,
                                const QByteArray& passphrase, QString* error)
{
    // Drops errors left on this thread by other OpenSSL use, so that fail() reports a code from
    // this run.
    ERR_clear_error();
    PkeyPtr key(EVP_RSA_gen(2048));
    if (!key)
        return fail("EVP_RSA_gen", error);

    X509Ptr cert(X509_new());
    // Extensions, added further down, exist only in version 3 certificates.
    if (!cert || X509_set_version(cert.get(), X509_VERSION_3) != 1)
        return fail("X509_new", error);

    // A random positive serial of 159 bits: no two certificates share one.
    unsigned char serialBytes[20];
    if (RAND_bytes(serialBytes, sizeof serialBytes) != 1)
        return fail("RAND_bytes", error);
    // Clearing the top bit keeps the number positive within 20 bytes; setting the lowest bit of
    // the same byte keeps it non-zero and at full length. A first byte of 0x80 becomes 0x00, then
    // 0x01.
    serialBytes[0] &= 0x7F;
    serialBytes[0] |= 0x01;
    BignumPtr serial(BN_bin2bn(serialBytes, sizeof serialBytes, nullptr));
    if (!serial || !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get())))
        return fail("BN_to_ASN1_INTEGER", error);

    // The start lies one day (86400 s) back, so a device whose clock runs a little behind accepts
    // the certificate at once. The end is counted from now.
    if (!X509_gmtime_adj(X509_getm_notBefore(cert.get()), -86400L)
        || !X509_time_adj_ex(X509_getm_notAfter(cert.get()), validDays, 0, nullptr))
        return fail("X509_time_adj_ex", error);

    // Points into the certificate, which keeps ownership. Using the same name as issuer makes the
    // certificate self-issued.
    X509_NAME* subject = X509_get_subject_name(cert.get());
    if (X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>("Orvane web viewer"), -1, -1, 0) != 1
        || X509_set_issuer_name(cert.get(), subject) != 1)
        return fail("X509_NAME_add_entry_by_txt", error);
    if (X509_set_pubkey(cert.get(), key.get()) != 1)
        return fail("X509_set_pubkey", error);

    NamesPtr names(GENERAL_NAMES_new());
    bool namesOk = bool(names);
    for (const QString& ip : ipAddresses) {
        bool ok = false;
        const quint32 v4 = QHostAddress(ip).toIPv4Address(&ok);
        if (!ok)
            continue;
        const char bytes[4] = {char(v4 >> 24), char(v4 >> 16), char(v4 >> 8), char(v4)};
        namesOk = namesOk && addName(names.get(), GEN_IPADD, QByteArray(bytes, 4));
    }
    for (const QString& dns : dnsNames)
        namesOk = namesOk && addName(names.get(), GEN_DNS, dns.toLatin1());
    // Stores an encoded copy, so `names` still belongs to this function. One failed addName leaves
    // `namesOk` false for good.
    if (!namesOk || X509_add1_ext_i2d(cert.get(), NID_subject_alt_name, names.get(), 0, X509V3_ADD_DEFAULT) != 1)
        return fail("X509_add1_ext_i2d (names)", error);

    UsagePtr usage(sk_ASN1_OBJECT_new_null());
    // The object comes from OpenSSL's static table; freeing it along with the list does nothing to
    // it.
    if (!usage || sk_ASN1_OBJECT_push(usage.get(), OBJ_nid2obj(NID_server_auth)) <= 0
        || X509_add1_ext_i2d(cert.get(), NID_ext_key_usage, usage.get(), 0, X509V3_ADD_DEFAULT) != 1)
        return fail("X509_add1_ext_i2d (usage)", error);

    // Must follow every change to the certificate, since the signature covers all fields set
    // above.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0)
        return fail("X509_sign", error);

    // The zeros select the library's default algorithms and iteration counts.
    Pkcs12Ptr p12(PKCS12_create(passphrase.constData(), "Orvane web viewer", key.get(), cert.get(),
                                nullptr, 0, 0, 0, 0, 0));
    if (!p12)
        return fail("PKCS12_create", error);
    // With a null pointer i2d_PKCS12 allocates the buffer itself, so it is copied and then
    // released with OPENSSL_free.
    unsigned char* der = nullptr;
    const int length = i2d_PKCS12(p12.get(), &der);
    if (length <= 0)
        return fail("i2d_PKCS12", error);
    QByteArray out(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return out;
}

} // namespace zv::app

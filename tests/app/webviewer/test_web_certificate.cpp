// The certificate's profile read back with the openssl CLI, the per-user seal,
// the saved file's permissions and when a saved certificate is replaced.
#include "web_test_support.h"

#include "support/file_faults.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zv::app;
using zv::test::runTool;

namespace {

// A private key file, machine id and user for each test.
struct WebCertificateFiles : ::testing::Test {
    // Holds what a test writes by way of dir.filePath() and is deleted with the fixture. Files at
    // webCertificatePath() and the paths of currentUserScope() are not under it, so the tests that
    // use those remove them by hand.
    QTemporaryDir dir;
    // Names the three things a seal is bound to here: key file, machine id file and user id. Tests
    // copy it and change one field to play another key, machine or user.
    ProtectionScope scope;

    // The machine id file is written here but the key file is not: keys/user.key and its folder
    // come into being with the first protectForCurrentUser() call. A test that needs the key
    // beforehand has to seal something first.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        scope.keyFile = dir.filePath("keys/user.key");
        scope.machineIdFile = dir.filePath("machine-id");
        scope.userId = 1000;
        writeText(scope.machineIdFile, "0123456789abcdef0123456789abcdef\n");
    }
    // A failed ASSERT returns from this helper alone, so the calling test goes on and meets the
    // missing file later. The bytes reach the disk when the QFile closes at the end of the
    // function.
    static void writeText(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Gives the bare PKCS#12, without the seal. The function returns a value, so it can use EXPECT
    // but not ASSERT: on failure the test is marked failed, yet the caller still gets the empty
    // array.
    static QByteArray makeContainer(int days, const QByteArray& pass = webCertificatePassphrase())
    {
        QString error;
        const QByteArray p12 = makeSelfSignedPkcs12({"127.0.0.1", "192.168.7.3"}, {"localhost", "stage-left"}, days, pass, &error);
        EXPECT_FALSE(p12.isEmpty()) << error.toStdString();
        return p12;
    }
    // Returns the path so that a file can be made right inside an argument or an assignment. The
    // bytes are written as they are, with no seal and no owner-only mode.
    QString writeTemp(const QString& name, const QByteArray& data)
    {
        const QString path = dir.filePath(name);
        writeText(path, data);
        return path;
    }
};

// openssl pads a one-digit day with a second space; simplified() folds it, so "Jan  2 03:04:05
// 2027 GMT" becomes "Jan 2 03:04:05 2027", which the format reads. The zone is dropped, so the
// result is good for the difference between two such dates, not for comparing with the current
// time.
QDateTime opensslDate(const QByteArray& text)
{
    // "Jan  2 03:04:05 2027 GMT"
    return QDateTime::fromString(QString::fromLatin1(text).simplified().remove(" GMT"), "MMM d HH:mm:ss yyyy");
}

} // namespace

// The container is unpacked once into c.pem and the later openssl calls query that file, so the
// first two steps are ASSERTs: without them the checks that follow would read nothing.
TEST_F(WebCertificateFiles, ProfileReadBackWithOpenssl)
{
    const QString p12 = writeTemp("c.p12", makeContainer(825));
    // The prefix "pass:" is openssl's way of taking a passphrase from the command line.
    const QString pass = "pass:" + QString::fromUtf8(webCertificatePassphrase());
    const auto pem = runTool("openssl", {"pkcs12", "-in", p12, "-passin", pass, "-nokeys", "-out", dir.filePath("c.pem")});
    ASSERT_EQ(pem.exitCode, 0) << pem.err.constData();
    const auto text = runTool("openssl", {"x509", "-in", dir.filePath("c.pem"), "-noout", "-text"});
    ASSERT_EQ(text.exitCode, 0);
    const QByteArray& t = text.out;
    EXPECT_TRUE(t.contains("Public-Key: (2048 bit)")) << t.constData();
    EXPECT_TRUE(t.contains("Signature Algorithm: sha256WithRSAEncryption"));
    EXPECT_TRUE(t.contains("Subject: CN = Orvane web viewer"));
    EXPECT_TRUE(t.contains("Issuer: CN = Orvane web viewer"));
    // The order is part of the check: addresses first, then names, both as makeContainer() lists
    // them.
    EXPECT_TRUE(t.contains("IP Address:127.0.0.1, IP Address:192.168.7.3, DNS:localhost, DNS:stage-left"));
    // The line break right after the colon matters: openssl prints "critical" at that place for a
    // critical extension, so this text also shows that the usage is not critical. The space before
    // the break belongs to openssl's layout.
    EXPECT_TRUE(t.contains("X509v3 Extended Key Usage: \n                TLS Web Server Authentication\n"));
    EXPECT_FALSE(t.contains("CA:TRUE"));
    // Searched in the whole dump, so it covers every extension at once.
    EXPECT_FALSE(t.contains("critical"));

    const auto dates = runTool("openssl", {"x509", "-in", dir.filePath("c.pem"), "-noout", "-startdate", "-enddate"});
    const QList<QByteArray> lines = dates.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    // The lines read "notBefore=..." and "notAfter=...", in the order of the two options; the date
    // is what follows the equals sign.
    const QDateTime start = opensslDate(lines[0].mid(lines[0].indexOf('=') + 1));
    const QDateTime end = opensslDate(lines[1].mid(lines[1].indexOf('=') + 1));
    // The certificate spans one day more than the 825 asked for. daysTo() counts calendar dates
    // and ignores the time of day.
    EXPECT_EQ(start.daysTo(end), 826);

    // Serial numbers are random: two certificates never share one.
    const auto serial = runTool("openssl", {"x509", "-in", dir.filePath("c.pem"), "-noout", "-serial"});
    const QString p12b = writeTemp("d.p12", makeContainer(825));
    runTool("openssl", {"pkcs12", "-in", p12b, "-passin", pass, "-nokeys", "-out", dir.filePath("d.pem")});
    const auto serialB = runTool("openssl", {"x509", "-in", dir.filePath("d.pem"), "-noout", "-serial"});
    // The output is "serial=", the hex digits and a line break. More than 30 characters leaves at
    // least 23 digits, longer than the 16 of a 64-bit number.
    EXPECT_GT(serial.out.size(), 30);
    EXPECT_NE(serial.out, serialB.out);

    // The key in the container belongs to the certificate.
    runTool("openssl", {"pkcs12", "-in", p12, "-passin", pass, "-nocerts", "-nodes", "-out", dir.filePath("k.pem")});
    // pkey derives the public key from the private one, and x509 prints the one in the
    // certificate. Both come as PEM text, so equal bytes mean a matching pair.
    const auto fromKey = runTool("openssl", {"pkey", "-in", dir.filePath("k.pem"), "-pubout"});
    const auto fromCert = runTool("openssl", {"x509", "-in", dir.filePath("c.pem"), "-noout", "-pubkey"});
    // Without this, two failed openssl runs would compare as equal, both being empty.
    EXPECT_FALSE(fromKey.out.isEmpty());
    EXPECT_EQ(fromKey.out, fromCert.out);

    // Our fingerprint is openssl's.
    const auto fp = runTool("openssl", {"x509", "-in", dir.filePath("c.pem"), "-noout", "-fingerprint", "-sha256"});
    // value(0) gives a null certificate when the file yields none, where indexing the empty list
    // would be invalid.
    const QSslCertificate certificate = QSslCertificate::fromPath(dir.filePath("c.pem")).value(0);
    const QString ours = certificateFingerprint(certificate);
    // 32 bytes of SHA-256 at two digits each are 64 characters, and the 31 colons between them
    // make 95.
    EXPECT_EQ(ours.size(), 95);
    EXPECT_TRUE(QRegularExpression("^([0-9A-F]{2}:){31}[0-9A-F]{2}$").match(ours).hasMatch());
    // openssl's label is compared too, including its case.
    EXPECT_EQ(QString::fromLatin1(fp.out.trimmed()), "sha256 Fingerprint=" + ours);
}

// One sealed text is opened with its own scope first, then with scopes and bytes that differ from
// it in one respect each. The first half shows that the failures in the table come from the
// difference and not from a seal that never opens.
TEST_F(WebCertificateFiles, SealOpensOnlyForTheSameKeyMachineAndUser)
{
    const QByteArray secret = "the container bytes";
    const QByteArray sealed = protectForCurrentUser(secret, scope);
    ASSERT_FALSE(sealed.isEmpty());
    EXPECT_FALSE(sealed.contains(secret));
    bool ok = false;
    EXPECT_EQ(unprotectForCurrentUser(sealed, &ok, scope), secret);
    EXPECT_TRUE(ok);
    struct stat st {};
    // The key file was not there before: sealing made it. The mask 07777 drops the file type and
    // keeps the setuid, setgid and sticky bits, so the mode has to be 0600 exactly.
    ASSERT_EQ(::stat(QFile::encodeName(scope.keyFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_NE(protectForCurrentUser(secret, scope), sealed);  // a fresh nonce each time

    ProtectionScope otherKey = scope;
    otherKey.keyFile = dir.filePath("other.key");
    // Sealing anything creates the other key file. Without this the case would be the same as "no
    // key file" and would not test a wrong key.
    protectForCurrentUser("make the key", otherKey);
    ProtectionScope otherMachine = scope;
    otherMachine.machineIdFile = writeTemp("other-machine", "ffffffffffffffffffffffffffffffff\n");
    ProtectionScope otherUser = scope;
    otherUser.userId = 1001;
    ProtectionScope noKey = scope;
    noKey.keyFile = dir.filePath("missing.key");
    QByteArray flipped = sealed;
    // An XOR with 1 is sure to change the byte, which writing a fixed value would not be. Writing
    // to the copy detaches it, so sealed keeps its bytes for the other cases.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 1);
    struct Case {
        const char* name;
        QByteArray bytes;
        ProtectionScope scope;
    };
    // The first four rows keep the bytes and change the scope, the others keep the scope and
    // change the bytes. "cut tag" drops a single byte at the end, so even the smallest loss has to
    // be noticed.
    const Case cases[] = {
        {"other key file", sealed, otherKey},
        {"other machine", sealed, otherMachine},
        {"other user", sealed, otherUser},
        {"no key file", sealed, noKey},
        {"one bit changed", flipped, scope},
        {"short", sealed.left(20), scope},
        {"empty", QByteArray(), scope},
        {"foreign", QByteArray(200, 'x'), scope},
        {"cut tag", sealed.left(sealed.size() - 1), scope},
    };
    for (const Case& c : cases) {
        // Set to true before each call, so a call that fails without touching the flag is caught.
        ok = true;
        EXPECT_TRUE(unprotectForCurrentUser(c.bytes, &ok, c.scope).isEmpty()) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(noKey.keyFile));  // opening never makes a key
}

// Both levels of data/orvane are missing at the start, so one call has to make two folders, the
// key's folder and two files, and all of them are looked at afterwards.
TEST_F(WebCertificateFiles, CreatedFileIsOwnerOnlyInAnOwnerOnlyFolderWithNoStrayFiles)
{
    // With 022 a file asked for as 0666 would become 0644 and a folder 0755, so the strict modes
    // found below cannot be the work of a strict umask inherited from the shell.
    const mode_t old = ::umask(022);
    const QString folder = dir.filePath("data/orvane");
    const QString path = folder + "/web-viewer.p12";
    WebCertificate made;
    QString error;
    // The result is kept and judged after the umask is put back. The umask belongs to the whole
    // process, and an ASSERT returning before that would leave it changed for the tests that
    // follow.
    const bool ok = createWebCertificate(path, &made, &error, scope);
    ::umask(old);
    ASSERT_TRUE(ok) << error.toStdString();
    EXPECT_FALSE(made.certificate.isNull());
    EXPECT_FALSE(made.key.isNull());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    for (const QString& f : {folder, dir.filePath("data"), QFileInfo(scope.keyFile).absolutePath()}) {
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << f.toStdString();
    }
    // Hidden entries are listed as well, so a leftover temporary file with a leading dot would
    // show.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"web-viewer.p12"});
    // The file holds no readable PKCS#12: the seal is over all of it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The seal's own marker stands first; a bare PKCS#12 would begin with the byte 0x30.
    EXPECT_TRUE(bytes.startsWith("ZVP1"));
    WebCertificate again;
    ASSERT_TRUE(loadWebCertificate(path, &again, &error, scope));
    EXPECT_EQ(certificateFingerprint(again.certificate), certificateFingerprint(made.certificate));
}

// A good certificate is saved first, then a second save to the same path is made to fail part of
// the way. The old file must still open and no temporary file may remain.
TEST_F(WebCertificateFiles, AFullDiskKeepsTheOldCertificate)
{
    const QString path = dir.filePath("web-viewer.p12");
    WebCertificate first;
    ASSERT_TRUE(createWebCertificate(path, &first, nullptr, scope));
    // Makes sure the key exists before the limit applies, so the failure hits the certificate's
    // file and not the making of the key.
    protectForCurrentUser("key made", scope);
    const bool saved = zv::test::underFileSizeLimit(1000, [&] {
        WebCertificate second;
        QString error;
        // Folds two conditions into one: the result is true when the save succeeded or when it
        // failed without a reason. A false result therefore means that it failed and said why.
        return createWebCertificate(path, &second, &error, scope) || error.isEmpty();
    });
    EXPECT_FALSE(saved);
    WebCertificate kept;
    ASSERT_TRUE(loadWebCertificate(path, &kept, nullptr, scope));
    EXPECT_EQ(certificateFingerprint(kept.certificate), certificateFingerprint(first.certificate));
    // The folder also holds the machine id and the keys, so names ending in .tmp are picked out
    // instead of comparing the whole list. QDir::Hidden is needed to see those with a leading dot.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.tmp", ".*.tmp"}, QDir::Files | QDir::Hidden), QStringList{});
}

// loadOrCreateWebCertificate() takes no path, so this test works on the file at
// webCertificatePath() and removes it at the start and the end. The first part covers no file and
// an unchanged file, the table covers what else may lie there.
TEST_F(WebCertificateFiles, SavedCertificateIsReusedOrReplaced)
{
    const QString path = webCertificatePath();
    QFile::remove(path);
    WebCertificate made;
    QString error;
    ASSERT_TRUE(loadOrCreateWebCertificate(&made, &error, scope)) << error.toStdString();
    WebCertificate second;
    ASSERT_TRUE(loadOrCreateWebCertificate(&second, &error, scope));
    EXPECT_EQ(certificateFingerprint(second.certificate), certificateFingerprint(made.certificate));
    const auto names = made.certificate.subjectAlternativeNames();
    EXPECT_TRUE(names.values(QSsl::IpAddressEntry).contains("127.0.0.1"));
    EXPECT_TRUE(names.values(QSsl::DnsEntry).contains("localhost"));
    // A day less than the 825 of a new certificate, as some time passes between making it and this
    // check.
    EXPECT_GT(made.certificate.expiryDate(), QDateTime::currentDateTimeUtc().addDays(824));

    ProtectionScope otherMachine = scope;
    otherMachine.machineIdFile = writeTemp("other-machine", "ffffffffffffffffffffffffffffffff\n");
    ProtectionScope otherKey = scope;
    otherKey.keyFile = dir.filePath("other.key");
    ProtectionScope otherUser = scope;
    otherUser.userId = 4242;
    struct Case {
        const char* name;
        QByteArray file;
        bool reused;
    };
    // The first two rows lie on either side of 30 days, under which a certificate is replaced
    // although it still opens. "plain PKCS#12" has a good container without a seal; "other
    // passphrase" has a good seal around a container that does not open. The last three rows are
    // sound but sealed for someone else.
    const Case cases[] = {
        {"31 days left", protectForCurrentUser(makeContainer(31), scope), true},
        {"29 days left", protectForCurrentUser(makeContainer(29), scope), false},
        {"random bytes", QByteArray(3000, '\x5a'), false},
        {"empty", QByteArray(), false},
        {"plain PKCS#12", makeContainer(400), false},
        {"other passphrase", protectForCurrentUser(makeContainer(400, "another pass phrase"), scope), false},
        {"other key file", protectForCurrentUser(makeContainer(400), otherKey), false},
        {"other machine", protectForCurrentUser(makeContainer(400), otherMachine), false},
        {"other user", protectForCurrentUser(makeContainer(400), otherUser), false},
    };
    for (const Case& c : cases) {
        // Overwrites what the previous round left. The folder is there already, made by the first
        // loadOrCreateWebCertificate() call above.
        ASSERT_TRUE(writeOwnerOnlyFile(path, c.file, &error)) << c.name;
        WebCertificate stored;
        // Loaded before the call under test, which may replace the file. It can succeed for a
        // certificate that will not be reused: the one with 29 days left is readable and still
        // gives way.
        const bool readable = loadWebCertificate(path, &stored, nullptr, scope);
        WebCertificate used;
        ASSERT_TRUE(loadOrCreateWebCertificate(&used, &error, scope)) << c.name << error.toStdString();
        // readable is asked first, so that two null certificates are never taken for a match. With
        // 29 days left it is true and the fingerprints differ, which counts as replaced.
        EXPECT_EQ(readable && certificateFingerprint(used.certificate) == certificateFingerprint(stored.certificate), c.reused) << c.name;
        if (!c.reused) {
            // The stored certificates run for 400 days at most, so more than 800 can only be a new
            // one.
            EXPECT_GT(used.certificate.expiryDate(), QDateTime::currentDateTimeUtc().addDays(800)) << c.name;
        }
    }
    QFile::remove(path);
}

namespace {

// lstat() looks at a link itself and not at its target. A path that does not exist gives 0, which
// no check here expects of a file or folder that should be there.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

} // namespace

// An existing folder for the key material: others may not even list it, and
// one others may change, a link or a file is refused.
TEST_F(WebCertificateFiles, AWiderKeyFolderIsNarrowedOrRefused)
{
    struct Case {
        const char* name;
        mode_t mode;   // of a folder made first; 0: something else is there
        bool link;     // a link to an owner-only folder
        bool file;     // a plain file
        bool ok;
        mode_t after;  // 0: not a folder afterwards
    };
    // A write bit for group or others decides: 0775 and 0703 have one, so they are refused and
    // keep their mode. 0755, 0750 and 0711 grant others reading or entering alone, so they are cut
    // down to 0700 and accepted.
    const Case cases[] = {
        {"0700", 0700, false, false, true, 0700},
        {"0755 as the data folder is made", 0755, false, false, true, 0700},
        {"0750", 0750, false, false, true, 0700},
        {"0711", 0711, false, false, true, 0700},
        {"0775, group may change it", 0775, false, false, false, 0775},
        {"0703, others may change it", 0703, false, false, false, 0703},
        {"a link to an owner-only folder", 0, true, false, false, 0},
        {"a file", 0, false, true, false, 0},
    };
    const QString target = dir.filePath("owner-only");
    // Owner-only itself, so the link to it is refused for being a link and not for what it leads
    // to.
    QDir().mkdir(dir.filePath("elsewhere"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const Case& c : cases) {
        // remove() takes away a file or a link but not a folder, which is left to the next line.
        // This order also keeps removeRecursively() from being handed the link and emptying the
        // folder behind it.
        QFile::remove(target);
        QDir(target).removeRecursively();
        if (c.link) {
            ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), target)) << c.name;
        } else if (c.file) {
            writeText(target, "x");
        } else {
            ASSERT_TRUE(QDir().mkdir(target)) << c.name;
            // The mode given to mkdir passes through the umask; chmod sets the exact bits the row
            // asks for.
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0) << c.name;
        }
        QString error;
        EXPECT_EQ(makeOwnerOnlyFolder(target, &error), c.ok) << c.name;
        // A reason is given exactly when the folder is refused.
        EXPECT_EQ(error.isEmpty(), c.ok) << c.name << ": " << error.toStdString();
        if (c.after) {
            EXPECT_EQ(modeOf(target), c.after) << c.name;
        }
        // Nothing is written where the folder was refused.
        if (!c.ok) {
            WebCertificate none;
            EXPECT_FALSE(createWebCertificate(target + "/web-viewer.p12", &none, &error, scope)) << c.name;
            EXPECT_FALSE(QFileInfo::exists(dir.filePath("elsewhere/web-viewer.p12"))) << c.name;
        }
    }
    EXPECT_EQ(modeOf(dir.filePath("elsewhere")), 0700u);
}

// The data folder is readable by others, as the rest of the program makes
// it: the certificate lives in a folder of its own within it.
TEST_F(WebCertificateFiles, TheCertificateLivesInAnOwnerOnlyFolderOfTheReadableDataFolder)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_TRUE(QDir().mkpath(data));
    // Set outright, because the mode from mkpath() depends on the umask and the folder may be left
    // from an earlier run.
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0755), 0);
    // Both places are cleared so that a new certificate has to be made; one left at the legacy
    // path could be moved in instead.
    QFile::remove(webCertificatePath());
    QFile::remove(legacyWebCertificatePath());
    WebCertificate made;
    QString error;
    ASSERT_TRUE(loadOrCreateWebCertificate(&made, &error, scope)) << error.toStdString();
    const QString folder = QFileInfo(webCertificatePath()).absolutePath();
    EXPECT_NE(QDir(folder).canonicalPath(), QDir(data).canonicalPath());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(webCertificatePath()), 0600u);
    EXPECT_EQ(modeOf(data), 0755u);  // the data folder is the program's, not changed here
    EXPECT_FALSE(QFileInfo::exists(legacyWebCertificatePath()));

    // Widened later by someone: narrowed again at the next start, the same certificate kept.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    WebCertificate again;
    ASSERT_TRUE(loadOrCreateWebCertificate(&again, &error, scope)) << error.toStdString();
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(certificateFingerprint(again.certificate), certificateFingerprint(made.certificate));

    // Open to changes by others: refused, and the reason names the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    WebCertificate refused;
    EXPECT_FALSE(loadOrCreateWebCertificate(&refused, &error, scope));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(folder))) << error.toStdString();
    EXPECT_TRUE(refused.certificate.isNull());
    // Narrowed again so that the file can be removed and later tests are not refused the same
    // folder.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    QFile::remove(webCertificatePath());
}

// A certificate and key saved where earlier versions kept them are moved into
// their folders: the same certificate is served, so trusting phones keep working.
TEST_F(WebCertificateFiles, AnEarlierVersionsCertificateAndKeyAreMovedNotReplaced)
{
    // The real scope of the current user, because the move needs its legacyKeyFile, which SetUp()
    // does not set in scope.
    const ProtectionScope current = currentUserScope();
    EXPECT_NE(QFileInfo(current.keyFile).absolutePath(), QFileInfo(current.legacyKeyFile).absolutePath());
    ProtectionScope earlier = current;  // the key file in the config folder itself
    earlier.keyFile = current.legacyKeyFile;
    // With no legacy path to look at, sealing with this scope makes its key at the old place and
    // leaves it there, as the check of the key file below confirms.
    earlier.legacyKeyFile.clear();
    // All four places are emptied: something already at a new path would leave nothing to move.
    for (const QString& f : {current.keyFile, current.legacyKeyFile, webCertificatePath(), legacyWebCertificatePath()})
        QFile::remove(f);
    QString error;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(legacyWebCertificatePath()).absolutePath()));
    ASSERT_TRUE(writeOwnerOnlyFile(legacyWebCertificatePath(), protectForCurrentUser(makeContainer(400), earlier), &error))
        << error.toStdString();
    ASSERT_TRUE(QFileInfo::exists(current.legacyKeyFile));
    WebCertificate stored;
    // Opened with earlier and not with current, so that the key is still at its old place when the
    // call under test runs.
    ASSERT_TRUE(loadWebCertificate(legacyWebCertificatePath(), &stored, &error, earlier)) << error.toStdString();

    WebCertificate used;
    ASSERT_TRUE(loadOrCreateWebCertificate(&used, &error, current)) << error.toStdString();
    // The seal opens only with the key that made it, so the same fingerprint shows that the old
    // key was carried over too and not replaced by a new one.
    EXPECT_EQ(certificateFingerprint(used.certificate), certificateFingerprint(stored.certificate));
    EXPECT_FALSE(QFileInfo::exists(legacyWebCertificatePath()));
    EXPECT_FALSE(QFileInfo::exists(current.legacyKeyFile));
    EXPECT_EQ(modeOf(webCertificatePath()), 0600u);
    EXPECT_EQ(modeOf(current.keyFile), 0600u);
    for (const QString& f : {webCertificatePath(), current.keyFile})
        EXPECT_EQ(modeOf(QFileInfo(f).absolutePath()), 0700u) << f.toStdString();
    // A second start, with the old files gone, has to manage with the moved pair alone.
    WebCertificate later;
    ASSERT_TRUE(loadOrCreateWebCertificate(&later, &error, current)) << error.toStdString();
    EXPECT_EQ(certificateFingerprint(later.certificate), certificateFingerprint(stored.certificate));
    for (const QString& f : {current.keyFile, webCertificatePath()})
        QFile::remove(f);
}

TEST_F(WebCertificateFiles, ErrorsNameTheCallAndItsCode)
{
    // The code is padded to eight hex digits, so 0x1a2b becomes 0x00001a2b; the next line shows
    // that the top bit is not taken for a sign.
    EXPECT_EQ(platformErrorText("PKCS12_create", 0x1a2b), "PKCS12_create (0x00001a2b)");
    EXPECT_EQ(platformErrorText("X509_sign", 0xffffffffu), "X509_sign (0xffffffff)");
    WebCertificate out;
    QString error;
    EXPECT_FALSE(loadWebCertificate(dir.filePath("nothing.p12"), &out, &error, scope));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(writeOwnerOnlyFile(dir.filePath("junk.p12"), "junk", &error));
    EXPECT_FALSE(loadWebCertificate(dir.filePath("junk.p12"), &out, &error, scope));
    EXPECT_EQ(error, "cannot read the saved certificate");
    // Sealed correctly around something that is no PKCS#12, so the seal opens and the container
    // fails. This gets its own message, unlike the junk above, which fails at the seal.
    ASSERT_TRUE(writeOwnerOnlyFile(dir.filePath("bad.p12"), protectForCurrentUser("not pkcs12", scope), &error));
    EXPECT_FALSE(loadWebCertificate(dir.filePath("bad.p12"), &out, &error, scope));
    EXPECT_EQ(error, "the saved certificate is damaged");
    EXPECT_TRUE(out.certificate.isNull());
}

// Run only by the test below, under strace: makes one certificate file.
TEST_F(WebCertificateFiles, DISABLED_MakeOneForTheSystemCallTrace)
{
    // The path comes through the environment, as a gtest case takes no arguments. Run without it,
    // the test fails instead of writing somewhere by chance.
    const QByteArray target = qgetenv("ZV_TRACE_TARGET");
    ASSERT_FALSE(target.isEmpty());
    WebCertificate made;
    // This process has its own fixture and so no key file yet: the trace also covers the making of
    // the key.
    ASSERT_TRUE(createWebCertificate(QString::fromLocal8Bit(target), &made, nullptr, scope));
}

// Runs this same test program under strace with the disabled test above as its one case, then
// reads the logged calls. The modes at the moment of creation show up there, where a look at the
// finished file could not tell 0600 from a later chmod.
TEST_F(WebCertificateFiles, FilesAreCreatedWithMode0600AndNeverChmodded)
{
    const QString target = dir.filePath("traced/web-viewer.p12");
    const QString log = dir.filePath("trace.log");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZV_TRACE_TARGET", target);
    process.setProcessEnvironment(env);
    process.start("strace", {"-f", "-o", log, "-e", "trace=open,openat,creat,mkdir,mkdirat,chmod,fchmod,fchmodat",
                             QCoreApplication::applicationFilePath(),
                             "--gtest_also_run_disabled_tests",
                             "--gtest_filter=WebCertificateFiles.DISABLED_MakeOneForTheSystemCallTrace"});
    // Also false when strace cannot be started, so a machine without it fails this test.
    ASSERT_TRUE(process.waitForFinished(60000));
    // strace passes on the exit code of the program it runs, so a failed check in the inner test
    // shows here.
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray trace = file.readAll();
    // Holds for the whole traced process, the key file and its folders included, and covers chmod,
    // fchmod and fchmodat.
    EXPECT_FALSE(QRegularExpression("\\b(f?chmod(at)?)\\(").match(QString::fromLatin1(trace)).hasMatch());
    bool createdOwnerOnly = false;
    for (const QByteArray& line : trace.split('\n')) {
        if (line.contains("web-viewer.p12") && line.contains("O_CREAT")) {
            // O_EXCL makes the call fail if the name exists, so no file or link already there is
            // opened. The line is matched by part of the name, so a temporary name containing
            // web-viewer.p12 counts as well.
            EXPECT_TRUE(line.contains("O_EXCL")) << line.constData();
            EXPECT_TRUE(line.contains(", 0600)")) << line.constData();
            // Without this flag a trace with no matching line would pass, as the checks above
            // would never run.
            createdOwnerOnly = true;
        }
        if (line.contains("mkdir") && line.contains("traced")) {
            EXPECT_TRUE(line.contains(", 0700)")) << line.constData();
        }
    }
    EXPECT_TRUE(createdOwnerOnly) << trace.right(3000).constData();
}

// Compares with the backend active before the call instead of naming one, so it holds whichever
// one Qt chose.
TEST(TlsBackend, OpensslHereAndNothingChangesWithoutSchannel)
{
    EXPECT_TRUE(QSslSocket::availableBackends().contains("openssl"));
    const QString before = QSslSocket::activeBackend();
    selectTlsBackend();
    EXPECT_EQ(QSslSocket::activeBackend(), before);
}

/*
 * Makes and checks the stored digest text: hashPassword draws a random salt and derives a digest,
 * while verifyPassword parses the text back, derives again with the stored salt and count, and
 * compares without an early exit. Both go through derive, which normalises the password first, and
 * isPasswordHash uses the same parse, so whatever verifyPassword can read it also accepts.
 */
#include "platform/security/password_hash.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <iterator>

namespace platform::security {

namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
// The full output length of SHA-256.
constexpr int kDigestBytes = 32;
// A stored count outside these bounds is treated as a damaged column rather
// than run: a huge count would hang the password window.
constexpr int kMinIterations = 1;
constexpr int kMaxIterations = 10'000'000;

// Both hashing and checking pass through here, so the lower-casing applies to each alike.
QByteArray derive(const QString& plain, const QByteArray& salt, int iterations, int length) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                              normalizePassword(plain).toUtf8(), salt, iterations,
                                              quint64(length));
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// Rejects text that does not split into exactly four '$' parts, names another scheme, has a count
// that is not an integer in 1 to 10,000,000, holds invalid base64 or an empty salt or digest;
// "pbkdf2-sha256$0$…" fails on the count.
bool parse(const QByteArray& stored, Parsed& out) {
    const QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    if (!ok || out.iterations < kMinIterations || out.iterations > kMaxIterations) return false;
    const auto strict = QByteArray::AbortOnBase64DecodingErrors;
    auto salt = QByteArray::fromBase64Encoding(parts[2], strict);
    auto digest = QByteArray::fromBase64Encoding(parts[3], strict);
    const auto good = QByteArray::Base64DecodingStatus::Ok;
    if (salt.decodingStatus != good || digest.decodingStatus != good || salt.decoded.isEmpty() ||
        digest.decoded.isEmpty())
        return false;
    out.salt = salt.decoded;
    out.digest = digest.decoded;
    return true;
}

}  // namespace

QString normalizePassword(const QString& plain) {
    QString s = plain;
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return s;
}

QByteArray hashPassword(const QString& plain, int iterations) {
    // A count of 0 becomes 1 and 20,000,000 becomes 10,000,000, so every count written also passes
    // parse.
    iterations = qBound(kMinIterations, iterations, kMaxIterations);
    // Four 32-bit words make up the 16 salt bytes.
    quint32 words[kSaltBytes / 4];
    QRandomGenerator::system()->generate(std::begin(words), std::end(words));
    const QByteArray salt(reinterpret_cast<const char*>(words), kSaltBytes);
    const QByteArray digest = derive(plain, salt, iterations, kDigestBytes);
    return QByteArray(kScheme) + '$' + QByteArray::number(iterations) + '$' + salt.toBase64() +
           '$' + digest.toBase64();
}

bool isPasswordHash(const QByteArray& stored) {
    Parsed p;
    return parse(stored, p);
}

bool verifyPassword(const QString& plain, const QByteArray& stored) {
    Parsed p;
    if (!parse(stored, p)) return false;
    // Derives as many bytes as the stored digest holds, so the comparison sees equal lengths for
    // any stored digest size.
    return constantTimeEquals(derive(plain, p.salt, p.iterations, int(p.digest.size())), p.digest);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    // Only a length mismatch returns early, so timing depends on lengths alone.
    if (a.size() != b.size()) return false;
    // volatile keeps the compiler from turning the loop into an early exit.
    volatile unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff = diff | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
    return diff == 0;
}

}  // namespace platform::security

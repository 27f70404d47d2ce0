#include <gtest/gtest.h>

#include <QList>

#include "platform/security/password_hash.h"

using namespace platform::security;

namespace {
// Few iterations keep the suite quick; the format carries the count.
constexpr int kFast = 1000;
}  // namespace

TEST(PasswordHash, StoredFormatDescribesItself) {
    const QByteArray h = hashPassword("1234", kFast);
    const QList<QByteArray> parts = h.split('$');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_EQ(parts[1], "1000");
    EXPECT_EQ(QByteArray::fromBase64(parts[2]).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3]).size(), 32);
    EXPECT_FALSE(h.contains("1234$")) << "the clear password must not show in the column";
    EXPECT_TRUE(isPasswordHash(h));
}

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
    const QByteArray h = hashPassword("abc9", kFast);
    EXPECT_TRUE(verifyPassword("abc9", h));
    for (const char* wrong : {"", "abc", "abc90", "abd9", " abc9", "abc9 "})
        EXPECT_FALSE(verifyPassword(wrong, h)) << wrong;
}

TEST(PasswordHash, SaltMakesEveryDigestDifferent) {
    const QByteArray a = hashPassword("1234", kFast);
    const QByteArray b = hashPassword("1234", kFast);
    EXPECT_NE(a, b);
    EXPECT_TRUE(verifyPassword("1234", a));
    EXPECT_TRUE(verifyPassword("1234", b));
}

// The password window lower-cases A-Z as the keeper types; a password set
// with capitals must still be the one the window produces.
TEST(PasswordHash, CapitalsAreLowerCasedOnBothSides) {
    EXPECT_EQ(normalizePassword("AbC-Z9é"), "abc-z9é");
    const QByteArray h = hashPassword("ABC", kFast);
    EXPECT_TRUE(verifyPassword("abc", h));
    EXPECT_TRUE(verifyPassword("AbC", h));
    // Only A-Z fold: other letters keep their case.
    const QByteArray g = hashPassword("É", kFast);
    EXPECT_FALSE(verifyPassword("é", g));
}

TEST(PasswordHash, NonAsciiPasswordsWork) {
    const QByteArray h = hashPassword("粮库2024", kFast);
    EXPECT_TRUE(verifyPassword("粮库2024", h));
    EXPECT_FALSE(verifyPassword("粮库2025", h));
}

TEST(PasswordHash, MalformedColumnsNeverMatch) {
    const QByteArray good = hashPassword("1234", kFast);
    const QList<QByteArray> p = good.split('$');
    const QByteArray cases[] = {
        "",
        "1234",  // a clear-text password left from an old file
        "pbkdf2-sha256$1000$" + p[2],
        "pbkdf2-sha1$1000$" + p[2] + "$" + p[3],
        "pbkdf2-sha256$0$" + p[2] + "$" + p[3],
        "pbkdf2-sha256$-5$" + p[2] + "$" + p[3],
        "pbkdf2-sha256$99999999999$" + p[2] + "$" + p[3],  // would hang the window
        "pbkdf2-sha256$abc$" + p[2] + "$" + p[3],
        "pbkdf2-sha256$1000$!!!$" + p[3],
        "pbkdf2-sha256$1000$$" + p[3],
        "pbkdf2-sha256$1000$" + p[2] + "$",
        good + "$extra",
    };
    for (const QByteArray& c : cases) {
        EXPECT_FALSE(isPasswordHash(c)) << c.constData();
        EXPECT_FALSE(verifyPassword("1234", c)) << c.constData();
    }
    // A digest changed in one byte no longer matches.
    QByteArray d = QByteArray::fromBase64(p[3]);
    d[31] = char(d[31] ^ 1);
    EXPECT_FALSE(verifyPassword("1234", p[0] + "$" + p[1] + "$" + p[2] + "$" + d.toBase64()));
}

TEST(PasswordHash, ConstantTimeCompare) {
    EXPECT_TRUE(constantTimeEquals("", ""));
    EXPECT_TRUE(constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(constantTimeEquals("abc", "abd"));
    EXPECT_FALSE(constantTimeEquals("abc", "ab"));
    EXPECT_FALSE(constantTimeEquals(QByteArray("a\0b", 3), QByteArray("a\0c", 3)));
}

// The default count must be the one the digest carries, so raising it later
// keeps old digests valid.
TEST(PasswordHash, DefaultIterationsRecorded) {
    const QByteArray h = hashPassword("1234");
    EXPECT_EQ(h.split('$')[1].toInt(), kDefaultIterations);
    EXPECT_TRUE(verifyPassword("1234", h));
}

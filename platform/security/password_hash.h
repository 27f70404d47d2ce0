// Function passwords are user rights, so the database keeps only a salted
// PBKDF2-HMAC-SHA256 digest of each one, in a self-describing text stored in
// the Pass columns:
//
//     pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>
//
// The password window lower-cases A to Z as the keeper types, so every
// password is lower-cased the same way before it is hashed or checked; a
// password set with capitals can then still be typed. Nothing here logs or
// shows a password.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform::security {

// Iterations for new digests: about a tenth of a second on a desk PC, which
// makes guessing slow while keeping the window responsive.
inline constexpr int kDefaultIterations = 100000;

// A–Z become a–z; every other character stays (as the password window does).
QString normalizePassword(const QString& plain);

// A new salted digest of `plain` (normalised first), in the stored format.
QByteArray hashPassword(const QString& plain, int iterations = kDefaultIterations);

// True when `stored` is a digest in the stored format and `plain`
// (normalised) matches it. Anything malformed — an empty column, an old
// clear-text password, an absurd iteration count — never matches.
bool verifyPassword(const QString& plain, const QByteArray& stored);

// True when `stored` has the digest format (it may still not match anything).
bool isPasswordHash(const QByteArray& stored);

// Compares in time that depends only on the lengths, so a wrong guess tells
// nothing about how many leading bytes were right.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

}  // namespace platform::security

/*
 * Converts between UTF-8 text and GBK bytes with iconv, writing '?' for each byte it has to skip
 * and clearing an optional flag whenever the result is not exact. firstOutsideGbk and fromGbkText
 * are both built on that flag: the first finds, one character at a time, which character GBK
 * lacks; the second refuses bytes that are not GBK text or that decode to control characters.
 */
#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace platform {

namespace {

// Converts with iconv; characters that cannot be represented become '?'
// and `clean`, when given, is cleared.
QByteArray convert(const char* to, const char* from, const QByteArray& in, bool* clean = nullptr) {
    iconv_t cd = iconv_open(to, from);
    // When iconv cannot open this pair of encodings, the input comes back unconverted and is
    // marked not clean.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (clean) *clean = false;
        return in;
    }
    // Four output bytes per input byte, plus 16, is enough room: GBK to UTF-8 turns a two-byte
    // character into at most three, and each skipped byte adds only one '?'.
    std::vector<char> out(static_cast<size_t>(in.size()) * 4 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Any result other than -1 means all of the input was converted.
        if (r != static_cast<size_t>(-1)) break;
        if (errno == EILSEQ || errno == EINVAL) {
            // Skip one undecodable byte and mark it.
            if (clean) *clean = false;
            if (dstLeft > 0) {
                *dst++ = '?';
                --dstLeft;
            }
            ++src;
            --srcLeft;
        } else {
            if (clean) *clean = false;
            break;
        }
    }
    // This call flushes any pending shift state into the output before the descriptor is closed.
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    iconv_close(cd);
    return QByteArray(out.data(), static_cast<qsizetype>(out.size() - dstLeft));
}

}  // namespace

QByteArray toGbk(const QString& text) {
    return convert("GBK", "UTF-8", text.toUtf8());
}
QString fromGbk(const QByteArray& bytes) {
    return QString::fromUtf8(convert("UTF-8", "GBK", bytes));
}

std::optional<QString> firstOutsideGbk(const QString& text) {
    bool clean = true;
    // A single pass over the whole text comes first, so text that GBK fully covers costs just one
    // conversion.
    convert("GBK", "UTF-8", text.toUtf8(), &clean);
    if (clean) return std::nullopt;
    // One character at a time, a surrogate pair as the one character it is.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString character = text.mid(i, width);
        clean = true;
        convert("GBK", "UTF-8", character.toUtf8(), &clean);
        if (!clean) return character;
        i += width;
    }
    return std::nullopt;
}

std::optional<QString> fromGbkText(const QByteArray& bytes) {
    bool clean = true;
    const QString text = QString::fromUtf8(convert("UTF-8", "GBK", bytes, &clean));
    if (!clean) return std::nullopt;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return std::nullopt;
    return text;
}

}  // namespace platform

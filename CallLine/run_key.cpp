/*
 * Builds a text listing of Run key values handed in as GBK bytes, one CR LF line per value, and
 * checks that listing for the dial-up server line. RunKeyListing decodes names and data up to
 * their first NUL, expands REG_EXPAND_SZ through a lookup that defaults to the process
 * environment, splits REG_MULTI_SZ with SplitNulString, and prints binary and DWORD data as
 * numbers.
 */
#include "CallLine/run_key.h"

#include <QtEndian>

#include "platform/gbk.h"

namespace tarvisol {

namespace {

// The text up to its first NUL (all of it when there is none).
QString cutAtNul(const QByteArray& bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return platform::fromGbk(nul < 0 ? bytes : bytes.left(nul));
}

QString environmentLookup(const QString& name) {
    const QByteArray key = name.toLocal8Bit();
    // An unset variable gives a null string, which ExpandEnvironmentStrings treats as unknown and
    // leaves in place.
    if (!qEnvironmentVariableIsSet(key.constData())) return QString();
    return qEnvironmentVariable(key.constData());
}

}  // namespace

QStringList SplitNulString(const QString& text) {
    // The last NUL ends the multi-string and starts nothing. "a\0b\0\0" has three NULs and gives
    // "a" and "b"; "a\0" gives nothing.
    const qsizetype count = text.count(QChar(0)) - 1;
    QStringList list;
    if (count <= 0) return list;
    list.reserve(count);
    qsizetype pos = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype nul = text.indexOf(QChar(0), pos);
        list << text.mid(pos, nul - pos);
        pos = nul + 1;
    }
    return list;
}

QString ExpandEnvironmentStrings(const QString& text,
                                 const std::function<QString(const QString&)>& lookup) {
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('%'), pos);
        if (open < 0) break;
        const qsizetype close = text.indexOf(QLatin1Char('%'), open + 1);
        if (close < 0) break;
        out += text.mid(pos, open - pos);
        const QString name = text.mid(open + 1, close - open - 1);
        const QString value = name.isEmpty() ? QString() : lookup(name);
        // "a%B%c" with B unknown keeps "a%B", resumes at the second "%", finds no closing "%", and
        // returns the text unchanged. In "%%X%" the empty name is skipped and X is expanded.
        if (value.isNull()) {
            // Not a known variable: keep the first "%" and try again from the second.
            out += text.mid(open, close - open);
            pos = close;
            continue;
        }
        out += value;
        pos = close + 1;
    }
    out += text.mid(pos);
    return out;
}

QString RunKeyListing(const QList<RegistryValue>& values,
                      const std::function<QString(const QString&)>& lookup) {
    // An empty std::function selects the process environment.
    const auto& env = lookup ? lookup : std::function<QString(const QString&)>(environmentLookup);
    const QString crlf = QStringLiteral("\r\n");
    QString listing;
    for (const RegistryValue& v : values) {
        const QString name = cutAtNul(v.name);
        switch (v.type) {
            case REG_SZ:
                listing +=
                    (name.isEmpty() ? kDefaultValueName : name) + " = " + cutAtNul(v.data) + crlf;
                break;
            case REG_EXPAND_SZ:
                listing += name + " = " + ExpandEnvironmentStrings(cutAtNul(v.data), env) + crlf;
                break;
            case REG_BINARY: {
                QString hex;
                for (char b : v.data)
                    hex += QString::number(quint8(b), 16).toUpper() + QLatin1Char(' ');
                listing += name + " = " + hex + crlf;
                break;
            }
            case REG_DWORD:
            case REG_DWORD_BIG_ENDIAN: {
                // Read as four little-endian bytes whatever the type says; a
                // shorter value leaves the missing bytes 0.
                QByteArray four = v.data.left(4);
                // Two data bytes 01 02 are padded to 01 02 00 00 and read as 513.
                four.append(QByteArray(4 - four.size(), '\0'));
                const qint32 n = qFromLittleEndian<qint32>(four.constData());
                listing += name + " = " + QString::number(n) + crlf;
                break;
            }
            case REG_MULTI_SZ: {
                // The whole data is decoded here, not cut at its first NUL, since the NULs
                // separate the strings.
                const QStringList strings = SplitNulString(platform::fromGbk(v.data));
                for (qsizetype i = 0; i < strings.size(); ++i)
                    listing += name + "(" + QString::number(i) + ") = " + strings[i] + crlf;
                break;
            }
            default:
                break;  // links, REG_NONE and unknown types give no line
        }
    }
    return listing;
}

bool listsDialUpServer(const QString& runKeyListing) {
    // A substring test over the whole listing, so the line matches even with other text around it.
    return runKeyListing.contains(QLatin1String(kDialUpServerLine), Qt::CaseSensitive);
}

}  // namespace tarvisol

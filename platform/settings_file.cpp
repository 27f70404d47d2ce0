#include "platform/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/ini_in_memory.h"
#include "platform/ini_lines.h"
#include "platform/one_line.h"
#include "platform/owner_only.h"
#include "platform/peer_list.h"

namespace platform {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

const NumberSetting kNumbers[] = {
    {"clock/timeScale", 0.0, false, kInfinity, false, "大于 0 的有限数"},
    {"callline/port", 1.0, true, 65535.0, true, "1 到 65535 的整数"},
};

// The lists of peers (platform/peer_list.h): an entry that names none would
// let nobody in, without a word.
const char* const kPeerLists[] = {"callline/acceptFrom"};

// Single IPv4 addresses, read by the peer list's rule: the caller connects
// nowhere else ("10" would be tried as 0.0.0.10).
const char* const kAddresses[] = {"callline/serverAddress"};

// The database is always encrypted: an empty key would write it in the clear.
constexpr char kDatabaseKey[] = "database/key";
constexpr char kKeyWanted[] = "不为空的密钥（数据库总要加密）";

// The text settings: each is the text its line holds (a folder, a device,
// a program, the key), never a list, a value cut by a comment or one of
// QSettings' typed values ("@Invalid()" would be no key at all). Every key
// of a group named with its "/".
const char* const kTexts[] = {kDatabaseKey,      "station/folder", "backup/folder",
                              "print/pdfFolder", "desktop/opener", "callline/dialup",
                              "ports/",          "passwords/"};

constexpr char kTextWanted[] =
    "一段文字；含有逗号、分号、引号或反斜杠，或以 @ 开头的，要写在双引号里（开头的 @ 写成 @@）";
constexpr char kAddressWanted[] = "IP 地址：四个 0 到 255 的十进制数，以点分开，如 10.45.0.1";

// Far larger than any settings file (a few hundred bytes).
constexpr qint64 kMostBytes = 1 << 20;

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The line where the text stops being an ini file QSettings reads as it
// looks, 0 when it is one.
int firstBadLine(const QList<IniLine>& lines) {
    for (const IniLine& l : lines)
        if (l.kind == IniLine::Kind::Bad) return l.number;
    return 0;
}

}  // namespace

const NumberSetting* numberSettings(int* count) {
    if (count) *count = static_cast<int>(std::size(kNumbers));
    return kNumbers;
}

namespace {

// The cause of a bad value alone: "KEY 的值“TEXT”无效：应为WANTED。", a
// WANTED that begins with a number or a Latin word set off by a blank, as
// every message of the station and its tools has it ("应为 1 到 65535 的整数").
// TEXT shows a line break or another control character in it as an escape:
// the message is one line.
QString badValue(const QString& key, const QString& text, const QString& wanted) {
    const bool latin = !wanted.isEmpty() && wanted.front().unicode() < 0x80;
    return QStringLiteral("%1 的值“%2”无效：应为%3%4。")
        .arg(key, escapedControls(text), latin ? QStringLiteral(" ") : QString(), wanted);
}

// "设置文件 FILE 中 " before a cause that names a key.
QString inFile(const QString& file, const QString& cause) {
    return QStringLiteral("设置文件 %1 中 %2").arg(shown(file), cause);
}

QString numberCause(const NumberSetting& n, const QVariant& v) {
    bool ok = false;
    const QString text = v.toString().trimmed();
    const double d = text.toDouble(&ok);
    ok = ok && std::isfinite(d) && (n.leastIncluded ? d >= n.least : d > n.least) && d <= n.most;
    if (ok && n.whole) ok = d == std::floor(d);
    if (ok) return {};
    return badValue(QString::fromLatin1(n.key), text, QString::fromUtf8(n.expect));
}

// What a setting read as one value must hold, in the words of badValue();
// null for a list and a key nothing reads.
const char* singleValueWanted(const QString& key) {
    for (const NumberSetting& n : kNumbers)
        if (key == QLatin1String(n.key)) return n.expect;
    for (const char* a : kAddresses)
        if (key == QLatin1String(a)) return kAddressWanted;
    for (const char* t : kTexts) {
        const QLatin1String name(t);
        if (name.endsWith(QLatin1Char('/')) ? key.startsWith(name) : key == name)
            return kTextWanted;
    }
    return nullptr;
}

// The whole value in one pair of double quotes, none left bare inside.
bool quotedWhole(const QString& written) {
    if (written.size() < 2 || !written.startsWith(QLatin1Char('"')) ||
        !written.endsWith(QLatin1Char('"')))
        return false;
    for (qsizetype i = 1; i + 1 < written.size(); ++i) {
        if (written[i] == QLatin1Char('\\'))
            ++i;
        else if (written[i] == QLatin1Char('"'))
            return false;
    }
    return true;
}

// Whether QSettings read `v` as the text its line holds: a bare value as
// that very text; one in double quotes as one text, the format's escapes
// taken, unless it begins with a single "@" (QSettings' typed values:
// "@Invalid()" is none, "@String(x)" is "x"; "@@" stands for "@").
bool takenAsWritten(const QVariant& v, const QString& written) {
    if (v.typeId() != QMetaType::QString) return false;
    if (!quotedWhole(written)) return v.toString() == written;
    return !written.startsWith(QStringLiteral("\"@")) || written.startsWith(QStringLiteral("\"@@"));
}

}  // namespace

QString checkNumberSetting(const NumberSetting& n, const QVariant& v, const QString& file) {
    const QString cause = numberCause(n, v);
    return cause.isEmpty() ? QString() : inFile(file, cause);
}

bool readSettingsFile(const QString& path, QVariantMap* values, QString* why, QString* cause,
                      const std::function<void()>& checked) {
    values->clear();
    const auto refuse = [&](const QString& message, const QString& alone) {
        values->clear();
        *why = message;
        if (cause) *cause = alone;
        return false;
    };
    // Opened without waiting (a pipe there has no writer to wait for) and
    // judged as opened.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat opened {};
    QFile f;
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        return refuse(QStringLiteral("找不到设置文件或无法读取：%1").arg(shown(path)),
                      QStringLiteral("找不到设置文件或无法读取"));
    }
    // The file names the program that opens the keeper's files and where
    // the readings go: one that someone else could have written is not taken.
    if (const QString others = othersMayChange(fd); !others.isEmpty()) {
        const QString why =
            QStringLiteral("%1，不能使用：它决定用哪个程序打开文件、检测数据存放在哪里。")
                .arg(others);
        return refuse(QStringLiteral("设置文件 %1 %2").arg(shown(path), why),
                      QStringLiteral("设置文件%1").arg(why));
    }
    if (checked) checked();
    // Far larger than any settings file: not read whole (QSettings would
    // take seconds and hundreds of megabytes for ten).
    const QByteArray bytes = f.read(kMostBytes + 1);
    if (bytes.size() > kMostBytes)
        return refuse(QStringLiteral("设置文件太大（超过 1 MiB）：%1").arg(shown(path)),
                      QStringLiteral("设置文件太大（超过 1 MiB）"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QList<IniLine> lines = iniLines(utf8(bytes));
    int bad = utf8.hasError() || bytes.contains('\0') ? -1 : firstBadLine(lines);
    QHash<QString, QString> written;
    if (bad == 0) {
        // The bytes judged are what is parsed: the name is never read again.
        bool wellFormed = false;
        QString failed;
        if (!readIniBytes(bytes, values, &wellFormed, &failed) ||
            !writtenValues(lines, &written, &failed))
            return refuse(QStringLiteral("设置文件 %1 无法读取：%2").arg(shown(path), failed),
                          QStringLiteral("设置文件无法读取：%1").arg(failed));
        if (!wellFormed) bad = -1;
    }
    if (bad > 0)
        return refuse(QStringLiteral("设置文件无法解析：%1（第 %2 行）").arg(shown(path)).arg(bad),
                      QStringLiteral("设置文件无法解析（第 %1 行）").arg(bad));
    if (bad < 0)
        return refuse(QStringLiteral("设置文件无法解析（不是设置文本）：%1").arg(shown(path)),
                      QStringLiteral("设置文件无法解析（不是设置文本）"));
    // A value read as one is the text its line holds: an unquoted comma
    // would make a list of it, a ";" cut it, a leading "@" another type.
    QString wrong;
    for (auto it = values->cbegin(); it != values->cend() && wrong.isEmpty(); ++it) {
        const char* wanted = singleValueWanted(it.key());
        const QString text = written.value(it.key());
        if (wanted && !takenAsWritten(it.value(), text))
            wrong = badValue(it.key(), text, QString::fromUtf8(wanted));
    }
    if (wrong.isEmpty() && values->contains(QLatin1String(kDatabaseKey)) &&
        values->value(QLatin1String(kDatabaseKey)).toString().isEmpty())
        wrong = badValue(QLatin1String(kDatabaseKey), QString(), QString::fromUtf8(kKeyWanted));
    if (!wrong.isEmpty()) return refuse(inFile(path, wrong), wrong);
    for (const NumberSetting& n : kNumbers) {
        if (!values->contains(QString::fromLatin1(n.key))) continue;
        const QString wrong = numberCause(n, values->value(QString::fromLatin1(n.key)));
        if (!wrong.isEmpty()) return refuse(inFile(path, wrong), wrong);
    }
    for (const char* key : kPeerLists) {
        const QString name = QString::fromLatin1(key);
        if (!values->contains(name)) continue;
        const std::optional<QString> bad = firstUnknownPeer(peerListEntries(values->value(name)));
        if (!bad) continue;
        const QString wrong =
            QStringLiteral("%1 的“%2”无效：应为地址、子网（如 10.45.0.0/16）或 any。")
                .arg(name, escapedControls(*bad));
        return refuse(inFile(path, wrong), wrong);
    }
    for (const char* key : kAddresses) {
        const QString name = QString::fromLatin1(key);
        if (!values->contains(name)) continue;
        // One text already: a list (a value with a comma) was refused above.
        const QString text = values->value(name).toString();
        const std::optional<QHostAddress> a = readPeerAddress(text);
        if (a && a->protocol() == QAbstractSocket::IPv4Protocol) continue;
        const QString wrong = badValue(name, text.trimmed(), QString::fromUtf8(kAddressWanted));
        return refuse(inFile(path, wrong), wrong);
    }
    return true;
}

}  // namespace platform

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

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The line where the text stops being an ini file, 0 when it is one.
int firstBadLine(const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    bool continued = false;  // a value that ends in a backslash goes on
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const bool wasContinued = continued;
        continued = line.endsWith(QLatin1Char('\\'));
        if (wasContinued || line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3) return i + 1;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) return i + 1;
        for (const QChar c : line) {
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t')) return i + 1;
        }
    }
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
QString badValue(const QString& key, const QString& text, const QString& wanted) {
    const bool latin = !wanted.isEmpty() && wanted.front().unicode() < 0x80;
    return QStringLiteral("%1 的值“%2”无效：应为%3%4。")
        .arg(key, text, latin ? QStringLiteral(" ") : QString(), wanted);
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
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    int bad = utf8.hasError() || bytes.contains('\0') ? -1 : firstBadLine(text);
    if (bad == 0) {
        // The bytes judged are what is parsed: the name is never read again.
        bool wellFormed = false;
        QString failed;
        if (!readIniBytes(bytes, values, &wellFormed, &failed))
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
                .arg(name, *bad);
        return refuse(inFile(path, wrong), wrong);
    }
    for (const char* key : kAddresses) {
        const QString name = QString::fromLatin1(key);
        if (!values->contains(name)) continue;
        // A list (a value with a comma) is no address either.
        const QVariant v = values->value(name);
        const QString text = v.typeId() == QMetaType::QStringList
                                 ? v.toStringList().join(QLatin1Char(','))
                                 : v.toString();
        const std::optional<QHostAddress> a = readPeerAddress(text);
        if (a && a->protocol() == QAbstractSocket::IPv4Protocol) continue;
        const QString wrong =
            badValue(name, text.trimmed(),
                     QStringLiteral("IP 地址：四个 0 到 255 的十进制数，以点分开，如 10.45.0.1"));
        return refuse(inFile(path, wrong), wrong);
    }
    return true;
}

}  // namespace platform

/*
 * Maps a storehouse and splitter to an address file in the station's 地址 folder. Reading takes at
 * most 34 serial lines (`readAddressFile`) and puts them into slots (`serialsOfAddressLines`).
 * Writing turns slots into GBK text (`addressFileBytes`), which `writeAddressFile` stores through
 * the station's own-file writer.
 */
#include "config/splitters/address_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/files/own_file.h"
#include "platform/gbk.h"
#include "platform/whole_file.h"

namespace config::splitters {

AddressPath AddressFilePath(const QString& stationFolder, const QString& houseName, int splitter) {
    AddressPath a;
    if (houseName.contains(QLatin1Char('/')) || houseName.contains(QLatin1Char('\\'))) {
        a.message = QStringLiteral("仓房名称“%1”含有“/”或“\\”，不能作为地址文件名").arg(houseName);
        return a;
    }
    const QString folder = QDir::cleanPath(QDir(stationFolder).filePath(kAddressFolder));
    // The name loses its last character: "12仓" with splitter 3 gives "12.3.txt".
    const QString name = houseName.left(houseName.size() - 1) + QLatin1Char('.') +
                         QString::number(splitter) + QStringLiteral(".txt");
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    // After cleaning, the file must sit directly in the folder, or it is refused.
    if (QFileInfo(path).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
        a.message = QStringLiteral("地址文件 %1 不在文件夹“地址”中").arg(name);
        return a;
    }
    a.path = path;
    return a;
}

QStringList addressLines(const QString& text) {
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.toUpper();
        line.remove(QLatin1Char(' '));
        line.remove(QLatin1Char('\t'));
        line.remove(QLatin1Char('\r'));
        // Only lines that begin 28 or 1F after the clean-up count; all others, blank ones
        // included, are skipped.
        if (!line.startsWith(QLatin1String("28")) && !line.startsWith(QLatin1String("1F")))
            continue;
        out << line;
        // kPointSlots + 1 lines fill the repeater slot and every point slot; later lines are
        // ignored.
        if (out.size() == kPointSlots + 1) break;
    }
    return out;
}

SerialSet serialsOfAddressLines(const QStringList& lines) {
    SerialSet set;
    // Slots past the last line read keep what a fresh SerialSet holds.
    for (int i = 0; i < lines.size() && i <= kPointSlots; ++i) set[i] = lines[i];
    return set;
}

QByteArray addressFileBytes(const SerialSet& serials) {
    QString text;
    for (const QString& serial : serials) {
        if (serial.isEmpty()) continue;
        QStringList pairs;
        // Steps of two: "28AB01" becomes "28 AB 01".
        for (int i = 0; i + 1 < serial.size(); i += 2) pairs << serial.mid(i, 2);
        // A lone last character of an odd-length serial has no pair.
        text += pairs.join(QLatin1Char(' ')) + QStringLiteral("\r\n");
    }
    return platform::toGbk(text);
}

FileResult readAddressFile(const QString& path) {
    FileResult r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.message = QStringLiteral("无法读取地址文件 %1").arg(QDir::toNativeSeparators(path));
        return r;
    }
    r.lines = addressLines(platform::fromGbk(f.readAll()));
    r.ok = true;
    return r;
}

FileResult writeAddressFile(const QString& path, const SerialSet& serials) {
    FileResult r;
    const QByteArray bytes = addressFileBytes(serials);
    // When every slot is empty there are no bytes, and nothing is written.
    if (bytes.isEmpty()) {
        r.message = QStringLiteral("没有序列号，地址文件没有保存！");
        return r;
    }
    const QString shown = QDir::toNativeSeparators(path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        r.message = QStringLiteral("无法建立地址文件 %1 的文件夹").arg(shown);
        return r;
    }
    // Through the station's writer: a link at the name is replaced, never
    // written through, and one of the station's files there is refused.
    platform::WholeFileFailure failure;
    if (!core::files::writeOwnFile(path, bytes, platform::OwnName::Replaced,
                                   QStringLiteral("地址文件"), core::files::stationPlaces(),
                                   &failure)) {
        r.message =
            failure.refused ? failure.cause : QStringLiteral("无法写入地址文件 %1").arg(shown);
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace config::splitters

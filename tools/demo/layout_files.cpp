/*
 * Builds the binary .Gct layout files that the demo puts in station/布点文件. layoutFileBytes packs a
 * LayoutSpec into a 448-byte header followed by one 10-byte record per splitter.
 * writeDemoLayoutFiles writes two such files, A01 and 3号仓.
 */
#include "tools/demo/layout_files.h"

#include <QDir>
#include <QtEndian>

#include "platform/gbk.h"
#include "tools/demo/sample_files.h"

namespace demo {

QByteArray layoutFileBytes(const LayoutSpec& l) {
    // The GBK title goes at byte 0 and is cut to 20 bytes. The header fields are 16-bit
    // little-endian values at byte 20 plus their offset, and every byte not written stays zero.
    QByteArray b(448, '\0');
    const QByteArray title = platform::toGbk(l.title).left(20);
    b.replace(0, title.size(), title);
    auto put = [&b](int offset, int v) {
        qToLittleEndian<qint16>(qint16(v), b.data() + 20 + offset);
    };
    put(4, l.length);
    put(6, l.width);
    put(8, l.height);
    put(10, l.unit);
    put(12, int(l.splitters.size()));
    put(16, l.direction);
    // Each splitter record is appended after the header in list order, with its number at byte 0,
    // its line at 6 and its cables at 8. Three splitters make a file of 448 + 30 = 478 bytes.
    for (const LayoutSplitter& s : l.splitters) {
        QByteArray rec(10, '\0');
        qToLittleEndian<qint16>(qint16(s.number), rec.data());
        qToLittleEndian<qint16>(qint16(s.line), rec.data() + 6);
        qToLittleEndian<qint16>(qint16(s.cables), rec.data() + 8);
        b += rec;
    }
    return b;
}

void writeDemoLayoutFiles(const QString& stationDir) {
    const QDir folder(QDir(stationDir).filePath(QStringLiteral("布点文件")));
    makeSampleFolder(folder.path());
    LayoutSpec a01{QStringLiteral("A01"), 3, 5, 4, 2, 2, {{1, 0, 4}, {2, 0, 5}, {3, 1, 6}}};
    LayoutSpec taken{QStringLiteral("3号仓"), 4, 4, 4, 2, 0, {{1, 0, 8}, {2, 1, 8}}};
    for (const auto& [name, layout] : {std::pair{QStringLiteral("A01.Gct"), a01},
                                       std::pair{QStringLiteral("3号仓.Gct"), taken}}) {
        // A new file only: nothing there is followed or replaced.
        writeNewFile(folder.filePath(name), layoutFileBytes(layout));
    }
}

}  // namespace demo

#include "tools/demo/layout_files.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <stdexcept>

#include "platform/gbk.h"

namespace demo {

QByteArray layoutFileBytes(const LayoutSpec& l) {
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
    QDir dir(stationDir);
    const QString sub = QStringLiteral("布点文件");
    if (!dir.mkpath(sub)) throw std::runtime_error("cannot create the layout-file folder");
    LayoutSpec a01{QStringLiteral("A01"), 3, 5, 4, 2, 2, {{1, 0, 4}, {2, 0, 5}, {3, 1, 6}}};
    LayoutSpec taken{QStringLiteral("3号仓"), 4, 4, 4, 2, 0, {{1, 0, 8}, {2, 1, 8}}};
    for (const auto& [name, layout] : {std::pair{QStringLiteral("A01.Gct"), a01},
                                       std::pair{QStringLiteral("3号仓.Gct"), taken}}) {
        QFile f(QDir(dir.filePath(sub)).filePath(name));
        // A new file only: nothing there is followed or replaced. Written
        // out before it counts: a full disk shows only then.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            f.write(layoutFileBytes(layout)) < 0 || !f.flush())
            throw std::runtime_error(("cannot write " + name).toStdString());
    }
}

}  // namespace demo

// Storehouse layout files (".Gct") written by code, for the demo station and
// the tests: the station only reads them. Layout: a 20-byte GBK title, a
// 428-byte header of little-endian 16-bit numbers (+4 length or rings, +6
// width or cables, +8 layers, +10 extension unit, +12 splitter count, +16
// cable-direction code) ending in 400 bytes of GBK text, then one 10-byte
// record per splitter (+0 its number, +6 line, +8 cables).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace demo {

struct LayoutSplitter {
    int number = 1;
    int line = 0;
    int cables = 1;
};

struct LayoutSpec {
    QString title;
    int length = 1, width = 1, height = 1;
    int unit = 1;
    int direction = 0;
    std::vector<LayoutSplitter> splitters;
};

QByteArray layoutFileBytes(const LayoutSpec& l);

// "布点文件" in the station folder with "A01.Gct" (unit 2, 3 rows × 5 cables
// × 4 layers, splitters of 4, 5 and 6 cables, direction 2) and "3号仓.Gct"
// (a name the demo depot already has).
void writeDemoLayoutFiles(const QString& stationDir);

}  // namespace demo

/*
 * Turns a layout that ReadLayoutFile left in the shared state into the layout editor's inputs: the
 * open dialog's start folder, a proposed name asked again until free, six boxes, and the direction
 * and splitter overrides.
 */
#include "config/layout/layout_import.h"

#include <QDir>
#include <QFileInfo>

#include "platform/station_folder.h"

namespace config {

QString layoutFileFolder() {
    const QString station = platform::stationFolder();
    const QString layouts = QDir(station).filePath(kLayoutFolderName);
    return QFileInfo(layouts).isDir() ? layouts : station;
}

QString importNameFromPath(const QString& path) {
    const QString title = QFileInfo(path).fileName();
    // The max keeps a title under four characters from a negative count, giving "": "12仓.Gct"
    // becomes "12仓".
    return title.left(std::max<qsizetype>(0, title.size() - 4)).trimmed();
}

QString chooseFreeName(QString name, const std::function<bool(const QString&)>& taken,
                       const std::function<QString(const QString&)>& ask) {
    name = name.trimmed();
    while (!name.isEmpty() && taken(name)) name = ask(name).trimmed();
    return name;
}

void fillBoxesFromLayout(StorehouseBoxes& b, const QString& name, const core::SharedState& s) {
    b.kszT[0] = name;
    b.kszT[1] = QString::number(s.LayoutUnitNo);
    b.kszT[2] = QString::number(s.LayoutSplitterCount);
    b.kszT[3] = QString::number(s.LayoutHeader.length);
    b.kszT[4] = QString::number(s.LayoutHeader.width);
    b.kszT[5] = QString::number(s.LayoutHeader.height);
}

LayoutOverrides overridesFromLayout(const core::SharedState& s) {
    LayoutOverrides o;
    o.directionCode = s.LayoutHeader.direction;
    o.layers = s.LayoutHeader.height;
    o.splitters = s.LayoutSplitters;
    // Only trims: a shorter list stays as it is, and a negative count empties it.
    if (int(o.splitters.size()) > s.LayoutSplitterCount)
        o.splitters.resize(std::max<int>(0, s.LayoutSplitterCount));
    return o;
}

}  // namespace config

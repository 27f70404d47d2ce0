// The import of a storehouse layout file as plain steps: the name the file
// proposes, the boxes it fills in the layout editor and what it sets beyond
// them (cable direction and splitter rows), from the layout ReadLayoutFile
// left in the shared state.
#pragma once

#include <QString>
#include <functional>

#include "config/storehouse/storehouse_input.h"
#include "config/storehouse/storehouse_tables.h"
#include "core/state/shared_state.h"

namespace config {

inline const QString kLayoutFilter = QStringLiteral("*.Gct (*.Gct)");
inline const QString kLayoutFolderName = QStringLiteral("布点文件");

// Where the open dialog for a layout file starts: the station folder's
// "布点文件" folder, or the station folder while that does not exist.
QString layoutFileFolder();

// The file's title (its name without the folder) less its last four
// characters, trimmed.
QString importNameFromPath(const QString& path);

// While `taken(name)`: name = ask(name), trimmed; "" when the keeper gives
// up (ask returned "").
QString chooseFreeName(QString name, const std::function<bool(const QString&)>& taken,
                       const std::function<QString(const QString&)>& ask);

// kszT(0..5) from the layout: name, LayoutUnitNo, LayoutSplitterCount and
// the header's length, width and height; the other boxes keep their texts.
void fillBoxesFromLayout(StorehouseBoxes& b, const QString& name, const core::SharedState& s);

// Cable direction and splitters 1 to N of the layout.
LayoutOverrides overridesFromLayout(const core::SharedState& s);

}  // namespace config

// Storehouse-layout files (".Gct"): a 448-byte head (20-byte GBK title,
// 428-byte header of little-endian 16-bit numbers and 400 bytes of GBK text)
// followed by one 10-byte record per splitter.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/state/shared_state.h"

namespace core {

constexpr int kLayoutHeadSize = 448;
constexpr int kLayoutSplitterRecordSize = 10;
constexpr int kLayoutMaxSplitters = 16;
constexpr int kLayoutMaxPoints = 512;

struct LayoutFile {
    QString title;
    LayoutHeaderRecord header;
    std::vector<LayoutSplitterRecord> splitters;
};

// Parses and checks a layout file's bytes. A file that is shorter than its
// splitter count says, has 0 or more than 16 splitters, a unit outside 1 to
// 32, a negative count, a splitter's line other than 0 or 1 (its 副线), or
// more than 512 points (cables × layers over all splitters) is refused:
// nothing, with the reason in `error`.
std::optional<LayoutFile> parseLayoutFile(const QByteArray& bytes, QString* error = nullptr);

// Reads the file into LayoutTitle, LayoutHeader, LayoutUnitNo,
// LayoutSplitterCount and LayoutSplitters. False for an empty path (silently),
// for a name not ending exactly in "Gct" ("不支持此格式的文件！"), and for a
// file that cannot be read or fails the checks (a message saying why); the
// shared values then keep the last good file.
bool ReadLayoutFile(const QString& path, SharedState& s);

}  // namespace core

/*
 * Rewrites only the display text of the size and date columns of a QFileSystemModel, formatting
 * them with the default QLocale(); any other column, any other role, or a source model of another
 * type passes through unchanged.
 */
#include "platform/file_list_texts.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace platform {

namespace {

// The columns of Qt's file list.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

}  // namespace

QVariant FileListTexts::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files ||
        (index.column() != kSizeColumn && index.column() != kDateColumn))
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    if (index.column() == kSizeColumn)
        return info.isDir() ? QString() : QLocale().formattedDataSize(info.size());
    return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
}

}  // namespace platform

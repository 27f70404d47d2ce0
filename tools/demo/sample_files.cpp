/*
 * Wraps the platform's whole-file writer and folder maker so that each failure becomes one Chinese
 * message naming the path, returned in *why or thrown as std::runtime_error.
 */
#include "tools/demo/sample_files.h"

#include <QDir>
#include <stdexcept>

#include "platform/new_folders.h"
#include "platform/whole_file.h"

namespace demo {

bool writeNewFile(const QString& path, const QByteArray& bytes, mode_t mode, QString* why) {
    platform::WholeFileFailure failure;
    // OwnName::New binds the path as a name nothing bears yet. If binding fails, the constructor's
    // failure record is used for the message below.
    const platform::BoundTarget target(path, platform::OwnName::New, &failure);
    if (target.valid() && platform::writeWholeFile(target, bytes, &failure, {}, mode)) return true;
    if (why)
        *why = failure.refused ? failure.cause
                               : QStringLiteral("无法写入 %1：%2")
                                     .arg(QDir::toNativeSeparators(path), failure.cause);
    return false;
}

void writeNewFile(const QString& path, const QByteArray& bytes, mode_t mode) {
    QString why;
    // The throwing form lets generators stop at the first failure and leave the reporting to
    // runTool.
    if (!writeNewFile(path, bytes, mode, &why)) throw std::runtime_error(why.toStdString());
}

void makeSampleFolder(const QString& folder) {
    // Nobody else may write the folders a sample is written into, as
    // orva-demo-run and the station want them.
    const platform::NewFolders made = platform::makeFolders(folder, 0755);
    // made.failed names the folder that could not be made, which is not always the innermost one.
    if (!made.ok())
        throw std::runtime_error(QStringLiteral("无法创建文件夹 %1：%2")
                                     .arg(QDir::toNativeSeparators(made.failed), made.cause)
                                     .toStdString());
}

}  // namespace demo

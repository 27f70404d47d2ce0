// The file dialog's list in the program's own language. Qt's file list gives
// sizes and dates in the system's locale, whatever the program's default;
// this proxy gives them in the default locale (Chinese, see translations.h).
#pragma once

#include <QIdentityProxyModel>

namespace platform {

class FileListTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace platform

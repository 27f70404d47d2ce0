// Conversion between text and the station's ANSI code page (GBK), used for
// the trace file, layout files, backup files and the modem's number file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

QByteArray toGbk(const QString& text);
// Bytes that are no GBK character each become '?'.
QString fromGbk(const QByteArray& bytes);
// The text only when every byte belongs to a GBK character and none of them
// is a control character (a text a keeper typed holds none); nothing for
// bytes that are no GBK text.
std::optional<QString> fromGbkText(const QByteArray& bytes);
// The first character of `text` GBK has no bytes for ("ë" of "Zoë"), which
// toGbk would write as '?'; nothing when it has bytes for every one.
std::optional<QString> firstOutsideGbk(const QString& text);

}  // namespace platform

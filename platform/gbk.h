// Conversion between text and the station's ANSI code page (GBK), used for
// the trace file, layout files, backup files and the modem's number file.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

QByteArray toGbk(const QString& text);
QString fromGbk(const QByteArray& bytes);

}  // namespace platform

// Readable gtest failure messages for Qt's text types.
#pragma once

#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QVariant& v, std::ostream* os) {
    if (!v.isValid())
        *os << "<null>";
    else
        *os << '"' << v.toString().toStdString() << '"';
}

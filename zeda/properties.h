// The control's properties with their defaults, and the property bag: the
// container's saved properties as a QVariantMap that leaves out every value
// equal to its default.
#pragma once

#include <QString>
#include <QVariantMap>

namespace zeda {

struct Properties {
    QString FannerSet;           // kept and saved only
    QString FenJiNo = "1";       // units of a round
    quint8 Orders = 0;           // kept and saved only
    QString SysParameter = "0";  // kept and saved only
    quint8 WorkFJ = 0;           // the unit in hand
    qint16 ComPort = 1;          // port number
    qint32 WaitAnswerTime = 60;  // measuring time, seconds
    qint32 NextFjTime = 7;       // kept and saved only
    bool Wireless = false;       // longer time-outs and waits
    QString AppPath;             // trace folder; never saved
};

// Keys in the bag, in the order of loading and saving ("Zjlx" is read and
// dropped, and saved as an empty value, which stores nothing).
QVariantMap saveProperties(const Properties& p);
// Missing keys give the defaults. ComPort is returned apart, as it goes to
// the port (which may refuse it).
Properties loadProperties(const QVariantMap& bag, qint16* comPort);

}  // namespace zeda

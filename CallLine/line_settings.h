// The control's settings (platform::Settings, so tools and tests override
// them in memory):
//   callline/serverAddress  IPv4 address the caller connects to once the line
//                           is up [kDefaultServerAddress]
//   callline/port           TCP port of caller and answerer [45]
//   callline/dialup         dial-up backend: pppd (default) or none
//   callline/dialInCommand  the dial-in server's program and its arguments, a list
//   callline/acceptFrom     peers the answerer accepts (see accept_rule.h)
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvisol {

inline constexpr char kServerAddressKey[] = "callline/serverAddress";
inline constexpr char kPortKey[] = "callline/port";
inline constexpr char kDialUpKey[] = "callline/dialup";
inline constexpr char kDialInCommandKey[] = "callline/dialInCommand";
inline constexpr char kAcceptFromKey[] = "callline/acceptFrom";

// The dial-up server's own address on the dial-up link: a fixed private
// address, the same at every station, that the answering station's ppp
// setup gives itself.
inline constexpr char kDefaultServerAddress[] = "10.45.0.1";
inline constexpr quint16 kDefaultPort = 45;

struct LineSettings {
    QString ServerAddress;    // where the caller connects once the line is up
    int port = kDefaultPort;  // 0 when the setting is not a port number
    QString dialup;
    QStringList dialInCommand;
    QStringList acceptFrom;
};

LineSettings readLineSettings();

// A list setting, whether it came as a list (an ini value with commas) or as
// one text. `splitText` splits it at commas and blanks (a list of peers, as
// platform/peer_list.h reads it); otherwise a single text is one element.
QStringList listSetting(const QVariant& v, bool splitText);

}  // namespace tarvisol

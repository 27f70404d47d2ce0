// The depot configuration's test station: the shared station fixture (the
// delivered database, keyed) with a connection of the test's own, row
// counts and a text picture of every table a storehouse touches, for
// "nothing changed" checks.
#pragma once

#include "tests/support/station.h"

namespace config::testing {

class ConfigStation : public testsupport::Station {
public:
    std::shared_ptr<db::Connection> conn = connect();

    int count(const QString& table, const QString& where = {}, const QVariantList& params = {}) {
        return conn
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" %2").arg(table, where), params)
            .toInt();
    }
    QString snapshot() {
        QString out;
        for (const char* t :
             {"BuildInfor", "BuildType", "StoreHouse", "GrainInfo", "GrainInfoHS", "BaoJinSZ",
              "WenSWz", "TFCon", "CanShuB", "Coordinate", "TestData", "Point"})
            for (const auto& row :
                 conn->query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t))) {
                out += QLatin1String(t);
                for (const auto& v : row) out += QLatin1Char('|') + v.toString();
                out += QLatin1Char('\n');
            }
        return out;
    }
    void openSession(core::SharedState& s) { open(s); }
};

}  // namespace config::testing

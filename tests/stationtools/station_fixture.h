// A real station folder in a temp dir: the delivered database (keyed, with its
// settings row), storehouses written as the layout editor writes them, and
// the sensor serials a test wants on each splitter.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/data/data_session.h"
#include "core/data/delivered_rows.h"
#include "core/state/shared_state.h"
#include "house_rows.h"
#include "platform/db/connection.h"
#include "platform/settings.h"

namespace stationtools::testing {

inline const QString kKey = QStringLiteral("5807");

class StationFixture {
public:
    StationFixture() {
        folder = tmp.path();
        dbPath = QDir(folder).filePath(QStringLiteral("GrainInfor.mdb"));
        core::DeliveredOptions o;
        o.passwords.iterations = 1;
        core::createDeliveredDatabase(dbPath, kKey, o);
        auto& s = platform::Settings::instance();
        s.setOverride(platform::Settings::kStationFolder, folder);
        s.setOverride(platform::Settings::kDatabaseKey, kKey);
    }
    ~StationFixture() { platform::Settings::instance().clearOverrides(); }

    std::shared_ptr<db::Connection> connect() {
        if (!conn) conn = db::Connection::open(dbPath, kKey);
        return conn;
    }
    void exec(const QString& sql, const QVariantList& params = {}) { connect()->exec(sql, params); }

    // A storehouse as the layout editor saves it, then its splitters and
    // serials replaced by the test's own (none until setSplitter).
    void addHouse(int no, const QString& name, int unit, int waiWS = 0, int neiWS = 0) {
        demo::HouseSpec h;
        h.no = no;
        h.name = name;
        h.unit = unit;
        h.waiWS = waiWS;
        h.neiWS = neiWS;
        auto c = connect();
        {
            db::Transaction t(*c);
            demo::addStorehouse(*c, h);
            t.commit();
        }
        exec("DELETE FROM BuildType WHERE HouseNo = ?", {no});
        exec("DELETE FROM Point WHERE FenjiNo = ?", {no});
    }
    // One BuildType row (line 0 or 1) with these Point serials, PointNo from 0.
    void setSplitter(int house, int fxqNo, int line, const QVariantList& serials) {
        db::Transaction t(*connect());
        exec("INSERT INTO BuildType (HouseNo, FxqNo, FxqDs, FxqZh, FxqHao) VALUES (?, ?, ?, ?, ?)",
             {house, fxqNo, int(serials.size()), line, fxqNo});
        for (int k = 0; k < serials.size(); ++k)
            exec("INSERT INTO Point (FenjiNo, FxqNo, PointNo, Serial) VALUES (?, ?, ?, ?)",
                 {house, fxqNo, k, serials[k]});
        t.commit();
    }

    // Opens the shared session (again): the shared recordsets see the rows.
    void open(core::SharedState& s) { core::OpenDatabase(s.data, folder, kKey); }

    QTemporaryDir tmp;
    QString folder;
    QString dbPath;
    std::shared_ptr<db::Connection> conn;
};

// The serial of sensor k: "28", 12 digits from k, check digits "A5".
inline QString sensor(int k) {
    return QStringLiteral("28%1A5").arg(k, 12, 16, QLatin1Char('0')).toUpper();
}
inline QString repeater(int k) {
    return QStringLiteral("1F%1C3").arg(k, 12, 16, QLatin1Char('0')).toUpper();
}

}  // namespace stationtools::testing

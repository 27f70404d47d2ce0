// A real station folder in a temp dir: the delivered database (keyed), a few
// storehouses written as the layout editor writes them, the settings pointing
// at the folder, and a shared state with the database session open.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/data/delivered_rows.h"
#include "core/data/schema.h"
#include "core/state/shared_state.h"
#include "house_rows.h"
#include "platform/db/connection.h"
#include "platform/settings.h"

namespace measure::testing {

inline const QString kKey = QStringLiteral("5807");

class StationFixture {
public:
    StationFixture() {
        folder = tmp.path();
        dbPath = QDir(folder).filePath(QStringLiteral("GrainInfor.mdb"));
        core::DeliveredOptions o;
        o.passwords.iterations = 1;
        core::createDeliveredDatabase(dbPath, kKey, o);
        platform::Settings::instance().setOverride(platform::Settings::kStationFolder, folder);
        platform::Settings::instance().setOverride(platform::Settings::kDatabaseKey, kKey);
    }
    ~StationFixture() { platform::Settings::instance().clearOverrides(); }

    // One connection of the test's own, beside the session's (keying a
    // connection is slow on purpose).
    std::shared_ptr<db::Connection> connect() {
        if (!conn) conn = db::Connection::open(dbPath, kKey);
        return conn;
    }

    void addHouse(const demo::HouseSpec& h) {
        auto c = connect();
        db::Transaction t(*c);
        demo::addStorehouse(*c, h);
        t.commit();
    }
    void exec(const QString& sql, const QVariantList& params = {}) { connect()->exec(sql, params); }

    // Opens the session (again) on the state: the shared recordsets see the rows.
    void open(core::SharedState& s) { core::OpenDatabase(s.data, folder, kKey); }

    QTemporaryDir tmp;
    QString folder;
    QString dbPath;
    std::shared_ptr<db::Connection> conn;
};

inline demo::HouseSpec HouseRow(int no, QString name, int unit, int rows, int cols, int layers,
                            int out, int in) {
    demo::HouseSpec h;
    h.no = no;
    h.name = std::move(name);
    h.unit = unit;
    h.rows = rows;
    h.cols = cols;
    h.layers = layers;
    h.waiWS = out;
    h.neiWS = in;
    h.planLeft = 200 + 1500 * no;
    h.planTop = 300 + 400 * no;
    return h;
}

}  // namespace measure::testing

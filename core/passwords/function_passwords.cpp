/*
 * Keeps each function password as a salted digest in one column of the single Pass row.
 * passwordColumn maps a target to its column; PassTable opens the table with a static cursor on
 * its own connection and reads or writes the first record. checkPassword, judgeChange and
 * storeNewPassword build on stored and store, so a table must be opened before any check or
 * change.
 */
#include "core/passwords/function_passwords.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/security/password_hash.h"

namespace core::passwords {

namespace sec = platform::security;

// Any unlisted target gives an empty name, which stored turns into an empty digest, so
// checkPassword answers NoPassword.
QString passwordColumn(int target) {
    switch (target) {
        case kTargetLayout:
            return QStringLiteral("cfbd");
        case kTargetSplitters:
            return QStringLiteral("fxqsz");
        case kTargetSettings:
            return QStringLiteral("jcsz");
        case kTargetDelete:
            return QStringLiteral("sjsc");
        case kTargetInit:
            return QStringLiteral("fjcsh");
        default:
            return {};
    }
}

std::unique_ptr<PassTable> PassTable::open(const QString& databasePath, const QString& key) {
    std::unique_ptr<PassTable> t(new PassTable);
    t->conn_ = db::Connection::open(databasePath, key);
    t->rs_ = std::make_unique<db::Recordset>();
    t->rs_->open("Pass", t->conn_, db::CursorType::Static);
    return t;
}

PassTable::~PassTable() = default;

bool PassTable::hasRow() const {
    // A recordset at both BOF and EOF has no records.
    return rs_ && rs_->isOpen() && !(rs_->bof() && rs_->eof());
}

QByteArray PassTable::stored(const QString& column) const {
    if (!hasRow() || column.isEmpty() || rs_->fieldIndex(column) < 0) return {};
    // The cursor may sit past either end, so it is moved back to the first record, the only one
    // read or written.
    if (rs_->eof() || rs_->bof()) rs_->moveFirst();
    QVariant v = rs_->field(column);
    if (!v.isValid() || v.isNull()) return {};
    // A text column comes back as a string and is turned into UTF-8 bytes, so the digest check
    // receives bytes either way.
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void PassTable::store(const QString& column, const QByteArray& digest) {
    if (!hasRow())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("数据库的密码表（Pass）中没有记录"));
    if (rs_->eof() || rs_->bof()) rs_->moveFirst();
    rs_->setField(column, digest);
    rs_->update();
}

CheckResult checkPassword(const PassTable& t, int target, const QString& typed) {
    QByteArray digest = t.stored(passwordColumn(target));
    // An empty or malformed digest stops here, before verifyPassword is called.
    if (!sec::isPasswordHash(digest)) return CheckResult::NoPassword;
    return sec::verifyPassword(typed, digest) ? CheckResult::Match : CheckResult::Wrong;
}

ChangeVerdict judgeChange(const QByteArray& storedDigest, const QString& oldText,
                          const QString& newText, const QString& confirmText) {
    if (oldText.isEmpty() || newText.isEmpty() || confirmText.isEmpty())
        return ChangeVerdict::Incomplete;
    if (!sec::verifyPassword(oldText, storedDigest)) return ChangeVerdict::WrongOld;
    if (sec::normalizePassword(newText) != sec::normalizePassword(confirmText))
        return ChangeVerdict::ConfirmDiffers;
    return ChangeVerdict::Accepted;
}

bool storeNewPassword(PassTable& t, const QString& column, const QString& newPassword) {
    // Writing only when the new password does not already verify keeps the stored digest and its
    // salt unchanged when the same password is entered again.
    if (sec::verifyPassword(newPassword, t.stored(column))) return false;
    t.store(column, sec::hashPassword(newPassword));
    return true;
}

}  // namespace core::passwords

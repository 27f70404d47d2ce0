// The five function passwords: which Pass column guards which function, and
// the row itself on a connection of the password window's own. The columns
// hold salted digests (platform/security/password_hash.h), never the
// passwords; nothing here shows or logs a password.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace core::passwords {

// PasswordTarget values.
inline constexpr int kTargetLayout = 1;      // cfbd, storehouse layout Form3
inline constexpr int kTargetSettings = 2;    // jcsz, measuring settings CanShuSZ
inline constexpr int kTargetDelete = 4;      // sjsc, data deletion FrmSChuL
inline constexpr int kTargetSplitters = 10;  // fxqsz, splitter settings Form4
inline constexpr int kTargetInit = 103;      // fjcsh, extension-unit initialisation FormInit

// The Pass column of a target; "" for any other value.
QString passwordColumn(int target);

// The one Pass row, read on a connection of its own to the main database.
class PassTable {
public:
    // Throws db::DbError when the database or the table cannot be opened.
    static std::unique_ptr<PassTable> open(const QString& databasePath, const QString& key);
    ~PassTable();

    bool hasRow() const;
    // The stored digest of `column`; empty when there is no row or no value.
    QByteArray stored(const QString& column) const;
    // Writes a digest into `column` of the row (throws db::DbError).
    void store(const QString& column, const QByteArray& digest);

private:
    PassTable() = default;
    std::shared_ptr<db::Connection> conn_;
    std::unique_ptr<db::Recordset> rs_;
};

enum class CheckResult {
    Match,
    Wrong,
    NoPassword,  // the row or the column holds no usable digest: nothing can open
};
CheckResult checkPassword(const PassTable& t, int target, const QString& typed);

// The verdict of the password-change dialog's "确定".
enum class ChangeVerdict {
    Incomplete,      // a box is empty: nothing happens
    WrongOld,        // "请检查你的旧密码是否正确!"
    ConfirmDiffers,  // "确认密码错误!"
    Accepted,
};
// All three texts are taken lower-cased, as the password window types them.
ChangeVerdict judgeChange(const QByteArray& storedDigest, const QString& oldText,
                          const QString& newText, const QString& confirmText);

// After the change dialog: true when `newPassword` differs from what the
// column holds (then a new digest is written), false when it is the same
// password (nothing is written).
bool storeNewPassword(PassTable& t, const QString& column, const QString& newPassword);

}  // namespace core::passwords

/*
 * Moves values between the station's code and SQLite through a column's declared type.
 * columnTypeOf sorts a declared name into a ColumnType. On reading, columnValue takes a cell as
 * qint64, double, QString, QByteArray or null, and typedValue turns it into what that type holds.
 * On writing, storedValue turns a caller's value into the stored form and bindValue binds it to a
 * statement. parseDbDate reads the file's date texts, and valuesEqual compares two values of any
 * mix of forms as a search does; no function keeps state between calls.
 */
#include "platform/db/value_codec.h"

#include <sqlcipher/sqlite3.h>

#include <QRegularExpression>
#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>

#include "platform/db/connection.h"

namespace db {

// The tests run in order and the first match wins, so the exact names come before the substring
// tests: "TINYINT" is Byte and "SMALLINT" Int16 before the INT test can catch them, while
// "INTEGER" or "BIGINT" reach it and give Int32. "varchar(50)" upper-cases to "VARCHAR(50)", which
// contains CHAR and so is Text; an empty or unknown name is Untyped.
ColumnType columnTypeOf(const QString& declared) {
    const QString t = declared.trimmed().toUpper();
    if (t == QLatin1String("SMALLINT") || t == QLatin1String("SHORT")) return ColumnType::Int16;
    if (t == QLatin1String("TINYINT") || t == QLatin1String("BYTE")) return ColumnType::Byte;
    if (t == QLatin1String("BOOLEAN") || t == QLatin1String("BIT") || t == QLatin1String("YESNO"))
        return ColumnType::Boolean;
    if (t == QLatin1String("SINGLE") || t == QLatin1String("FLOAT") || t == QLatin1String("REAL"))
        return ColumnType::Single;
    if (t.startsWith(QLatin1String("DOUBLE")) || t == QLatin1String("NUMERIC"))
        return ColumnType::Double;
    if (t == QLatin1String("DATETIME") || t == QLatin1String("DATE")) return ColumnType::Date;
    if (t.contains(QLatin1String("INT")) || t == QLatin1String("LONG")) return ColumnType::Int32;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BINARY")))
        return ColumnType::Binary;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) ||
        t.contains(QLatin1String("CLOB")))
        return ColumnType::Text;
    return ColumnType::Untyped;
}

QVariant columnValue(sqlite3_stmt* s, int i) {
    // SQLite's storage class for this cell picks the Qt type, not the declared type; SQLITE_NULL
    // falls to default and comes back as an invalid QVariant.
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(s, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(s, i));
        case SQLITE_TEXT:
            // The byte count bounds the text, so a text with an inner zero byte is read whole.
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                  sqlite3_column_bytes(s, i)));
        case SQLITE_BLOB: {
            const void* p = sqlite3_column_blob(s, i);
            // The bytes are copied into the QByteArray, so the value outlives the statement's next
            // step.
            return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(s, i)));
        }
        default:
            return {};
    }
}

namespace {

DbError notANumber(const QVariant& v) {
    return DbError(ErrorKind::Other,
                   QStringLiteral("“%1”不是数字，不能存入数字字段").arg(v.toString()));
}

// Bool and the char types count as numbers here; a QString never does, even one holding digits.
bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

// Only a true float, not a double, makes valuesEqual compare at single precision.
bool isFloat(const QVariant& v) {
    return v.metaType().id() == QMetaType::Float;
}

}  // namespace

QDateTime parseDbDate(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return {};
    // The stored form first, without the cost of a format parser.
    if (s.size() >= 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-')) {
        bool ok1, ok2, ok3;
        const int y = s.mid(0, 4).toInt(&ok1), mo = s.mid(5, 2).toInt(&ok2),
                  d = s.mid(8, 2).toInt(&ok3);
        if (ok1 && ok2 && ok3) {
            const QDate date(y, mo, d);
            if (s.size() == 10) return date.startOfDay();
            if (s.size() >= 19 && (s[10] == QLatin1Char(' ') || s[10] == QLatin1Char('T'))) {
                bool a, b, c;
                const int h = s.mid(11, 2).toInt(&a), mi = s.mid(14, 2).toInt(&b),
                          se = s.mid(17, 2).toInt(&c);
                if (a && b && c) return QDateTime(date, QTime(h, mi, se));
            }
        }
    }
    // Four-digit year, "-" or "/", one- or two-digit month and day, and an optional time whose
    // seconds may be left off. "2024/3/5 7:08" gives 2024-03-05 07:08:00, since an absent group is
    // an empty text and toInt gives 0; with no time the result is midnight. The static pattern is
    // compiled once.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // A text such as 2024-02-30 matches the pattern but is refused here.
    if (!date.isValid()) return {};
    return QDateTime(date,
                     QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()));
}

namespace {

// The most an integer may be for a float or a double to hold it, and every
// integer below it, exactly.
constexpr qint64 kSingleExact = qint64(1) << 24;
// 2^53 is 9007199254740992, as 2^24 above is 16777216.
constexpr qint64 kDoubleExact = qint64(1) << 53;

// A text that reads as a number: blanks around it ignored, C locale.
std::optional<double> numberInText(const QVariant& v) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    // A text that parses to infinity or NaN is refused; an empty or blank text fails the parse.
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

// A stored number or numeric text as an int where an int holds it exactly.
std::optional<int> wholeInt(const QVariant& v) {
    // Only the types columnValue produces are handled; any other type, int among them, gives
    // nullopt. A double 3.0 gives 3 while 3.5, NaN and infinity fail the tests; the text " 42 "
    // gives 42 but "4.0" does not, since toInt takes no point.
    switch (v.metaType().id()) {
        case QMetaType::LongLong: {
            const qint64 i = v.toLongLong();
            if (i >= INT_MIN && i <= INT_MAX) return int(i);
            return std::nullopt;
        }
        case QMetaType::Double: {
            const double d = v.toDouble();
            if (d == std::floor(d) && d >= INT_MIN && d <= INT_MAX) return int(d);
            return std::nullopt;
        }
        case QMetaType::QString: {
            bool ok = false;
            const int i = v.toString().trimmed().toInt(&ok);
            if (ok) return i;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// A stored number or numeric text as a double where a double of at most
// `exactUpTo` in size (an integer) or `largest` (any) holds it as stored.
std::optional<double> realNumber(const QVariant& v, qint64 exactUpTo, double largest) {
    // An integer counts only within ±exactUpTo: in a single column 16777217 is past 2^24 and gives
    // nullopt. A double or numeric text counts by size alone, so 1e39 is past FLT_MAX and gives
    // nullopt there too.
    switch (v.metaType().id()) {
        case QMetaType::LongLong: {
            const qint64 i = v.toLongLong();
            if (i >= -exactUpTo && i <= exactUpTo) return double(i);
            return std::nullopt;
        }
        case QMetaType::Double: {
            const double d = v.toDouble();
            if (std::isfinite(d) && std::fabs(d) <= largest) return d;
            return std::nullopt;
        }
        case QMetaType::QString:
            if (const auto d = numberInText(v); d && std::fabs(*d) <= largest) return d;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

QVariant typedValue(ColumnType t, const QVariant& v) {
    // Both empty forms, invalid and null, give the invalid QVariant for every type.
    if (!v.isValid() || v.isNull()) return {};
    // What a column's type cannot hold as it is stored (a fraction or a
    // number past an int in a whole-number column, a text that is no
    // number, binary data where a number or a text goes, a text or a number
    // where binary data goes, a number past a float) is handed on untouched:
    // the rules of core/values judge and tell it as it lies in the file,
    // never a number it was turned into.
    switch (t) {
        case ColumnType::Int16:
        case ColumnType::Int32:
        case ColumnType::Byte:
            // A qint64 of 2147483648 is past INT_MAX, so wholeInt gives nullopt and the qint64
            // goes on as stored.
            if (const auto i = wholeInt(v)) return QVariant(*i);
            return v;
        case ColumnType::Boolean:
            // A yes/no: anything but 0 is yes, as the station has read it.
            return QVariant(v.toLongLong() != 0 || v.toDouble() != 0.0);
        case ColumnType::Single:
            if (const auto d = realNumber(v, kSingleExact, FLT_MAX)) return QVariant(float(*d));
            return v;
        case ColumnType::Double:
            if (const auto d = realNumber(v, kDoubleExact, DBL_MAX)) return QVariant(*d);
            return v;
        case ColumnType::Date: {
            // A stored integer turns into its digits here, which parseDbDate does not read, so it
            // comes back untouched.
            const QDateTime d = parseDbDate(v.toString());
            return d.isValid() ? QVariant(d) : v;
        }
        case ColumnType::Text:
            // Binary data keeps its QByteArray; a stored number becomes its text, so 12 reads as
            // "12".
            return v.metaType().id() == QMetaType::QByteArray ? v : QVariant(v.toString());
        case ColumnType::Binary:
            return v;
        case ColumnType::Untyped:
            // With no declared type only an integer in int range narrows to int; doubles, texts
            // and blobs pass as stored.
            if (v.metaType().id() == QMetaType::LongLong) {
                const qint64 i = v.toLongLong();
                if (i >= INT_MIN && i <= INT_MAX) return QVariant(int(i));
            }
            return v;
    }
    return v;
}

QVariant storedValue(ColumnType t, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    const int id = v.metaType().id();
    switch (t) {
        case ColumnType::Int16:
        case ColumnType::Int32:
        case ColumnType::Byte: {
            // True is stored as -1 and false as 0, here and in the Boolean and untyped cases
            // below.
            if (id == QMetaType::Bool) return QVariant(qint64(v.toBool() ? -1 : 0));
            if (id == QMetaType::QString) {
                bool ok;
                const double d = v.toString().trimmed().toDouble(&ok);
                if (!ok) throw notANumber(v);
                // std::nearbyint rounds in the current mode, by default to nearest with ties to
                // even: "2.5" stores 2 and "3.5" stores 4. A text that reads as no number throws
                // rather than storing 0.
                return QVariant(qint64(std::nearbyint(d)));
            }
            if (id == QMetaType::Double || id == QMetaType::Float)
                return QVariant(qint64(std::nearbyint(v.toDouble())));
            return QVariant(v.toLongLong());
        }
        case ColumnType::Boolean: {
            bool truth;
            if (id == QMetaType::QString) {
                // Only an empty text, "0" or "false" in any case is false, so "no" stores -1.
                const QString s = v.toString().trimmed().toLower();
                truth = !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("false"));
            } else {
                truth = v.toDouble() != 0.0 || v.toBool();
            }
            return QVariant(qint64(truth ? -1 : 0));
        }
        case ColumnType::Single:
        case ColumnType::Double: {
            bool ok = true;
            double d =
                id == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
            if (!ok) throw notANumber(v);
            // Rounding through float stores what a single holds: 0.1 goes in as the double nearest
            // the float 0.1.
            if (t == ColumnType::Single) d = double(float(d));
            return QVariant(d);
        }
        case ColumnType::Date: {
            // A value fromDbDate cannot turn into a valid date throws with its text in the message
            // instead of being stored.
            const QDateTime dt = fromDbDate(v);
            if (!dt.isValid())
                throw DbError(ErrorKind::Other,
                              QStringLiteral("“%1”不是日期，不能存入日期字段").arg(v.toString()));
            return QVariant(toDbDate(dt));
        }
        case ColumnType::Text:
            return QVariant(v.toString());
        case ColumnType::Binary:
            return QVariant(v.toByteArray());
        case ColumnType::Untyped:
            break;
    }
    // Untyped columns convert only by the value's own runtime type: bool to -1/0, float widened to
    // double, date and date-time through toDbDate; every other value is stored as given.
    switch (id) {
        case QMetaType::Bool:
            return QVariant(qint64(v.toBool() ? -1 : 0));
        case QMetaType::Float:
            return QVariant(double(v.toFloat()));
        case QMetaType::QDateTime:
            return QVariant(toDbDate(v.toDateTime()));
        case QMetaType::QDate:
            return QVariant(toDbDate(v.toDate().startOfDay()));
        default:
            return v;
    }
}

void bindValue(sqlite3_stmt* s, int index, const QVariant& in) {
    // Only the untyped rules apply here; a conversion for a column's declared type is the
    // caller's, through storedValue, before binding. After them no Bool or Float reaches the
    // switch below.
    const QVariant v = storedValue(ColumnType::Untyped, in);
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(s, index);
        return;
    }
    switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            sqlite3_bind_int64(s, index, v.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(s, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which this needs: b is a local
            // gone when the case ends.
            sqlite3_bind_blob(s, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Every remaining type, QString among them, binds as the UTF-8 of its toString(),
            // copied by SQLite in the same way.
            const QByteArray u = v.toString().toUtf8();
            sqlite3_bind_text(s, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

bool valuesEqual(const QVariant& a, const QVariant& b) {
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    // Two nulls are equal; a null and a non-null never are.
    if (an || bn) return an && bn;
    const int ia = a.metaType().id(), ib = b.metaType().id();
    // A date on either side makes it a date comparison, both sides through fromDbDate, so a date
    // text can equal a QDateTime.
    if (ia == QMetaType::QDateTime || ib == QMetaType::QDateTime || ia == QMetaType::QDate ||
        ib == QMetaType::QDate)
        return fromDbDate(a) == fromDbDate(b);
    // One number is enough to compare as numbers: a QString side is trimmed and parsed, so " 5 "
    // equals the integer 5 and true equals "1"; a side that does not parse makes the values
    // unequal rather than falling back to text.
    if (isNumber(a) || isNumber(b)) {
        bool oka = true, okb = true;
        const double da =
            ia == QMetaType::QString ? a.toString().trimmed().toDouble(&oka) : a.toDouble(&oka);
        const double dbv =
            ib == QMetaType::QString ? b.toString().trimmed().toDouble(&okb) : b.toDouble(&okb);
        if (!oka || !okb) return false;
        // A float on either side narrows both: the float 0.1f equals the double 0.1, which would
        // differ at double precision.
        if (isFloat(a) || isFloat(b)) return float(da) == float(dbv);
        return da == dbv;
    }
    if (ia == QMetaType::QByteArray && ib == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    // Two texts compare without regard to case, so "1" and "1.0" differ here though each equals
    // the number 1.
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

}  // namespace db

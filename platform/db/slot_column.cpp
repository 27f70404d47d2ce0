/*
 * Stores one column of values for many rows as two parallel arrays: 64 bits and a one-byte kind
 * per row. Integers, doubles (as their bit pattern) and packed numbers sit inline. Any other value
 * goes into others_, and its bits hold the index there. at rebuilds a QVariant from the pair, and
 * permute reorders rows by moving only the pairs. orderKeys and fastCompare let a sort work on the
 * raw bits and report when it cannot.
 */
#include "platform/db/slot_column.h"

#include <cstring>

namespace db {

namespace {

std::uint64_t fromDouble(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

double toDouble(std::uint64_t u) {
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// Three-way result: -1, 0 or 1.
template <typename T>
int order(T x, T y) {
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

void SlotColumn::reserve(size_t n) {
    bits_.reserve(n);
    kind_.reserve(n);
}

// Appended rows read as null until set, so a row never filled stays null.
void SlotColumn::appendNulls(size_t n) {
    bits_.resize(bits_.size() + n, 0);
    kind_.resize(kind_.size() + n, Null);
}

// Only LongLong, Double and ULongLong sit inline; a 32-bit Int, text or blob is Other.
SlotColumn::Kind SlotColumn::kindOf(const QVariant& v) {
    if (!v.isValid()) return Null;
    switch (v.metaType().id()) {
        case QMetaType::LongLong:
            return Int;
        case QMetaType::Double:
            return Real;
        case QMetaType::ULongLong:
            return Packed;
        default:
            return Other;
    }
}

// Reads the variant's storage directly, so `k` must be the kind kindOf gave for `v`.
std::uint64_t SlotColumn::bitsOf(Kind k, const QVariant& v) {
    switch (k) {
        case Int:
            return std::uint64_t(*static_cast<const qint64*>(v.constData()));
        case Real:
            return fromDouble(*static_cast<const double*>(v.constData()));
        case Packed:
            return *static_cast<const quint64*>(v.constData());
        default:
            return 0;
    }
}

void SlotColumn::push(const QVariant& v) {
    const Kind k = kindOf(v);
    if (k == Other) {
        bits_.push_back(others_.size());
        others_.push_back(v);
    } else {
        bits_.push_back(bitsOf(k, v));
    }
    kind_.push_back(k);
}

void SlotColumn::pushNull() {
    bits_.push_back(0);
    kind_.push_back(Null);
}

void SlotColumn::pushInt(qint64 v) {
    bits_.push_back(std::uint64_t(v));
    kind_.push_back(Int);
}

void SlotColumn::pushReal(double v) {
    bits_.push_back(fromDouble(v));
    kind_.push_back(Real);
}

void SlotColumn::pushPacked(quint64 v) {
    bits_.push_back(v);
    kind_.push_back(Packed);
}

void SlotColumn::shrink() {
    bits_.shrink_to_fit();
    kind_.shrink_to_fit();
}

// Other over Other reuses that others_ slot; a value that replaces an Other clears its slot but
// keeps it, so other rows' indexes stay valid.
void SlotColumn::set(size_t row, const QVariant& v) {
    const Kind k = kindOf(v);
    const bool wasOther = kind_[row] == Other;
    if (k == Other) {
        if (wasOther) {
            others_[bits_[row]] = v;
        } else {
            bits_[row] = others_.size();
            others_.push_back(v);
        }
    } else {
        if (wasOther) others_[bits_[row]] = QVariant();  // frees a text or blob
        bits_[row] = bitsOf(k, v);
    }
    kind_[row] = k;
}

QVariant SlotColumn::at(size_t row) const {
    const std::uint64_t b = bits_[row];
    switch (kind_[row]) {
        case Int:
            return QVariant(qint64(b));
        case Real:
            return QVariant(toDouble(b));
        case Packed:
            return QVariant(quint64(b));
        case Other:
            return others_[b];
        default:
            return {};
    }
}

// Row i becomes old row from[i], and the size becomes from.size(); others_ stays put because its
// indexes travel with the bits.
void SlotColumn::permute(const std::vector<int>& from) {
    std::vector<std::uint64_t> bits(from.size());
    std::vector<std::uint8_t> kind(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        bits[i] = bits_[from[i]];
        kind[i] = kind_[from[i]];
    }
    bits_.swap(bits);
    kind_.swap(kind);
}

// Succeeds only if every non-null row is Int, or every one is Packed; a Real, an Other or a mix
// returns false with `keys` untouched. Nulls get key 0 and present 0.
bool SlotColumn::orderKeys(std::vector<std::uint64_t>& keys,
                           std::vector<std::uint8_t>& present) const {
    Kind only = Null;
    for (std::uint8_t k : kind_) {
        if (k == Null) continue;
        if ((k != Int && k != Packed) || (only != Null && k != only)) return false;
        only = Kind(k);
    }
    keys.resize(bits_.size());
    present.resize(kind_.size());
    // Integers keep their order as unsigned numbers once the sign bit flips.
    const std::uint64_t flip = only == Int ? (std::uint64_t(1) << 63) : 0;
    for (size_t i = 0; i < bits_.size(); ++i) {
        present[i] = kind_[i] != Null;
        keys[i] = present[i] ? bits_[i] ^ flip : 0;
    }
    return true;
}

// Returns false when it cannot decide: either side Other, or two different non-null kinds; a null
// sorts before any value.
bool SlotColumn::fastCompare(size_t a, size_t b, int& result) const {
    const Kind ka = Kind(kind_[a]), kb = Kind(kind_[b]);
    if (ka == Other || kb == Other) return false;
    if (ka == Null || kb == Null) {
        result = ka == kb ? 0 : (ka == Null ? -1 : 1);
        return true;
    }
    if (ka != kb) return false;
    switch (ka) {
        case Int:
            result = order(qint64(bits_[a]), qint64(bits_[b]));
            return true;
        case Real:
            result = order(toDouble(bits_[a]), toDouble(bits_[b]));
            return true;
        default:
            // Packed values compare as unsigned numbers.
            result = order(bits_[a], bits_[b]);
            return true;
    }
}

}  // namespace db

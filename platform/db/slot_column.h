// One column of the values a recordset holds in memory for every row. Numbers,
// packed dates and nulls take 8 bytes and a kind byte per row, so a table of
// many years costs little more than its keys; any other value (a text, a blob)
// sits aside and the row holds its index.
#pragma once

#include <QVariant>
#include <cstdint>
#include <vector>

namespace db {

class SlotColumn {
public:
    size_t size() const { return kind_.size(); }
    void reserve(size_t n);
    void appendNulls(size_t n);

    // Values come back exactly as they went in (same type, same value).
    void push(const QVariant& v);
    void set(size_t row, const QVariant& v);
    // The same as push() of a null, an integer, a real or a packed date,
    // without going through a QVariant (reading many rows).
    void pushNull();
    void pushInt(qint64 v);
    void pushReal(double v);
    void pushPacked(quint64 v);
    void shrink();
    QVariant at(size_t row) const;

    // Reorders the rows: row i takes what row from[i] held.
    void permute(const std::vector<int>& from);

    // The order of two rows when both hold plain numbers, packed dates or
    // nulls (nulls first); false when the values need the general comparison.
    bool fastCompare(size_t a, size_t b, int& result) const;

    // Every row as a key whose unsigned order is the order of the values
    // (nulls first), when the column holds only integers or only packed
    // dates besides nulls; false otherwise.
    bool orderKeys(std::vector<std::uint64_t>& keys, std::vector<std::uint8_t>& present) const;

private:
    enum Kind : std::uint8_t { Null, Int, Real, Packed, Other };
    static Kind kindOf(const QVariant& v);
    std::uint64_t bitsOf(Kind k, const QVariant& v);

    std::vector<std::uint64_t> bits_;
    std::vector<std::uint8_t> kind_;
    std::vector<QVariant> others_;
};

}  // namespace db

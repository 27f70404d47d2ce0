// An array with a fixed first index that grows on demand. The station gives
// several per-storehouse and per-button arrays fixed upper bounds (50
// storehouses, 32 plan buttons); a depot may outgrow them, so writing past the
// end extends the array instead of failing, and reading past it gives T{}.
#pragma once

#include <stdexcept>
#include <vector>

namespace core {

template <typename T>
class GrowingArray {
public:
    GrowingArray(int lower, int initialUpper)
        : lower_(lower),
          initialUpper_(initialUpper),
          items_(static_cast<size_t>(initialUpper - lower + 1)) {}

    int lower() const { return lower_; }
    int upper() const { return lower_ + static_cast<int>(items_.size()) - 1; }

    // Writable element; grows the array up to `i` when needed. An index below
    // the first one is a programming error.
    T& operator[](int i) {
        if (i < lower_) throw std::out_of_range("index below the array's first index");
        if (i > upper()) items_.resize(static_cast<size_t>(i - lower_ + 1));
        return items_[static_cast<size_t>(i - lower_)];
    }
    // Reading never grows: T{} outside the bounds.
    T value(int i) const {
        if (i < lower_ || i > upper()) return T{};
        return items_[static_cast<size_t>(i - lower_)];
    }
    // Back to the initial bounds, every element T{}.
    void clear() { items_.assign(static_cast<size_t>(initialUpper_ - lower_ + 1), T{}); }

private:
    int lower_;
    int initialUpper_;
    std::vector<T> items_;
};

}  // namespace core

#pragma once

#include <array>
#include <cstddef>
#include <iterator>

#include "core/SharedEnums.h"

namespace glumhop {

// Tables with one value per screen shape, indexed by ResolutionType.
inline constexpr std::size_t kScreenShapeCount = std::size(EnumTable<ResolutionType>::entries);

template <class T>
using PerShape = std::array<T, kScreenShapeCount>;

// The table index of a shape; kScreenShapeCount for a value that is none.
constexpr std::size_t ShapeIndex(ResolutionType shape) {
    const auto i = static_cast<std::size_t>(shape);
    return i < kScreenShapeCount ? i : kScreenShapeCount;
}

template <class T>
struct ShapeValue {
    ResolutionType shape;
    T value;
};

// A table written shape by shape, so its entries cannot slip out of the
// enumeration's order; shapes it leaves out hold `otherwise`. A shape given
// twice or a value that is no shape does not compile in a constant.
template <class T, std::size_t N>
constexpr PerShape<T> ByShape(T otherwise, const ShapeValue<T> (&entries)[N]) {
    PerShape<T> table{};
    table.fill(otherwise);
    std::array<bool, kScreenShapeCount> given{};
    for (const ShapeValue<T>& e : entries) {
        const std::size_t i = ShapeIndex(e.shape);
        if (i == kScreenShapeCount || given[i])
            throw "a per-shape table names a shape twice or none";
        given[i] = true;
        table[i] = e.value;
    }
    return table;
}

// The table's value for a shape, or `otherwise` for a value that is no shape.
template <class T>
constexpr T AtShape(const PerShape<T>& table, ResolutionType shape, T otherwise) {
    const std::size_t i = ShapeIndex(shape);
    return i < kScreenShapeCount ? table[i] : otherwise;
}

static_assert(ShapeIndex(ResolutionType::resolution_9v19_5) == kScreenShapeCount - 1,
              "ResolutionType numbers its shapes 0 to 5 without gaps");

}  // namespace glumhop

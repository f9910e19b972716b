#pragma once
// Bounds of a serialized value, given where the value is registered or read:
//   .Field("segments", &X::segments_, Range{1, 4096})   .Field("size", &Box::size_, AtLeast{0.0f})
// A number is checked as it is; a vector or colour component by component, a list item by item.
// A value outside is reported like any other bad value, with its path.
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/io/FieldError.h"

namespace Engine {

struct Range {  // min..max, both included
    double min;
    double max;
};
struct AtLeast {
    double min;
};
struct AtMost {
    double max;
};
struct Above {  // min itself is refused; max is included
    double min;
    double max = std::numeric_limits<double>::infinity();
};

// A coordinate, distance or scale of the world: far beyond any level, and small enough that its
// products and squares stay finite in single precision.
inline constexpr Range kWorldRange{-1e6, 1e6};

class Limit {
public:
    Limit() = default;  // no bounds
    Limit(Range r) : min_(r.min), max_(r.max) {}
    Limit(AtLeast a) : min_(a.min) {}
    Limit(AtMost a) : max_(a.max) {}
    Limit(Above a) : min_(a.min), max_(a.max), openMin_(true) {}

    bool Bounded() const { return min_ > kLowest || max_ < kHighest || openMin_; }
    bool Allows(double v) const { return (openMin_ ? v > min_ : v >= min_) && v <= max_; }
    std::string Describe() const;  // "within 1..4096", "at least 0", "above 0"

    // Throws FieldError for a value (or a component, naming it) outside the bounds.
    template <class T>
    void Check(const T& value) const;

private:
    static constexpr double kLowest = -std::numeric_limits<double>::infinity();
    static constexpr double kHighest = std::numeric_limits<double>::infinity();
    [[noreturn]] void Refuse(double v) const;

    double min_ = kLowest;
    double max_ = kHighest;
    bool openMin_ = false;
};

template <class T>
concept LimitedValue = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <class T>
struct IsLimitable : std::bool_constant<LimitedValue<T>> {};
template <glm::length_t N, class T, glm::qualifier Q>
struct IsLimitable<glm::vec<N, T, Q>> : std::bool_constant<LimitedValue<T>> {};
template <class T>
struct IsLimitable<std::vector<T>> : IsLimitable<T> {};

// Types whose values a Limit can bound.
template <class T>
concept Limitable = IsLimitable<T>::value;

template <class T>
void Limit::Check(const T& value) const {
    static_assert(Limitable<T>, "this type of value takes no bounds");
    if constexpr (LimitedValue<T>) {
        if (!Allows(static_cast<double>(value))) Refuse(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::vector<typename T::value_type>>) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                Check(value[i]);
            } catch (FieldError& e) {
                e.Within(i);
                throw;
            }
        }
    } else {
        for (glm::length_t i = 0; i < T::length(); ++i) {
            try {
                Check(value[i]);
            } catch (FieldError& e) {
                e.Within(static_cast<std::size_t>(i));
                throw;
            }
        }
    }
}

}  // namespace Engine

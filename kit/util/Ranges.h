#pragma once
// Ranges a designer sets on a component ({"min": a, "max": b} in files), with a random value
// from the shared generator.
#include <cmath>
#include <cstdlib>

#include "engine/io/FieldCodec.h"
#include "kit/util/RandomF.h"

namespace Zelmaron::Math::Runtime {

class FloatRange {
public:
    FloatRange() = default;
    FloatRange(float min, float max) : min(min), max(max) {}
    static FloatRange Default() { return {0.0f, 1.0f}; }

    float Min() const { return min; }
    float Max() const { return max; }
    float Length() const { return std::fabs(max - min); }
    float RandomFromRange() const { return RandomF::Float(min, max); }

private:
    friend struct Engine::FieldCodec<FloatRange>;
    float min = 0.0f;
    float max = 0.0f;
};

class IntRange {
public:
    IntRange() = default;
    IntRange(int min, int max) : min(min), max(max) {}
    static IntRange Default() { return {0, 1}; }

    int Min() const { return min; }
    int Max() const { return max; }
    // As a 64-bit count, so that the widest range fits.
    long long Length() const { return std::llabs(static_cast<long long>(max) - min); }
    // Both ends included; throws std::invalid_argument when max is below min.
    int RandomFromRange() const { return RandomF::Int(min, max); }

private:
    friend struct Engine::FieldCodec<IntRange>;
    int min = 0;
    int max = 0;
};

}  // namespace Zelmaron::Math::Runtime

namespace Zelmaron::Math::Runtime::Detail {
// {"min": a, "max": b}; a missing end keeps its value.
template <class T>
void ReadEnds(const Engine::Json& j, T& min, T& max, Engine::ReadContext& ctx) {
    if (!j.is_object()) Engine::Codec::Expected("an object with \"min\" and \"max\"", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        T* end = it.key() == "min" ? &min : it.key() == "max" ? &max : nullptr;
        if (!end) {
            throw Engine::FieldError("unknown key '" + it.key() + "' (a range has \"min\" and \"max\")",
                                     "/" + Engine::JsonPath::Escape(it.key()));
        }
        try {
            Engine::FieldCodec<T>::Read(it.value(), *end, ctx);
        } catch (Engine::FieldError& e) {
            e.Within(it.key());
            throw;
        }
    }
}
}  // namespace Zelmaron::Math::Runtime::Detail

namespace Engine {

template <>
struct FieldCodec<Zelmaron::Math::Runtime::FloatRange> {
    static void Read(const Json& j, Zelmaron::Math::Runtime::FloatRange& v, ReadContext& ctx) {
        Zelmaron::Math::Runtime::Detail::ReadEnds(j, v.min, v.max, ctx);
    }
    static Json Write(const Zelmaron::Math::Runtime::FloatRange& v, WriteContext&) { return {{"min", v.min}, {"max", v.max}}; }
};

template <>
struct FieldCodec<Zelmaron::Math::Runtime::IntRange> {
    static void Read(const Json& j, Zelmaron::Math::Runtime::IntRange& v, ReadContext& ctx) {
        Zelmaron::Math::Runtime::Detail::ReadEnds(j, v.min, v.max, ctx);
    }
    static Json Write(const Zelmaron::Math::Runtime::IntRange& v, WriteContext&) { return {{"min", v.min}, {"max", v.max}}; }
};

}  // namespace Engine

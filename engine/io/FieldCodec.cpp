/*
 * Reads JSON numbers, vectors, colours and rotations into C++ values and throws FieldError for
 * what does not fit, without clamping. Floating-point input passes through ReadDouble, which
 * refuses non-finite values, while numbers stored as integers are compared as integers and so stay
 * exact over 64 bits. The array readers catch an element's error, put its index in front of the
 * error's path and rethrow it, so the path grows outwards on its way to the caller.
 */
#include "engine/io/FieldCodec.h"

#include <cstdio>

#include <glm/gtc/quaternion.hpp>

namespace Engine {

namespace Codec {

void Expected(std::string_view what, const Json& j) {
    throw FieldError{"expected " + std::string(what) + ", got " + std::string(j.type_name())};
}

std::string FormatNumber(double value) {
    // Large enough for both formats: below 1e15 "%.0f" needs at most 16 characters with the sign,
    // and "%.9g" is as short. 3.0 gives "3", and the float 0.1 widened to double gives
    // "0.100000001".
    char text[32];
    // Whole numbers of integer size in full, everything else to float precision.
    std::snprintf(text, sizeof text, std::floor(value) == value && std::abs(value) < 1e15 ? "%.0f" : "%.9g", value);
    return text;
}

double ReadDouble(const Json& j) {
    if (!j.is_number()) Expected("a number", j);
    const double v = j.get<double>();
    // JSON text cannot spell infinity or NaN, but a Json value set by code can hold them.
    if (!std::isfinite(v)) throw FieldError{"expected a finite number"};
    return v;
}

namespace {

// `highest` is at least 0 for every integer type.
[[noreturn]] void OutOfRange(const std::string& got, std::int64_t lowest, std::uint64_t highest) {
    throw FieldError{"expected an integer within " + std::to_string(lowest) + ".." + std::to_string(highest) +
                     ", got " + got};
}

// A whole double, or the reason it is not one.
double WholeNumber(const Json& j) {
    const double d = ReadDouble(j);
    if (std::floor(d) != d) throw FieldError{"expected an integer, got " + FormatNumber(d)};
    return d;
}

}  // namespace

std::int64_t ReadSigned(const Json& j, std::int64_t lowest, std::int64_t highest) {
    const auto hi = static_cast<std::uint64_t>(highest);
    // Must come before the is_number_integer test, which is true for unsigned values as well: a
    // number above the signed 64-bit maximum would turn negative there and could pass the range
    // check.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > hi) OutOfRange(std::to_string(u), lowest, hi);
        return static_cast<std::int64_t>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (i < lowest || i > highest) OutOfRange(std::to_string(i), lowest, hi);
        return i;
    }
    if (!j.is_number()) Expected("an integer", j);
    const double d = WholeNumber(j);
    // highest + 1 is a power of two, exact as a double even where highest is not.
    if (d < static_cast<double>(lowest) || d >= static_cast<double>(highest) + 1.0) {
        OutOfRange(FormatNumber(d), lowest, hi);
    }
    // Converting a double outside the target's range is undefined, so this cast relies on the
    // check above.
    return static_cast<std::int64_t>(d);
}

std::uint64_t ReadUnsigned(const Json& j, std::uint64_t highest) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > highest) OutOfRange(std::to_string(u), 0, highest);
        return u;
    }
    if (j.is_number_integer()) OutOfRange(std::to_string(j.get<std::int64_t>()), 0, highest);  // negative
    if (!j.is_number()) Expected("an integer", j);
    const double d = WholeNumber(j);
    // For 64 bits `highest` rounds up to 2^64 as a double and adding 1 leaves it there, so `>=`
    // refuses exactly the values that the cast below could not hold.
    if (d < 0.0 || d >= static_cast<double>(highest) + 1.0) OutOfRange(FormatNumber(d), 0, highest);
    return static_cast<std::uint64_t>(d);
}

float ReadFloat(const Json& j) {
    const double d = ReadDouble(j);
    // Compared as doubles, before the cast, because a double beyond the float range has no defined
    // float value. Tiny values are let through and may round to zero.
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw FieldError{"number " + FormatNumber(d) + " is too large for a float"};
    }
    return static_cast<float>(d);
}

// `out` must have room for n floats; callers pass the first component of a glm vector. If an
// element fails, those before it have already been written.
void ReadFloats(const Json& j, float* out, int n) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(n)) {
        throw FieldError{"expected an array of " + std::to_string(n) + " numbers, got " +
                         (j.is_array() ? std::to_string(j.size()) + " items" : std::string(j.type_name()))};
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        try {
            out[i] = ReadFloat(j[i]);
        } catch (FieldError& e) {
            e.Within(i);
            throw;
        }
    }
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr const char* kColorForms = "a colour \"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a]";

}  // namespace

glm::vec4 ReadColor(const Json& j) {
    // Starting from 1 makes the three-channel forms opaque, since they leave alpha untouched.
    glm::vec4 color(1.0f);
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Both accepted lengths are odd, so after '#' the digits come in full pairs and s[i + 1]
        // below stays inside the string.
        const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (std::size_t i = 1; shaped && i < s.size(); i += 2) {
            const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) break;
            // i runs 1, 3, 5, 7 and i / 2 gives channels 0 to 3. "#ff8000" becomes 255/255,
            // 128/255 and 0/255.
            color[static_cast<glm::length_t>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
            // Success is only reported at the last pair; a wrong shape or a bad digit leaves the
            // loop and reaches the throw below.
            if (i + 2 == s.size()) return color;
        }
        throw FieldError{std::string("expected ") + kColorForms + ", got '" + s + "'"};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Expected(kColorForms, j);
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            const float c = ReadFloat(j[i]);
            if (!(c >= 0.0f && c <= 1.0f)) throw FieldError{"a colour channel is within 0..1, got " + FormatNumber(c)};
            color[static_cast<glm::length_t>(i)] = c;
        } catch (FieldError& e) {
            e.Within(i);
            throw;
        }
    }
    return color;
}

}  // namespace Codec

void FieldCodec<glm::quat>::Read(const Json& j, glm::quat& v, ReadContext&) {
    glm::vec3 euler;
    Codec::ReadFloats(j, &euler.x, 3);
    v = glm::quat(glm::radians(euler));  // the same Euler convention as animation clips
}

Json FieldCodec<glm::quat>::Write(const glm::quat& q, WriteContext&) {
    // Several Euler triples describe one rotation, so the angles written can differ from those
    // once read while the rotation stays the same.
    const glm::vec3 d = glm::degrees(glm::eulerAngles(q));
    return Json::array({d.x, d.y, d.z});
}

}  // namespace Engine

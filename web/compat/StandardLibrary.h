#pragma once
// What the browser build's standard library (the libc++ of Debian's emscripten) lacks of C++20
// and the engine uses: std::bit_cast, and from_chars / to_chars for floating point (the engine
// parses and writes tape numbers with them). Force-included into every browser compile
// (web/cmake/WebDependencies.cmake); the desktop build never sees it.
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace skein_compat {

// As std::from_chars: no leading space or '+', the longest number read, value untouched on failure.
template <class T>
from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    char text[128];
    const size_t length = static_cast<size_t>(last - first);
    if (length == 0 || length >= sizeof text || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    memcpy(text, first, length);
    text[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const double parsed = strtod(text, &end);
    if (end == text) return {first, errc::invalid_argument};
    const T narrowed = static_cast<T>(parsed);
    const bool outOfRange = errno == ERANGE || (isinf(narrowed) && !isinf(parsed)) || (narrowed == 0 && parsed != 0);
    if (outOfRange) return {first + (end - text), errc::result_out_of_range};
    value = narrowed;
    return {first + (end - text), errc()};
}

// As std::to_chars without a format: the fewest digits that read back as the same value, in the
// fixed or the scientific form, whichever is shorter (fixed on a tie).
template <class T>
to_chars_result FloatToChars(char* first, char* last, T value) {
    char text[400];
    int length = 0;
    if (!isfinite(value)) {
        length = snprintf(text, sizeof text, "%g", static_cast<double>(value));
    } else {
        int digits = 1;
        for (; digits < 17; ++digits) {
            snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
            if (static_cast<T>(strtod(text, nullptr)) == value) break;
        }
        char scientific[64];
        const int scientificLength = snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        const int exponent = atoi(strchr(scientific, 'e') + 1);
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        length = snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (scientificLength < length) length = snprintf(text, sizeof text, "%s", scientific);
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

}  // namespace skein_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return skein_compat::FloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return skein_compat::FloatFromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return skein_compat::FloatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return skein_compat::FloatToChars(first, last, value);
}

}  // namespace std

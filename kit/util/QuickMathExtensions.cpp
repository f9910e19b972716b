/*
 * Stateless scalar functions; the two Clamp overloads also write their result into the caller's
 * variable.
 */
#include "kit/util/QuickMathExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Zelmaron::Extension::Runtime {

float QuickMathExtensions::Abs(float a) { return std::fabs(a); }
int QuickMathExtensions::Abs(int a) { return std::abs(a); }
float QuickMathExtensions::Negative(float a) { return -std::fabs(a); }
float QuickMathExtensions::Negative(int a) { return -std::fabs(static_cast<float>(a)); }

float QuickMathExtensions::Clamp(float& a, float min, float max) {
    // The lower bound is applied last, so it wins when the bounds are crossed: a = 5 with min 10
    // and max 0 gives 10.
    a = std::max(min, std::min(a, max));
    return a;
}

int QuickMathExtensions::Clamp(int& a, int min, int max) {
    a = std::max(min, std::min(a, max));
    return a;
}

float QuickMathExtensions::Pow(float a, float p) { return std::pow(a, p); }
// Saturates beyond the int range (0 for a result that is not a number), where a plain cast is undefined.
int QuickMathExtensions::Pow(int a, int p) {
    const float result = std::trunc(std::pow(static_cast<float>(a), static_cast<float>(p)));
    if (std::isnan(result)) return 0;
    // 2^31 is exact in float and one above the largest int, hence >=; −2^31 itself fits, hence the
    // strict test below. An infinite power, such as 0 to the −1, also saturates.
    if (result >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (result < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(result);
}

}  // namespace Zelmaron::Extension::Runtime

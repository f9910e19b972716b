#pragma once
// Scalar helpers: absolute values, negation, squares, clamping in place and powers.
namespace Zelmaron::Extension::Runtime {

class QuickMathExtensions {
public:
    static float Abs(float a);
    static int Abs(int a);
    // −|a|, the sign bit set (0 gives −0).
    static float Negative(float a);
    static float Negative(int a);
    static float Square(float a) { return a * a; }
    static int Square(int a) { return a * a; }
    // Clamps `a` into [min, max], stores it back and returns it.
    static float Clamp(float& a, float min, float max);
    static int Clamp(int& a, int min, int max);
    static float Pow(float a, float p);
    // The single-precision power, truncated toward zero; saturated at the ends of the int range.
    static int Pow(int a, int p);
};

}  // namespace Zelmaron::Extension::Runtime

/*
 * Words the bounds of a Limit for error messages: Check, in the header, finds a value outside them
 * and calls Refuse, which throws with the text from Describe.
 */
#include "engine/io/FieldLimit.h"

#include "engine/io/FieldCodec.h"

namespace Engine {

std::string Limit::Describe() const {
    const std::string lo = Codec::FormatNumber(min_), hi = Codec::FormatNumber(max_);
    // Tested first because the wordings below include the minimum, which an open bound refuses.
    if (openMin_) return max_ < kHighest ? "above " + lo + " and at most " + hi : "above " + lo;
    if (min_ > kLowest && max_ < kHighest) return "within " + lo + ".." + hi;
    if (min_ > kLowest) return "at least " + lo;
    return "at most " + hi;
}

void Limit::Refuse(double v) const { throw FieldError{"must be " + Describe() + ", got " + Codec::FormatNumber(v)}; }

}  // namespace Engine

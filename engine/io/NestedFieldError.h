#pragma once
// Turning an error of a nested data format into a field error: the message keeps the nested
// JSON path, and the registry adds the file and the field's own path when it reports it.
#include <string>

#include "engine/io/DataError.h"
#include "engine/io/FieldCodec.h"

namespace Engine::Presentation {

inline FieldError NestedFieldError(const DataError& e) {
    const std::string prefix = DataError::Format(e.File(), e.Path(), "");
    std::string what = e.what();
    if (what.compare(0, prefix.size(), prefix) == 0) what.erase(0, prefix.size());
    return FieldError{e.Path().empty() ? what : e.Path() + ": " + what};
}

}  // namespace Engine::Presentation

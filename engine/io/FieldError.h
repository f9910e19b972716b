#pragma once
// A value that cannot be read. `at` is the JSON pointer of the bad part below the value being
// read ("" for the value itself, "/2" for its third item); the reader of the field reports it
// with the file and the field's own path.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/io/JsonPath.h"

namespace Engine {

struct FieldError {
    FieldError(std::string what, std::string at = {}) : what(std::move(what)), at(std::move(at)) {}

    std::string what;
    std::string at;

    // The same error one level up: the bad value sits under `key` / `index` of the value read.
    FieldError& Within(std::string_view key) {
        at = "/" + JsonPath::Escape(key) + at;
        return *this;
    }
    FieldError& Within(std::size_t index) {
        at = "/" + std::to_string(index) + at;
        return *this;
    }
};

}  // namespace Engine

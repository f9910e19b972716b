/*
 * Looks up members of one JSON object and records in `seen_` each key asked for. RejectUnknown
 * compares the object's keys with that record, so it belongs after the last getter. Failures leave
 * as a DataError with the file and the path of the value.
 */
#include "engine/io/ObjectReader.h"

#include <algorithm>

namespace Engine {

ObjectReader::ObjectReader(const Json& json, ReadContext& ctx, JsonPath path)
    : json_(json), ctx_(ctx), path_(std::move(path)) {
    if (!json_.is_object()) {
        throw DataError(File(), path_, "expected an object, got " + std::string(json_.type_name()));
    }
}

const Json* ObjectReader::Find(std::string_view key) {
    // The search keeps a key that is asked for twice from being stored twice.
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end()) seen_.emplace_back(key);
    const auto it = json_.find(key);
    // A null member looks absent from here on, so Required refuses it and optional getters use
    // their fallback.
    return it == json_.end() || it->is_null() ? nullptr : &*it;
}

const Json& ObjectReader::Required(std::string_view key) {
    const Json* j = Find(key);
    if (!j) Fail(key, "missing required field");
    return *j;
}

const Json* ObjectReader::List(std::string_view key, std::size_t maxItems) {
    const Json* j = Find(key);
    if (!j) return nullptr;
    if (!j->is_array()) Fail(key, "expected a list, got " + std::string(j->type_name()));
    if (j->size() > maxItems) {
        Fail(key, "at most " + std::to_string(maxItems) + " items, got " + std::to_string(j->size()));
    }
    return j;
}

void ObjectReader::RejectUnknown() const {
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end()) Fail(it.key(), "unknown field");
    }
}

void ObjectReader::Fail(std::string_view key, const std::string& what) const {
    throw DataError(File(), PathOf(key), what);
}

}  // namespace Engine

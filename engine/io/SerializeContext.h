#pragma once
// What field codecs need while reading or writing: where the value sits (file and JSON path, for
// errors), how to resolve references to objects and assets, and where to report problems.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/DataError.h"

namespace Engine {

class GameObject;
class Component;
class AssetDatabase;
class Asset;

namespace detail {
struct Anchor;
}

// A reference that a copy keeps pointing at, outside the copied subtree.
struct LiveRef {
    void* ptr = nullptr;
    std::shared_ptr<detail::Anchor> anchor;
};

class ReadContext {
public:
    std::string file;
    AssetDatabase* assets = nullptr;
    // Resolves "#id/child/path" to an object of the file being read (null + message if not found).
    std::function<GameObject*(std::string_view ref, std::string& error)> resolveObject;
    std::vector<LiveRef> live;  // targets of {"$live": n} values (copies)

    void Report(const std::string& path, const std::string& what) { errors.emplace_back(file, path, what); }
    std::vector<DataError> errors;
};

class WriteContext {
public:
    // Encodes a reference to `object` (and optionally one of its components) as a JSON value.
    std::function<std::string(const GameObject* object)> refToObject;  // "" when outside
    std::vector<LiveRef> live;
    std::function<std::string(const Asset&)> assetPath;
};

}  // namespace Engine

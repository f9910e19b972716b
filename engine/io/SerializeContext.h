#pragma once
// What field codecs need while reading or writing: where the value sits (file, for errors), how to
// resolve assets by path, and where to report problems. Reading a scene adds how to resolve
// references to its objects (SceneReadContext, defined by the object model; opaque here).
#include <string>
#include <vector>

#include "engine/io/DataError.h"

namespace Engine {

class AssetDatabase;
class Asset;
struct SceneReadContext;
struct SceneWriteContext;

class ReadContext {
public:
    std::string file;
    AssetDatabase* assets = nullptr;
    SceneReadContext* scene = nullptr;  // set while reading a scene, template or copy

    void Report(const JsonPath& path, const std::string& what) { errors.emplace_back(file, path, what); }
    void Report(const JsonPath& path, const FieldError& e) { errors.emplace_back(file, path, e); }
    std::vector<DataError> errors;
};

class WriteContext {
public:
    SceneWriteContext* scene = nullptr;  // set while writing an object tree
};

}  // namespace Engine

#pragma once
// What reading and writing object trees adds to the field codecs' contexts: resolving "#id/Child"
// references within the file, and the targets of references a copy keeps pointing at outside the
// copied subtree ({"$live": n}).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;

struct LiveRef {
    void* ptr = nullptr;
    Async::AnchorWatch anchor;
};

struct SceneReadContext {
    // Resolves "#id/child/path" to an object of the file being read (null + message if not found).
    std::function<GameObject*(std::string_view ref, std::string& error)> resolveObject;
    std::vector<LiveRef> live;  // targets of {"$live": n} values (copies only)
};

struct SceneWriteContext {
    // "#$n" for an object inside the written tree, "" for one outside it.
    std::function<std::string(const GameObject* object)> refToObject;
    std::vector<LiveRef> live;
};

}  // namespace Engine

#pragma once
// Writes a live object tree back to the scene JSON form, with every serialized field. References
// inside the tree become "#$n" references to the written objects; references outside it become
// {"$live": n} entries of the context, so a copy keeps pointing out.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneContext.h"

namespace Engine {

class TypeRegistry;

class Serializer {
public:
    static nlohmann::json WriteTree(const GameObject& root, const TypeRegistry& types, SceneWriteContext& scene);
};

}  // namespace Engine

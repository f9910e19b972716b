/*
 * Reads and writes Ref fields as JSON, in one of two forms. A target the scene context can name
 * becomes a text path, with a position suffix for components; any other target goes into the
 * context's live table and the JSON holds its index. Reading reverses both, and needs the same
 * live table that writing filled.
 */
#pragma once
// Field codec of references to objects and components of the same scene or template file:
// "#id", "#id/Child/Grandchild", optionally ":TypeName" (or ":@n", the n-th component) for a
// component of that object (without it, the first component of the field's type). null clears it.
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/SceneContext.h"
#include "engine/io/FieldCodec.h"

namespace Engine {

namespace detail {
std::string ComponentRefSuffix(const Component& component);
Component* ResolveComponentRef(GameObject& object, std::string_view suffix, std::string& error);
}  // namespace detail

// A failed read throws FieldError before v is assigned, so the field keeps its earlier value.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!ctx.scene) throw FieldError{"references to objects are only valid in scene and template files"};
        SceneReadContext& scene = *ctx.scene;
        if (j.is_object() && j.contains("$live") && !scene.live.empty()) {
            const Json& index = j["$live"];
            if (!index.is_number_unsigned() || index.get<std::size_t>() >= scene.live.size()) {
                throw FieldError{"dangling live reference"};
            }
            const LiveRef& live = scene.live[index.get<std::size_t>()];
            // The void pointer is cast straight back to T, which holds only because Write stored
            // it from a field of the same T. The anchor comes along, so a target destroyed in
            // between reads as null.
            v = Ref<T>::FromParts(static_cast<T*>(live.ptr), live.anchor);
            return;
        }
        if (!j.is_string()) throw FieldError{"expected a reference like \"#id/Child:Type\" or null"};
        std::string text = j.get<std::string>();
        std::string suffix;
        // Split at the first colon: "#7/Arm:@1" becomes the path "#7/Arm" and the suffix "@1".
        if (auto colon = text.find(':'); colon != std::string::npos) {
            suffix = text.substr(colon + 1);
            text.resize(colon);
        }
        std::string error;
        GameObject* object = scene.resolveObject ? scene.resolveObject(text, error) : nullptr;
        if (!object) throw FieldError{error.empty() ? "unresolved reference '" + text + "'" : error};
        if constexpr (std::is_same_v<T, GameObject>) {
            v = Ref<T>(object);
        } else {
            T* target = nullptr;
            const Object* owner = nullptr;
            if (!suffix.empty()) {
                Component* c = detail::ResolveComponentRef(*object, suffix, error);
                if (!c) throw FieldError{error};
                // T may be an interface, so the cast is checked at run time, and the component is
                // kept as owner because the anchor belongs to it.
                target = dynamic_cast<T*>(c);
                owner = c;
                if (!target) throw FieldError{"component '" + suffix + "' is not of the field's type"};
            } else {
                for (auto& c : object->Components()) {
                    if (auto* t = dynamic_cast<T*>(c.get())) {
                        target = t;
                        owner = c.get();
                        break;
                    }
                }
                if (!target) throw FieldError{"object '" + object->Name() + "' has no component of the field's type"};
            }
            v = Ref<T>(target, owner);
        }
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) {
        T* target = v.Get();
        // A destroyed target is written as null, like a handle that was never set.
        if (!target) return nullptr;
        const GameObject* object = nullptr;
        const Component* component = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            object = target;
        } else {
            component = dynamic_cast<const Component*>(target);
            object = component ? &component->GetGameObject() : nullptr;
        }
        SceneWriteContext* scene = ctx.scene;
        std::string ref = scene && scene->refToObject && object ? scene->refToObject(object) : std::string();
        if (ref.empty()) {
            if (!scene) return nullptr;
            // The table entry keeps the anchor alive, and its index, 0 for the first one, is what
            // goes into the JSON.
            scene->live.push_back(LiveRef{static_cast<void*>(target), v.AnchorPtr()});
            return Json{{"$live", scene->live.size() - 1}};
        }
        if (component) ref += ":" + detail::ComponentRefSuffix(*component);
        return ref;
    }
};

}  // namespace Engine

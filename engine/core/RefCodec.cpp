/*
 * Converts between a component and a suffix that names it inside its object. The written form is a
 * position, not a type name, so two components of one type stay distinct.
 */
#include "engine/core/RefCodec.h"

#include <charconv>

namespace Engine::detail {

std::string ComponentRefSuffix(const Component& component) {
    const auto& list = component.GetGameObject().Components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The third component gives "@2".
        if (list[i].get() == &component) return "@" + std::to_string(i);
    }
    return {};
}

Component* ResolveComponentRef(GameObject& object, std::string_view suffix, std::string& error) {
    const auto& list = object.Components();
    if (!suffix.empty() && suffix.front() == '@') {
        const std::string_view digits = suffix.substr(1);
        std::size_t index = 0;
        // The number must fill the whole suffix: "@1x", a bare "@" and an index past the list all
        // end in the error below.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec == std::errc() && end == digits.data() + digits.size() && index < list.size()) return list[index].get();
        error = "object '" + object.Name() + "' has no component number " + std::string(digits);
        return nullptr;
    }
    for (const auto& c : list) {
        if (c->TypeName() == suffix) return c.get();
    }
    error = "object '" + object.Name() + "' has no component " + std::string(suffix);
    return nullptr;
}

}  // namespace Engine::detail

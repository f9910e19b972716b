#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "camera/CameraPointNotFoundException.h"
#include "engine/core/Object.h"
#include "engine/io/Enum.h"

namespace Code::Zelmaron::ZelmaronCamera {

// The first live entry of `entries` whose `nameOf` is `name`, in list order; throws
// CameraPointNotFoundException ("no <kind> named '<name>'") when there is none.
template <class T, class Name, class NameOf>
const Engine::Ref<T>& FindByName(const std::vector<Engine::Ref<T>>& entries, Name name, NameOf nameOf, std::string_view kind) {
    for (const auto& entry : entries) {
        if (entry && nameOf(*entry) == name) return entry;
    }
    throw CameraPointNotFoundException("no " + std::string(kind) + " named '" + std::string(Engine::EnumToString(name)) + "'");
}

}  // namespace Code::Zelmaron::ZelmaronCamera

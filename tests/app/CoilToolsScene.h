#pragma once
// The objects the coil tools of `skein edit` work on: a coil ("Bobbin") whose template unit lies in
// "Skein", and an object with coil settings but no coil ("Other"). Tests add their spirals.
#include <nlohmann/json.hpp>

namespace SkeinTest {

inline nlohmann::ordered_json CoilObjects() {
    using nlohmann::ordered_json;
    const ordered_json unit = {{"name", "Unit"},
                               {"id", "unit"},
                               {"position", {0.5, -2, 0}},
                               {"scale", {1.2, 0.5, 1.2}},
                               {"components", {{{"type", "MeshFilter"}, {"mesh", "Box"}}, {{"type", "MeshRenderer"}}}}};
    return {{{"name", "Bobbin"},
             {"id", "bobbin"},
             {"scale", {1, 4, 1}},
             {"components",
              {{{"type", "StackSettings"}, {"thickness", 2}, {"coil", "#bobbin:Transform"}, {"zeroPoint", "#unit:MeshRenderer"}}}}},
            {{"name", "Skein"}, {"children", {unit}}},
            {{"name", "Other"}, {"components", {{{"type", "StackSettings"}}}}}};
}

}  // namespace SkeinTest

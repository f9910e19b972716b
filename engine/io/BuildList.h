#pragma once
// The build list (assets/build.json): scenes in build order (0 = boot scene), how many of those
// after the boot scene are levels (the rest are extras, reached only by index), layer names, the
// layer collision matrix, the creation-order table and the fixed step.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class AssetDatabase;

struct BuildList {
    std::vector<std::string> scenes;           // paths relative to the assets folder
    int levels = 0;                            // scenes 1..levels are levels ("levels"; default: all after 0)
    std::array<std::string, 32> layerNames{};  // "" for unnamed layers
    std::array<std::uint32_t, 32> collisionMask{};  // bit b of entry a: layers a and b meet
    std::map<std::string, int> creationOrder;  // component type name -> order (default 0)
    float fixedStep = 0.02f;

    BuildList();
    bool LayersCollide(int a, int b) const { return (collisionMask[a] >> b) & 1u; }
    int LayerByName(std::string_view name) const;  // -1 if none
    // A layer given as a number 0-31 or by name; throws FieldError.
    int ReadLayer(const nlohmann::json& value) const;

    // Throws DataError naming the file and the JSON path.
    static BuildList FromJson(const nlohmann::json& json, const std::string& file);
    // The build list file of an assets folder, parsed as every data file is.
    static BuildList Read(const AssetDatabase& assets, const std::string& file);
};

}  // namespace Engine

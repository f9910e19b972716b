/*
 * Turns the JSON of a build list into a BuildList, starting from the constructor's defaults and
 * overwriting what the file gives. Layer names are read before the collision pairs, because a pair
 * may name its layers and ReadLayer looks them up in the list built so far. Bad values leave as
 * DataError with the file and the JSON path.
 */
#include "engine/io/BuildList.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/io/AssetDatabase.h"
#include "engine/io/ObjectReader.h"

namespace Engine {

namespace {
constexpr std::size_t kMaxScenes = 4096;
}

// All bits set: every pair of layers meets until "ignoreCollisions" clears it.
BuildList::BuildList() {
    collisionMask.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
}

// If two layers share a name, the lowest number wins.
int BuildList::LayerByName(std::string_view name) const {
    for (int i = 0; i < 32; ++i) {
        if (layerNames[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

// Throws without a path, since it does not know where the value sits; FromJson adds that.
int BuildList::ReadLayer(const nlohmann::json& value) const {
    if (value.is_string()) {
        const int layer = LayerByName(value.get_ref<const std::string&>());
        if (layer < 0) throw FieldError{"no layer named '" + value.get<std::string>() + "' in the build list"};
        return layer;
    }
    if (!value.is_number()) Codec::Expected("a layer number 0-31 or a layer name of the build list", value);
    return static_cast<int>(Codec::ReadSigned(value, 0, 31));
}

BuildList BuildList::Read(const AssetDatabase& assets, const std::string& file) {
    return FromJson(assets.ReadJson(file), file);
}

BuildList BuildList::FromJson(const nlohmann::json& json, const std::string& file) {
    BuildList list;
    ReadContext ctx;
    ctx.file = file;
    ObjectReader in(json, ctx, JsonPath());
    const nlohmann::json* scenes = in.List("scenes", kMaxScenes);
    if (!scenes || scenes->empty()) in.Fail("scenes", "expected a non-empty list of scene paths");
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        list.scenes.push_back(ReadValue<std::string>((*scenes)[i], ctx, in.PathOf("scenes") / i));
    }
    // With 5 scenes afterBoot is 4: "levels" defaults to 4, and a given 2 makes scenes 1 and 2
    // levels and leaves 3 and 4 as extras. A boot scene alone allows only 0.
    const int afterBoot = static_cast<int>(list.scenes.size()) - 1;
    list.levels = in.Get<int>("levels", afterBoot, Limit(Range{0.0, static_cast<double>(afterBoot)}));
    if (const nlohmann::json* layers = in.Find("layers")) {
        const JsonPath path = in.PathOf("layers");
        if (!layers->is_object()) throw DataError(file, path, "expected an object of layer number -> name");
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            const std::string& key = it.key();
            int index = -1;
            const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The end check refuses keys such as "3x", of which from_chars would read just the 3.
            if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index > 31) {
                throw DataError(file, path / key, "expected a layer number 0-31");
            }
            list.layerNames[static_cast<std::size_t>(index)] = ReadValue<std::string>(it.value(), ctx, path / key);
        }
    }
    if (const nlohmann::json* pairs = in.List("ignoreCollisions", 32 * 32)) {
        for (std::size_t i = 0; i < pairs->size(); ++i) {
            const JsonPath path = in.PathOf("ignoreCollisions") / i;
            const auto& pair = (*pairs)[i];
            if (!pair.is_array() || pair.size() != 2) throw DataError(file, path, "expected [layerA, layerB]");
            int layers[2];
            for (std::size_t k = 0; k < 2; ++k) {
                try {
                    layers[k] = list.ReadLayer(pair[k]);
                } catch (const FieldError& e) {
                    // Adds which half of the pair is bad: the second layer of the third pair is at
                    // /ignoreCollisions/2/1.
                    throw DataError(file, path / k, e);
                }
            }
            // Both entries are cleared so that LayersCollide gives the same answer in either
            // order: [3, 5] clears bit 5 of entry 3 and bit 3 of entry 5.
            list.collisionMask[static_cast<std::size_t>(layers[0])] &= ~(1u << layers[1]);
            list.collisionMask[static_cast<std::size_t>(layers[1])] &= ~(1u << layers[0]);
        }
    }
    if (const nlohmann::json* order = in.Find("creationOrder")) {
        const JsonPath path = in.PathOf("creationOrder");
        if (!order->is_object()) throw DataError(file, path, "expected an object of type name -> order");
        for (auto it = order->begin(); it != order->end(); ++it) {
            list.creationOrder[it.key()] = ReadValue<int>(it.value(), ctx, path / it.key());
        }
    }
    list.fixedStep = in.Get<float>("fixedStep", list.fixedStep, Limit(Above{0.0}));
    in.RejectUnknown();
    return list;
}

}  // namespace Engine

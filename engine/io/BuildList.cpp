#include "engine/io/BuildList.h"

#include <nlohmann/json.hpp>

#include "engine/io/DataError.h"

namespace Engine {

BuildList::BuildList() {
    collisionMask.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
}

int BuildList::LayerByName(std::string_view name) const {
    for (int i = 0; i < 32; ++i) {
        if (layerNames[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

BuildList BuildList::FromJson(const nlohmann::json& json, const std::string& file) {
    BuildList list;
    if (!json.is_object()) throw DataError(file, "", "the build list is a JSON object");
    if (!json.contains("scenes") || !json["scenes"].is_array() || json["scenes"].empty()) {
        throw DataError(file, "/scenes", "expected a non-empty list of scene paths");
    }
    for (std::size_t i = 0; i < json["scenes"].size(); ++i) {
        const auto& s = json["scenes"][i];
        if (!s.is_string()) throw DataError(file, "/scenes/" + std::to_string(i), "expected a scene path");
        list.scenes.push_back(s.get<std::string>());
    }
    if (json.contains("layers")) {
        const auto& layers = json["layers"];
        if (!layers.is_object()) throw DataError(file, "/layers", "expected an object of layer number -> name");
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            int index = -1;
            try {
                index = std::stoi(it.key());
            } catch (const std::exception&) {
            }
            if (index < 0 || index > 31 || !it.value().is_string()) {
                throw DataError(file, "/layers/" + it.key(), "expected a layer number 0-31 with a name");
            }
            list.layerNames[static_cast<std::size_t>(index)] = it.value().get<std::string>();
        }
    }
    auto layerOf = [&](const nlohmann::json& v, const std::string& path) {
        int layer = -1;
        if (v.is_number_integer()) layer = v.get<int>();
        if (v.is_string()) layer = list.LayerByName(v.get<std::string>());
        if (layer < 0 || layer > 31) throw DataError(file, path, "unknown layer");
        return layer;
    };
    if (json.contains("ignoreCollisions")) {
        const auto& pairs = json["ignoreCollisions"];
        if (!pairs.is_array()) throw DataError(file, "/ignoreCollisions", "expected a list of layer pairs");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::string path = "/ignoreCollisions/" + std::to_string(i);
            if (!pairs[i].is_array() || pairs[i].size() != 2) throw DataError(file, path, "expected [layerA, layerB]");
            const int a = layerOf(pairs[i][0], path + "/0");
            const int b = layerOf(pairs[i][1], path + "/1");
            list.collisionMask[static_cast<std::size_t>(a)] &= ~(1u << b);
            list.collisionMask[static_cast<std::size_t>(b)] &= ~(1u << a);
        }
    }
    if (json.contains("creationOrder")) {
        const auto& order = json["creationOrder"];
        if (!order.is_object()) throw DataError(file, "/creationOrder", "expected an object of type name -> order");
        for (auto it = order.begin(); it != order.end(); ++it) {
            if (!it.value().is_number_integer()) throw DataError(file, "/creationOrder/" + it.key(), "expected an integer");
            list.creationOrder[it.key()] = it.value().get<int>();
        }
    }
    if (json.contains("fixedStep")) {
        const auto& step = json["fixedStep"];
        if (!step.is_number() || step.get<double>() <= 0.0) throw DataError(file, "/fixedStep", "expected a positive number");
        list.fixedStep = step.get<float>();
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        static const char* known[] = {"scenes", "layers", "ignoreCollisions", "creationOrder", "fixedStep"};
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw DataError(file, "/" + it.key(), "unknown key of the build list");
    }
    return list;
}

}  // namespace Engine

/*
 * Registers two loaders that turn parsed JSON into shared, immutable animation data. The
 * controller loader resolves clip references through the asset database, so loading a controller
 * can load clip assets in turn.
 */
#include "engine/anim/components/AnimatorAssets.h"

#include "engine/core/TypeRegistry.h"
#include "engine/io/AssetDatabase.h"

namespace Engine::Anim {

void RegisterAnimationLoaders(TypeRegistry& types) {
    types.AssetLoader<AnimationClip>("AnimationClip", [](const nlohmann::json& json, const std::string& file,
                                                      AssetDatabase&) -> std::shared_ptr<Asset> {
        // The input is const, so the "type" key, which belongs to the asset wrapper and not to the
        // clip format, is removed from a copy.
        nlohmann::json body = json;
        body.erase("type");
        auto asset = std::make_shared<AnimationClip>();
        asset->clip = std::make_shared<const Clip>(Clip::FromJson(body, file));
        return asset;
    });
    types.AssetLoader<AnimatorController>("AnimatorController", [](const nlohmann::json& json, const std::string& file,
                                                           AssetDatabase& assets) -> std::shared_ptr<Asset> {
        nlohmann::json body = json;
        body.erase("type");
        body.erase("name");
        // Captures the database by reference, and is needed only while FromJson resolves the
        // states' clips.
        const ClipLoader clips = [&assets](const std::string& reference) -> std::shared_ptr<const Clip> {
            return assets.Load<AnimationClip>(reference)->clip;
        };
        auto asset = std::make_shared<AnimatorController>();
        asset->controller = std::make_shared<const ControllerAsset>(ControllerAsset::FromJson(body, file, clips));
        return asset;
    });
}

}  // namespace Engine::Anim

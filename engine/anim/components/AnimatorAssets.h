#pragma once
// Animation assets: controllers (asset type "AnimatorController", the ControllerAsset format plus
// "type") and clips (asset type "AnimationClip", the Clip format plus "type"). A controller's
// states name clips by asset path or hold them inline; a clip file is loaded once and shared.
#include <memory>

#include "engine/anim/Clip.h"
#include "engine/anim/ControllerAsset.h"
#include "engine/io/Asset.h"

namespace Engine {
class TypeRegistry;
}

namespace Engine::Anim {

class AnimatorController final : public Asset {
public:
    std::shared_ptr<const ControllerAsset> controller;
};

class AnimationClip final : public Asset {
public:
    std::shared_ptr<const Clip> clip;
};

// Registers the "AnimatorController" and "AnimationClip" asset loaders.
void RegisterAnimationLoaders(TypeRegistry& types);

}  // namespace Engine::Anim

/*
 * Listens to the button on the same object while enabled, and on a click checks the configured
 * index before asking the runtime for that scene.
 */
#include "engine/ui/components/LoadSceneOnClick.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/ui/components/Button.h"

namespace Engine::Ui {

void LoadSceneOnClick::Register(TypeRegistry& types) {
    types.Component<LoadSceneOnClick>("LoadSceneOnClick").Field("scene", &LoadSceneOnClick::scene_, AtLeast{0});
}

void LoadSceneOnClick::OnEnable() {
    Button* button = Get<Button>();
    // Without a button the component stays idle until it is enabled again and repeats the lookup.
    if (!button) {
        Log::Warningf("LoadSceneOnClick on '{}': the object has no Button", GetGameObject().Name());
        return;
    }
    subscription_ = button->AddListener([this] { Load(); });  // disposed in OnDisable
}

void LoadSceneOnClick::Load() {
    Runtime& runtime = GetRuntime();
    // Registration bounds only the lower end; the upper one depends on the runtime: with 3 scenes,
    // 0 to 2 pass and 3 is logged and ignored.
    if (scene_ < 0 || scene_ >= runtime.SceneCount()) {
        Log::Errorf("LoadSceneOnClick on '{}': scene {} is not in the build list ({} scenes)", GetGameObject().Name(),
                    scene_, runtime.SceneCount());
        return;
    }
    Log::Infof("'{}' clicked: loading scene {}", GetGameObject().Name(), scene_);
    runtime.LoadScene(scene_);
}

}  // namespace Engine::Ui

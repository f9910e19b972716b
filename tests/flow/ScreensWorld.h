#pragma once
// The screens fixture level (tests/flow/fixtures/screens) over the shipped assets, run headless
// through the host with a real store: the hero, the UI template, the level service and its
// reports. Clicks go through the pointer at the button's place on the screen.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/host/Host.h"
#include "engine/rx/MessageBroker.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/components/Canvas.h"
#include "engine/ui/components/Screen.h"
#include "flow/level/LevelService.h"
#include "flow/run/FinalGameState.h"
#include "tests/support/TempDir.h"

namespace FlowTest {

using Engine::Input::InputEvent;

class ScreensWorld {
public:
    static constexpr double Dt = 1.0 / 60.0;

    // `store` pre-fills the store before the level comes up.
    explicit ScreensWorld(const std::function<void(Engine::Store::KeyValueStore&)>& store = {}) {
        App::GameTypes();
        const std::filesystem::path source = SKEIN_SOURCE_DIR;
        const auto copy = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy(source / "assets", assets_.Path(), copy);
        std::filesystem::copy(source / "tests/flow/fixtures/screens", assets_.Path(), copy);
        if (store) {
            Engine::Store::KeyValueStore s(data_.Path());
            store(s);
            s.Save();
        }
        Engine::HostOptions options;
        options.assetsRoot = assets_.Path();
        options.dataDir = data_.Path();
        host_ = std::make_unique<Engine::Host>(options, Engine::TypeRegistry::Global());
        Frames(2);  // the boot scene loads the level
    }

    Engine::Host& Host() { return *host_; }
    Engine::Runtime& Runtime() { return host_->GetRuntime(); }
    Engine::Store::KeyValueStore& Store() { return host_->GetStore(); }

    void Frame(const std::vector<InputEvent>& events = {}) { host_->Step(Dt, events); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s / Dt + 0.5)); }
    void Key(int code) { Frame({{InputEvent::Kind::KeyDown, {}, code}}); }

    // The object at `path` below the UI template's root (inactive ones too).
    Engine::GameObject* Ui(const std::string& path) {
        Engine::GameObject* root = Runtime().Find("UI");
        if (!root) return nullptr;
        Engine::Transform* t = root->GetTransform().Find(path);
        return t ? &t->GetGameObject() : nullptr;
    }
    bool Shown(const std::string& path) {
        Engine::GameObject* o = Ui(path);
        return o && o->ActiveInHierarchy();
    }
    // Presses and releases the pointer on the centre of the UI object at `path`; false when it is
    // not on the screen.
    bool Click(const std::string& path) {
        Engine::GameObject* target = Ui(path);
        if (!target) return false;
        Engine::Ui::Canvas* canvas = target->GetInParents<Engine::Ui::Canvas>();
        while (canvas && !canvas->IsRoot()) canvas = canvas->GetTransform().Parent()->GetGameObject().GetInParents<Engine::Ui::Canvas>();
        if (!canvas) return false;
        std::vector<Engine::Ui::UiNode> nodes;
        canvas->Collect(nodes);
        for (const auto& node : nodes) {
            if (node.object != target) continue;
            const auto& mapping = Runtime().GetSystem<Engine::Ui::Screen>().Mapping();
            const glm::vec2 at = mapping.ReferenceToWindow(node.rect.Center());
            Frame({{InputEvent::Kind::PointerDown, at, 0}});
            Frame({{InputEvent::Kind::PointerUp, at, 0}});
            return true;
        }
        return false;
    }
    // A tap on the road, away from every button.
    void Tap() {
        Frame({{InputEvent::Kind::PointerDown, {270, 600}, 0}});
        Frame({{InputEvent::Kind::PointerUp, {270, 600}, 0}});
    }
    // Progression events sent so far, as "status name".
    std::vector<std::string> Reported() {
        std::vector<std::string> names;
        for (const auto& r : Store().ReadOutbox()) {
            if (r.service == "progression" && r.kind == "progression") names.push_back(r.status + " " + r.name);
        }
        return names;
    }

private:
    TestSupport::TempDir assets_;
    TestSupport::TempDir data_;
    std::unique_ptr<Engine::Host> host_;
};

}  // namespace FlowTest

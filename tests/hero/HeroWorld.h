#pragma once
// A level with the shipped hero template on a straight road: the game's real hero, run headless
// with physics and presentation installed, driven by pointer events.
#include <filesystem>
#include <fstream>

#include "app/GameTypes.h"
#include "hero/HeroMover.h"
#include "hero/HeroSettings.h"
#include "hero/HeroSlider.h"
#include "stack/HeroStack.h"
#include "tests/support/TestWorld.h"

namespace HeroTest {

using Engine::Input::InputEvent;

inline InputEvent Down(float x, float y = 700) { return {InputEvent::Kind::PointerDown, {x, y}, 0}; }
inline InputEvent Move(float x, float y = 700) { return {InputEvent::Kind::PointerMove, {x, y}, 0}; }
inline InputEvent Up(float x, float y = 700) { return {InputEvent::Kind::PointerUp, {x, y}, 0}; }

class HeroWorld {
public:
    // The default road runs from z -10 to 210; `road` replaces it (a list of objects, e.g. pieces
    // with a gap). `heroOverrides` are template overrides of the hero ("Child:Type" -> fields).
    explicit HeroWorld(nlohmann::json extraObjects = nlohmann::json::array(), nlohmann::json road = nullptr,
                       nlohmann::json heroOverrides = nlohmann::json::object()) {
        App::GameTypes();

        if (road.is_null()) road = nlohmann::json::array({RoadPiece(-10, 210)});
        nlohmann::json objects = {
            {{"name", "Events"}, {"components", {{{"type", "GameEventsTracker"}}, {{"type", "FinalGameState"}}}}},
            {{"template", "templates/hero.json"}, {"overrides", heroOverrides}}};
        for (auto& o : road) objects.push_back(o);
        for (auto& o : extraObjects) objects.push_back(o);
        const auto source = std::filesystem::path(SKEIN_SOURCE_DIR) / "assets";
        // The shipped layers, collision matrix and creation order.
        nlohmann::json build = nlohmann::json::parse(std::ifstream(source / "build.json"));
        build.erase("scenes");
        build.erase("levels");
        world_ = std::make_unique<TestSupport::TestWorld>(TestSupport::Scenes{{{"objects", objects}}}, build);
        for (const char* folder : {"templates", "animators", "materials", "effects", "settings"}) {
            std::filesystem::copy(source / folder, world_->Assets().Path() / folder,
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        world_->Load(0, Dt);
        hero_ = world_->Runtime().Find("Hero");
    }

    static constexpr double Dt = 1.0 / 60.0;

    // A road piece (layer Road, its top at y 0) from z `from` to `to`, `width` wide.
    static nlohmann::json RoadPiece(float from, float to, float width = 5.0f) {
        return {{"name", "Road"},
                {"layer", "Road"},
                {"position", {0, -0.25, (from + to) * 0.5f}},
                {"scale", {width, 0.5, to - from}},
                {"components", {{{"type", "BoxCollider"}}}}};
    }

    Engine::Runtime& Runtime() { return world_->Runtime(); }
    Engine::GameObject& Hero() { return *hero_; }
    Quib::Hero::HeroSettings& Settings() { return *hero_->Get<Quib::Hero::HeroSettings>(); }
    Quib::Hero::HeroMover& Mover() { return *hero_->Get<Quib::Hero::HeroMover>(); }
    Quib::Hero::HeroSlider& Slider() { return *hero_->Get<Quib::Hero::HeroSlider>(); }
    Quib::Hero::HeroStack& Stack() { return *hero_->GetInChildren<Quib::Hero::HeroStack>(); }
    float SlideX() { return Settings().SlideModel()->Position().x; }

    void Frame(const std::vector<InputEvent>& events = {}) { world_->Frame(events, Dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s / Dt + 0.5)); }
    // A tap: down in one frame, up in the next.
    void Tap(float x = 270) {
        Frame({Down(x)});
        Frame({Up(x)});
    }
    // A drag of `pixels` to the right over `frames` frames, starting with a press.
    void Drag(float fromX, float pixels, int frames) {
        Frame({Down(fromX)});
        for (int i = 1; i <= frames; ++i) Frame({Move(fromX + pixels * static_cast<float>(i) / static_cast<float>(frames))});
        Frame({Up(fromX + pixels)});
    }

private:
    std::unique_ptr<TestSupport::TestWorld> world_;
    Engine::GameObject* hero_ = nullptr;
};

}  // namespace HeroTest

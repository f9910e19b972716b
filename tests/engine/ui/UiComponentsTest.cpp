// UI components on the object model: nested anchoring under a canvas, and clicks from the frame
// loop's input (press and release inside, topmost target, inactive screens, listener lifetime).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/log/CaptureSink.h"
#include "engine/ui/components/Button.h"
#include "engine/ui/components/Canvas.h"
#include "engine/ui/components/Image.h"
#include "engine/ui/components/Screen.h"
#include "engine/EngineComponents.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;
using Engine::Input::InputEvent;
using Engine::Ui::Button;
using Engine::Ui::Canvas;
using Engine::Ui::Rect;

json RectObject(const std::string& name, json rect, json components = json::array(), json children = json::array()) {
    json all = json::array({json{{"type", "RectTransform"}}});
    all[0].update(rect);
    for (auto& c : components) all.push_back(c);
    return {{"name", name}, {"components", all}, {"children", children}};
}

// A canvas with a panel (stretched with a 100-unit margin) holding a button pinned to the panel's
// bottom-right corner, and a second button in the middle of the screen.
json MenuScene() {
    json corner = RectObject("Corner", {{"anchorMin", {1, 0}}, {"anchorMax", {1, 0}}, {"pivot", {1, 0}},
                                        {"anchoredPosition", {-20, 30}}, {"sizeDelta", {200, 100}}},
                             json::array({json{{"type", "Image"}}, json{{"type", "Button"}}}),
                             json::array({RectObject("Icon", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                                                     json::array({json{{"type", "Image"}}}))}));
    json panel = RectObject("Panel", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-200, -200}}},
                            json::array(), json::array({corner}));
    json middle = RectObject("Middle", {{"sizeDelta", {400, 200}}}, json::array({json{{"type", "Button"}}}));
    json canvas = {{"name", "Canvas"}, {"components", json::array({json{{"type", "Canvas"}}})},
                   {"children", json::array({panel, middle})}};
    return {{"objects", json::array({canvas})}};
}

class UiComponents : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RegisterEngineComponents();
        world_ = std::make_unique<TestSupport::TestWorld>(TestSupport::Scenes{MenuScene()});
        world_->Load(0);
        for (const char* name : {"Corner", "Middle"}) {
            Button* b = Find(name)->Get<Button>();
            subs_.push_back(b->AddListener([this, name] { clicks_.push_back(name); }));
        }
    }

    Engine::GameObject* Find(const char* name) { return world_->Runtime().Find(name); }
    // Runs one frame with these pointer events (window pixels of the default 540 x 960 window).
    void Frame(std::vector<InputEvent> events) {
        auto& input = world_->Runtime().Input();
        input.BeginFrame();
        for (const auto& e : events) input.Apply(e);
        world_->Runtime().Frame(1.0 / 60.0);
    }
    static InputEvent Down(float x, float y) { return {InputEvent::Kind::PointerDown, {x, y}}; }
    static InputEvent Up(float x, float y) { return {InputEvent::Kind::PointerUp, {x, y}}; }
    static InputEvent Move(float x, float y) { return {InputEvent::Kind::PointerMove, {x, y}}; }

    std::unique_ptr<TestSupport::TestWorld> world_;
    std::vector<Engine::Rx::Subscription> subs_;
    std::vector<std::string> clicks_;
};

TEST_F(UiComponents, NestedRectanglesResolveUnderTheCanvas) {
    std::vector<Engine::Ui::UiNode> nodes;
    Find("Canvas")->Get<Canvas>()->Collect(nodes);
    ASSERT_EQ(nodes.size(), 3u);  // Corner, Icon, Middle (the panel draws nothing)
    struct Case {
        const char* name;
        Rect rect;
    } cases[] = {
        {"Corner", {{1080 - 100 - 20 - 200, 100 + 30}, {200, 100}}},
        {"Icon", {{1080 - 100 - 20 - 200, 100 + 30}, {200, 100}}},
        {"Middle", {{340, 860}, {400, 200}}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[i].object->Name(), cases[i].name);
        EXPECT_EQ(nodes[i].rect.min, cases[i].rect.min) << cases[i].name;
        EXPECT_EQ(nodes[i].rect.size, cases[i].rect.size) << cases[i].name;
    }
}

// A panel scaled (as a card popping in) scales all it holds about its pivot, pinned sizes and
// offsets too: nothing in it reaches past it.
TEST_F(UiComponents, AScaledPanelScalesWhatItHoldsAboutItsPivot) {
    Engine::GameObject& panel = *Find("Panel");
    panel.GetTransform().SetLocalScale(glm::vec3(0.5f));
    panel.GetTransform().SetLocalPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    std::vector<Engine::Ui::UiNode> nodes;
    Find("Canvas")->Get<Canvas>()->Collect(nodes);
    ASSERT_EQ(nodes.size(), 3u);
    // The panel spans 100..980 x 100..1820 about its centre (540, 960), moved 10 to the right.
    const Rect corner{{540 + 10 + (760 - 540) * 0.5f, 960 + (130 - 960) * 0.5f}, {100, 50}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(nodes[i].rect.min, corner.min) << nodes[i].object->Name();
        EXPECT_EQ(nodes[i].rect.size, corner.size) << nodes[i].object->Name();
        EXPECT_FLOAT_EQ(nodes[i].scale, 0.5f) << "texts and corners shrink with it";
    }
    EXPECT_EQ(nodes[2].rect.size, glm::vec2(400, 200)) << "outside the panel nothing changes";
}

// Window pixels of the default window: 0.5 px per reference unit, y down.
constexpr float kMidX = 270, kMidY = 480;          // centre of "Middle"
constexpr float kCornerX = 380, kCornerY = 870;    // inside "Corner" (reference 760..960 x 130..230)

TEST_F(UiComponents, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* what;
        std::vector<std::vector<InputEvent>> frames;
        std::vector<std::string> clicks;
    } cases[] = {
        {"press and release inside", {{Down(kMidX, kMidY)}, {Move(kMidX + 20, kMidY)}, {Up(kMidX + 20, kMidY)}}, {"Middle"}},
        {"tap within one frame", {{Down(kMidX, kMidY), Up(kMidX, kMidY)}}, {"Middle"}},
        {"released outside", {{Down(kMidX, kMidY)}, {Up(10, 10)}}, {}},
        {"pressed outside, released inside", {{Down(10, 10)}, {Up(kMidX, kMidY)}}, {}},
        {"pressed on one, released on another", {{Down(kMidX, kMidY)}, {Up(kCornerX, kCornerY)}}, {}},
        {"through an image child to its button", {{Down(kCornerX, kCornerY)}, {Up(kCornerX, kCornerY)}}, {"Corner"}},
    };
    for (const auto& c : cases) {
        clicks_.clear();
        for (const auto& events : c.frames) Frame(events);
        Frame({});
        EXPECT_EQ(clicks_, c.clicks) << c.what;
    }
}

TEST_F(UiComponents, HeldButtonIsPressedUntilReleased) {
    Button* middle = Find("Middle")->Get<Button>();
    Frame({Down(kMidX, kMidY)});
    EXPECT_TRUE(middle->IsPressed());
    Frame({});
    EXPECT_TRUE(middle->IsPressed());
    Frame({Up(10, 10)});
    EXPECT_FALSE(middle->IsPressed());
}

TEST_F(UiComponents, InactiveOrBlockedButtonsTakeNoClicks) {
    // A deactivated screen takes no clicks, also when it goes away while held.
    Find("Middle")->SetActive(false);
    Frame({Down(kMidX, kMidY), Up(kMidX, kMidY)});
    Find("Middle")->SetActive(true);
    Frame({Down(kMidX, kMidY)});
    Find("Middle")->SetActive(false);
    Frame({Up(kMidX, kMidY)});
    Find("Middle")->SetActive(true);
    // A non-interactable button does not click.
    Find("Middle")->Get<Button>()->SetInteractable(false);
    Frame({Down(kMidX, kMidY), Up(kMidX, kMidY)});
    Find("Middle")->Get<Button>()->SetInteractable(true);
    // An image drawn above blocks the button beneath.
    auto& cover = world_->Runtime().CreateObject("Cover", &Find("Canvas")->GetTransform());
    cover.Add<Engine::Ui::Image>();
    Frame({Down(kMidX, kMidY), Up(kMidX, kMidY)});
    EXPECT_TRUE(clicks_.empty());
    world_->Runtime().DestroyNow(cover);
    Frame({Down(kMidX, kMidY), Up(kMidX, kMidY)});
    EXPECT_EQ(clicks_, std::vector<std::string>{"Middle"});
}

TEST_F(UiComponents, ScreenServiceMapsTheTapeWindow) {
    // A 1080 x 1920 window: pointer coordinates are reference units with y flipped.
    world_->Runtime().GetSystem<Engine::Ui::Screen>().SetWindowSize({1080, 1920});
    Frame({Down(kMidX * 2, kMidY * 2), Up(kMidX * 2, kMidY * 2)});
    EXPECT_EQ(clicks_, std::vector<std::string>{"Middle"});
}

TEST_F(UiComponents, ListenersEndWithTheirSubscriptionAndSceneButtonsLoad) {
    subs_.clear();
    Frame({Down(kMidX, kMidY), Up(kMidX, kMidY)});
    EXPECT_TRUE(clicks_.empty());

    // LoadSceneOnClick requests its scene from the click.
    Engine::Log::CaptureSink log;
    auto& go = *Find("Middle");
    go.Add(*Engine::TypeRegistry::Global().Find("LoadSceneOnClick"));
    Frame({Down(kMidX, kMidY), Up(kMidX, kMidY)});
    EXPECT_TRUE(world_->Runtime().HasPendingLoad());
    EXPECT_TRUE(log.Contains("'Middle' clicked: loading scene 0"));
}

}  // namespace

// What a frame's draw list holds as renderers move, go and come: the render world indexes the
// still renderers at its first collect after a load and looks only at those near the view, so a
// renderer that moves into view, one switched on later and one that leaves must all be seen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/components/RenderWorld.h"
#include "tests/engine/presentation/PresentationWorld.h"

using namespace PresentationTest;

namespace {

json Box(const std::string& name, float z, json extra = json::object()) {
    extra["position"] = {0, 0, z};
    return Obj(name, {{{"type", "MeshFilter"}, {"mesh", "Box"}}, {{"type", "MeshRenderer"}}}, std::move(extra));
}

}  // namespace

TEST(RenderWorld, DrawsWhatIsInViewAsRenderersMoveComeAndGo) {
    // The camera at the origin looks along +z; the fog (the default 120) ends the view.
    World world(json::array({Obj("Eye", {{{"type", "Camera"}, {"isMain", true}, {"farClip", 1000}}}), Box("Near", 10),
                             Box("Far", 400), Box("Behind", -30), Box("Later", 20, {{"active", false}})}));
    auto& render = world.Runtime().GetSystem<Engine::Graphics::RenderWorld>();
    Engine::Render::DrawList list;
    const auto drawn = [&] {
        render.Collect({0, 0, 90, 160}, list);
        return list.meshes.size();
    };
    const auto at = [&](const char* name, float z) { world.Object(name).GetTransform().SetPosition({0, 0, z}); };

    EXPECT_EQ(drawn(), 1u);  // Near
    at("Far", 30);           // an indexed renderer moves into view
    EXPECT_EQ(drawn(), 2u);
    at("Near", 600);  // and one out of it
    EXPECT_EQ(drawn(), 1u);
    at("Near", 15);  // back, now looked at every frame
    EXPECT_EQ(drawn(), 2u);
    world.Object("Later").SetActive(true);  // switched on after the index was made
    EXPECT_EQ(drawn(), 3u);
    world.Object("Far").SetActive(false);
    world.Object("Behind").SetActive(false);
    EXPECT_EQ(drawn(), 2u);
    world.Object("Behind").SetActive(true);
    at("Behind", 40);
    EXPECT_EQ(drawn(), 3u);
    world.Frames(2);  // frames between collects change nothing
    EXPECT_EQ(drawn(), 3u);
}

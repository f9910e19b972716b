// The settings service: working copies of the listed assets restored from the store, typed
// lookup, writing back when the service ends, and stored values that do not fit an asset.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/log/CaptureSink.h"
#include "engine/store/KeyValueStore.h"
#include "kit/KitTypes.h"
#include "kit/settings/SettingService.h"
#include "kit/settings/SettingsContainer.h"
#include "kit/settings/example/SomeSO1.h"
#include "kit/settings/example/SomeSO2.h"
#include "tests/support/TestWorld.h"

namespace Zelmaron::Settings {
namespace {

using nlohmann::json;
using Service::Example::SomeSO1;
using Service::Example::SomeSO2;

// Builds a scene object holding the service and the sample component beside it. The second
// argument picks the source list, so two objects in one scene can serve different lists.
json ServiceObject(const std::string& name, const std::string& container = "settings/container.json") {
    return {{"name", name},
            {"components", {{{"type", "SettingService"}, {"settingsContainer", container}}, {{"type", "TestContainer"}}}}};
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations run again for each test on the one global registry, so repeating them
        // has to stay harmless.
        Engine::RegisterEngineComponents();
        Zelmaron::RegisterTypes(Engine::TypeRegistry::Global());
    }

    // A run of the program: a world with the service in scene 0 (and an empty scene 1), over the store.
    void Start(json scene = {{"objects", {ServiceObject("Settings")}}}) {
        // The world gets only the address of the store. What one run saves is therefore still
        // there for the next Start() in the same test.
        world = std::make_unique<TestSupport::TestWorld>(TestSupport::Scenes{scene, {{"objects", json::array()}}},
                                                         json::object(), &store);
        // The asset files must be written before scene 0 is loaded, because the service in that
        // scene names a container that lists them.
        world->Assets().Write("settings/SomeSO1.json", R"({"type": "SomeSO1"})");
        world->Assets().Write("settings/SomeSO2.json", R"({"type": "SomeSO2"})");
        world->Assets().Write("settings/container.json",
                              R"({"type": "SettingsContainer", "sources": ["settings/SomeSO1.json", "settings/SomeSO2.json"]})");
        world->Assets().Write("settings/only2.json", R"({"type": "SettingsContainer", "sources": ["settings/SomeSO2.json"]})");
        // The copies exist as soon as this returns; several tests call Get without running a
        // frame.
        world->Load(0);
    }
    // Destroying the world ends the service, and that is the moment its copies are written back.
    void End() { world.reset(); }

    TestSupport::TempDir data;
    // Member order matters: the store needs the directory's path to be built, and the world,
    // declared last, is destroyed first, while the store it writes to is still alive.
    Engine::Store::KeyValueStore store{data.Path()};
    std::unique_ptr<TestSupport::TestWorld> world;
};

TEST_F(SettingsTest, AnEmptyStoreGivesTheShippedValuesAndGetFindsCopiesByType) {
    Engine::Log::CaptureSink log;
    Start();
    world->Frames(1);
    // An ASSERT, since the lines after it dereference the result.
    ASSERT_NE(SettingService::Get<SomeSO2>(), nullptr);
    EXPECT_EQ(SettingService::Get<SomeSO2>()->Text, "some2");
    EXPECT_TRUE(log.Contains("some2")) << "the sample logs its copy on its first frame";
    EXPECT_EQ(SettingService::Get<Engine::Asset>(), SettingService::Get<SomeSO1>()) << "a base type finds the first listed";
    EXPECT_EQ(SettingService::Get<Service::SettingsContainer>(), nullptr);

    SettingService::Get<SomeSO2>()->Text = "changed";
    EXPECT_EQ(world->Runtime().Assets().Load<SomeSO2>("settings/SomeSO2.json")->Text, "some2") << "a copy, not the asset";
    // Scene 1 has no objects, so a copy found after this load can only belong to the service from
    // scene 0.
    world->Load(1);
    EXPECT_NE(SettingService::Get<SomeSO2>(), nullptr) << "the service survives scene loads";
}

TEST_F(SettingsTest, AChangedCopyIsSavedWhenTheServiceEndsAndRestoredByTheNextOne) {
    Start();
    SettingService::Get<SomeSO2>()->Text = "changed";
    End();
    EXPECT_EQ(SettingService::Get<SomeSO2>(), nullptr) << "the copies go with the service";
    EXPECT_FALSE(store.HasUnsavedChanges()) << "saving a copy saves the store";
    // A second store opened over the same directory reads what was written there, not what the
    // first one holds in memory.
    EXPECT_EQ(Engine::Store::KeyValueStore(data.Path()).GetString("SomeSO2"), R"({"Text":"changed"})");

    Start();
    EXPECT_EQ(SettingService::Get<SomeSO2>()->Text, "changed");
    EXPECT_EQ(SettingService::Get<SomeSO1>()->Text, "some1");
}

TEST_F(SettingsTest, AStoredValueThatDoesNotFitIsLoggedAndChangesNothingElse) {
    struct Case {
        std::string stored;  // empty: an integer
        std::string logged;
    };
    // In order: text cut off in the middle, a field of the wrong type, a field the asset does not
    // have, an array in place of an object, and an integer entry.
    const Case cases[] = {
        {"{\"Text\": ", "stored settings 'SomeSO2'"},
        {R"({"Text": 5})", "stored settings 'SomeSO2': /Text: expected a string"},
        {R"({"Text": "kept?", "Colour": 1})", "stored settings 'SomeSO2': /Colour: unknown field"},
        {R"([1, 2])", "stored settings 'SomeSO2'"},
        {"", "a number, not the text of settings"},
    };
    for (const Case& c : cases) {
        // The previous case ended its service and so wrote both entries; they must not leak into
        // this one.
        store.DeleteAll();
        // A good entry beside the bad one shows that a failure stops neither the other asset's
        // restoring nor its stored value.
        store.SetString("SomeSO1", R"({"Text": "restored"})");
        c.stored.empty() ? store.SetInt("SomeSO2", 42) : store.SetString("SomeSO2", c.stored);
        // The sink has to exist before Start(), where restoring logs, and stay until after End(),
        // where the refusal to overwrite the number is logged.
        Engine::Log::CaptureSink log;
        Start();
        // Nothing is applied in part: "kept?" is a fitting Text, but the unknown Colour beside it
        // rejects the whole entry.
        EXPECT_EQ(SettingService::Get<SomeSO2>()->Text, "some2") << c.stored;
        EXPECT_EQ(SettingService::Get<SomeSO1>()->Text, "restored") << c.stored;
        EXPECT_TRUE(log.Contains(c.logged)) << c.stored;
        End();
        if (c.stored.empty()) {
            EXPECT_EQ(store.GetInt("SomeSO2"), 42) << "another service's number is never overwritten";
            EXPECT_TRUE(log.Contains("holds a number, not settings"));
        } else {
            // Unfit text, unlike a number, is replaced at the end by the copy's current values,
            // here the shipped ones.
            EXPECT_EQ(store.GetString("SomeSO2"), R"({"Text":"some2"})") << c.stored;
        }
    }
}

TEST_F(SettingsTest, ASecondServiceAppendsItsCopiesAndGetKeepsTheEarliest) {
    // The first service lists only SomeSO2, the second SomeSO1 and then SomeSO2, so the joint list
    // runs SomeSO2, SomeSO1, SomeSO2. A lookup by the base type then gives SomeSO2, where a single
    // default service would give SomeSO1.
    Start({{"objects", {ServiceObject("First", "settings/only2.json"), ServiceObject("Second")}}});
    EXPECT_NE(SettingService::Get<SomeSO1>(), nullptr) << "the second service's copies are there";
    EXPECT_EQ(SettingService::Get<Engine::Asset>(), SettingService::Get<SomeSO2>()) << "the first service's copy comes first";
}

}  // namespace
}  // namespace Zelmaron::Settings

// A setting changed between two runs of `skein sim` on one data folder reaches the second run,
// and every run writes the settings back when it ends.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/app/SkeinProcess.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kAssets = std::string(SKEIN_SOURCE_DIR) + "/tests/kit/settings/fixtures/assets";

TEST(SettingsSimTest, AChangedSettingRoundTripsAcrossTwoRuns) {
    TestSupport::TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    const auto sim = [&] { return SkeinTest::RunSkein({"sim", "--assets", kAssets, "--data-dir", data, "--frames", "3"}, dir.Path()); };

    const SkeinTest::Outcome first = sim();
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.err.find("[info] some2"), std::string::npos) << first.err;
    {
        Engine::Store::KeyValueStore store(data);
        EXPECT_EQ(store.GetString("SomeSO2"), R"({"Text":"some2"})") << "written back at the end of the run";
        store.SetString("SomeSO2", R"({"Text":"changed by the player"})");
        store.Save();
    }

    const SkeinTest::Outcome second = sim();
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_NE(second.err.find("[info] changed by the player"), std::string::npos) << second.err;
    EXPECT_EQ(Engine::Store::KeyValueStore(data).GetString("SomeSO2"), R"({"Text":"changed by the player"})");
}

}  // namespace

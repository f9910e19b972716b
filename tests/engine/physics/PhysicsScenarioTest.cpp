// A scene file run through the host with a trace: the contact logger's lines appear in the order
// the kinematic hero meets the road pieces and the gate.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/host/Host.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/components/PhysicsComponents.h"
#include "tests/support/TempDir.h"

namespace {

TEST(PhysicsScenario, TraceShowsContactsInOrder) {
    Engine::Physics::RegisterComponents(Engine::TypeRegistry::Global());
    TestSupport::TempDir data;
    const auto trace = data.Path() / "trace.jsonl";
    {
        Engine::HostOptions options;
        options.assetsRoot = std::filesystem::path(SKEIN_SOURCE_DIR) / "tests/engine/physics/fixtures";
        options.dataDir = data.Path() / "data";
        options.trace = trace;
        Engine::Host host(options, Engine::TypeRegistry::Global());
        for (int i = 0; i < 300; ++i) host.Step(1.0 / 60.0);  // 5 s at 5 m/s: z from -2 to 23
        host.Shutdown();
    }
    std::vector<std::string> contacts;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j.value("kind", "") != "log") continue;
        const std::string text = j.value("text", "");
        if (text.starts_with("contact ") || text.starts_with("trigger ")) contacts.push_back(text);
    }
    const std::vector<std::string> expected = {
        "contact enter Hero Road1", "trigger enter Hero Gate",  "trigger exit Hero Gate",
        "contact enter Hero Road2", "contact exit Hero Road1", "contact exit Hero Road2",
    };
    EXPECT_EQ(contacts, expected);
}

}  // namespace

// Stack-changing gates from the shipped template: coloured by sign at creation, labelled once the
// hero's stack announces itself, spent by the hero's first entry (shrinking away), a pair side by
// side taken as one choice at every x; inert without an operation, with a division by 0, or
// without the announcement; not reached by other bodies.
#include <gtest/gtest.h>

#include "engine/io/RuleReport.h"

#include "engine/log/CaptureSink.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextLabel.h"
#include "tests/track/TrackWorld.h"
#include "track/StackChangingGates.h"

namespace {

using Engine::Graphics::Material;
using Engine::Graphics::MeshRenderer;
using Engine::Graphics::TextLabel;
using nlohmann::json;
using TrackTest::Gate;
using TrackTest::TrackWorld;

// Builds small levels from JSON gate entries, puts the hero on them, and compares the stack count,
// label text, panel material and active state with fixed expectations. Label and Look fetch what a
// player sees of a gate: the text in its children and the material on its Panel child. Materials
// are compared by address, so the asset store has to hand out one shared instance per path. Worlds
// are built afresh for each scenario because a gate that has acted is spent.
std::string Label(Engine::GameObject& gate) { return gate.GetInChildren<TextLabel>()->Text(); }
const Material* Look(Engine::GameObject& gate) {
    return gate.GetTransform().Find("Panel")->GetGameObject().Get<MeshRenderer>()->GetMaterial().get();
}

TEST(GatesTest, ColouredBySignAndLabelledWithTheOperation) {
    struct Case {
        const char* name;
        const char* operation;
        int argument;
        bool positive;
        const char* label;
    };
    const Case cases[] = {
        {"Add", "Addition", 5, true, "+5"},         {"Sub", "Subtraction", 3, false, "-3"},
        {"Mul", "Multiplication", 2, true, "x2"},   {"Div", "Division", 2, false, "÷2"},
        {"Unset", "Default", 4, false, ""},
    };
    json objects = json::array();
    float z = 20;
    // The increment takes effect before the value is passed, so the gates stand at z 30, 40, 50,
    // 60 and 70, all clear of each other.
    for (const Case& c : cases) objects.push_back(Gate(c.name, c.operation, c.argument, z += 10));
    // The sink has to exist before the world, because the inert gate reports itself while the
    // level starts up and no later step repeats it.
    Engine::Log::CaptureSink log;
    TrackWorld w(objects);
    auto& assets = w.Runtime().Assets();
    const Material* positive = assets.Load<Material>("materials/gate_positive.json").get();
    const Material* negative = assets.Load<Material>("materials/gate_negative.json").get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A gate without an operation takes the negative material, so there is no third, neutral
        // look.
        EXPECT_EQ(Look(w.Find(c.name)), c.positive ? positive : negative);
        EXPECT_EQ(Label(w.Find(c.name)), c.label);
    }
    EXPECT_TRUE(log.Contains("StackChangingGates on 'Unset': not a gate operation: Default; it stays inert"));
}

// The gate shrinks for a quarter second after its entry, then it is gone.
TEST(GatesTest, TheHerosFirstEntryAppliesTheOperationOnceAndTheGateShrinksAway) {
    TrackWorld w(json::array({Gate("Plus", "Addition", 5, 10)}));
    Engine::GameObject& gate = w.Find("Plus");
    // The count changes with the entry itself and does not wait for the shrinking to finish: it is
    // already 5 while the gate is still active.
    w.PutHero(10);
    EXPECT_EQ(w.Count(), 5);
    EXPECT_TRUE(gate.ActiveSelf()) << "still seen, shrinking";
    // Nine more frames must land inside the shrink: a scale below 0.9 shows that it has begun, one
    // above 0 that it has not ended. The next nine must carry it past the end.
    w.Frames(9);
    EXPECT_LT(gate.GetTransform().LocalScale().x, 0.9f);
    EXPECT_GT(gate.GetTransform().LocalScale().x, 0.0f);
    w.Frames(9);
    EXPECT_FALSE(gate.ActiveSelf());
    // Stepping off and entering again would make the count 10 if a spent gate could still act.
    w.PutHero(0);
    w.PutHero(10);
    EXPECT_EQ(w.Count(), 5);
}

// A pair side by side at x -1.25 and 1.25: wherever the hero crosses, exactly one gate acts, the
// one nearer the hero's middle (the left one exactly between them); both go.
TEST(GatesTest, APairIsOneChoiceAtEveryXAcrossTheRoad) {
    // Each gate names the other as its sibling. The link has to run both ways, since either gate
    // may be the one that acts and must then take the other with it.
    const auto pair = [] {
        json left = Gate("Left", "Addition", 3, 10, -1.25f), right = Gate("Right", "Addition", 7, 10, 1.25f);
        left["overrides"][":StackChangingGates"]["sibling"] = "#Right:StackChangingGates";
        right["overrides"][":StackChangingGates"]["sibling"] = "#Left:StackChangingGates";
        return json::array({left, right});
    };
    // The values cover both road edges, both gate centres and a narrow band around the middle,
    // where the hero is wide enough to touch both gates at once.
    for (float x : {-2.3f, -1.25f, -0.6f, -0.05f, 0.0f, 0.05f, 0.6f, 1.25f, 2.3f}) {
        SCOPED_TRACE(x);
        TrackWorld w(pair());
        w.PutHero(10, x);
        // A count of 10 would mean that both gates acted, and 0 that neither did. The comparison
        // is strict, so x = 0 expects the left gate's 3.
        EXPECT_EQ(w.Count(), x > 0.0f ? 7 : 3);
        // Long enough for both gates to finish shrinking, including the one whose operation was
        // not applied.
        w.Frames(20);
        EXPECT_FALSE(w.Find("Left").ActiveSelf());
        EXPECT_FALSE(w.Find("Right").ActiveSelf());
    }
}

TEST(GatesTest, InertGatesKeepTheirColourAndLetTheHeroPass) {
    Engine::Log::CaptureSink log;
    TrackWorld w(json::array({Gate("Unset", "Default", 3, 10), Gate("ByZero", "Division", 0, 20)}));
    EXPECT_TRUE(log.Contains("StackChangingGates on 'ByZero': a division gate needs an argument other than 0; it stays inert"));
    // Starting from 6 makes a wrongly applied operation visible: with its argument of 3, an
    // addition would give 9 and a subtraction 3.
    w.SetCount(6);
    for (const char* name : {"Unset", "ByZero"}) {
        SCOPED_TRACE(name);
        Engine::GameObject& gate = w.Find(name);
        // The z comes from the gate itself, so the hero meets Unset at 10 and then ByZero at 20 in
        // the same world.
        w.PutHero(gate.GetTransform().Position().z);
        EXPECT_EQ(w.Count(), 6);
        EXPECT_TRUE(gate.ActiveSelf());
        EXPECT_EQ(Label(gate), "");
        EXPECT_EQ(Look(gate), w.Runtime().Assets().Load<Material>("materials/gate_negative.json").get());
    }
}

TEST(GatesTest, AGateMadeAfterTheAnnouncementStaysUnlabelledAndInert) {
    TrackWorld w;
    // These frames let the stack announce itself before the gate exists; a gate created now has
    // missed the announcement and gets no second one.
    w.Frames(2);
    w.Runtime().InstantiateJson(json::array({Gate("Late", "Addition", 5, 10)}), "late.json");
    Engine::GameObject& gate = w.Find("Late");
    // The colour is right even so, because it depends on the operation alone and not on the
    // announcement.
    EXPECT_EQ(Look(gate), w.Runtime().Assets().Load<Material>("materials/gate_positive.json").get());
    w.PutHero(10);
    EXPECT_EQ(Label(gate), "");
    // The count is still the 0 the world began with; a working gate would have made it 5.
    EXPECT_EQ(w.Count(), 0);
    EXPECT_TRUE(gate.ActiveSelf());
}

TEST(GatesTest, OnlyTheHeroReachesAGate) {
    TrackWorld w(json::array({Gate("Plus", "Addition", 5, 10), TrackTest::Crate(30)}));
    Engine::GameObject& crate = w.Find("Crate");
    // The crate starts at z 30, away from the gate, and is then moved right onto it, with a few
    // frames for any contact to be reported.
    crate.GetTransform().SetPosition({0, 1, 10});
    w.Frames(3);
    EXPECT_TRUE(w.Find("Plus").ActiveSelf()) << "the crate's layer does not meet the gates' layer";
    // The hero's entry is the counter-check: it shows that the gate was working all along and that
    // the crate had not used it up.
    w.PutHero(10);
    EXPECT_EQ(w.Count(), 5);
}

TEST(GatesTest, ValidateNamesTheContentRulesABrokenGateBreaks) {
    struct Case {
        const char* operation;
        int argument;
        const char* field;  // null when valid
        const char* finding;
        Engine::RuleFinding::Severity severity;
    };
    using Severity = Engine::RuleFinding::Severity;
    // Arguments that make a gate useless are problems, while negative ones are only warnings.
    // Subtracting 0 is accepted without a finding, so the severity in that last row is never
    // compared.
    const Case cases[] = {
        {"Division", 0, "argument", "a division gate needs an argument other than 0", Severity::Problem},
        {"Default", 2, "operation", "the gate has no operation (Default)", Severity::Problem},
        {"Division", -2, "argument", "a negative argument (-2): the gate empties the stack", Severity::Warning},
        {"Addition", -5, "argument", "a negative argument (-5): the gate changes no count", Severity::Warning},
        {"Subtraction", 0, nullptr, "", Severity::Problem},
    };
    json objects = json::array();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        objects.push_back(Gate("G" + std::to_string(i), cases[i].operation, cases[i].argument, 10.0f * static_cast<float>(i + 1)));
    }
    TrackWorld w(objects);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].operation);
        Engine::RuleReport report;
        // Validate is called on the component of a loaded gate, so even a gate with a problem
        // loads and can be asked for its findings.
        w.Find("G" + std::to_string(i)).Get<Quib::Interactive::StackChangingGates>()->Validate(report);
        // A valid row has to leave here: its report holds no first finding, and its null field
        // could not be compared with a string.
        if (!cases[i].field) {
            EXPECT_TRUE(report.Findings().empty());
            continue;
        }
        // Exactly one finding is required, which also guards the reads of element 0 below.
        ASSERT_EQ(report.Findings().size(), 1u);
        EXPECT_EQ(report.Findings()[0].field, cases[i].field);
        EXPECT_EQ(report.Findings()[0].what, cases[i].finding);
        EXPECT_EQ(report.Findings()[0].severity, cases[i].severity);
    }
}

}  // namespace

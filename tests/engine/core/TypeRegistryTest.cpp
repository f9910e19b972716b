// The type registry: a repeated registration changes nothing, a name or a type bound twice is an
// error at start-up.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/render/components/Material.h"

namespace {

struct Spinner : Engine::Component {
    float speed = 0.0f;
    int turns = 0;
};
// Other and Tuning have no members; they serve only to claim names that are already taken.
struct Other : Engine::Component {};
struct Tuning : Engine::Asset {};

void RegisterSpinner(Engine::TypeRegistry& types) {
    types.Component<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("turns", &Spinner::turns);
}

TEST(TypeRegistry, RegisteringTheSameTypeTwiceKeepsItsFieldsOnce) {
    Engine::TypeRegistry types;
    RegisterSpinner(types);
    RegisterSpinner(types);
    ASSERT_NE(types.Find("Spinner"), nullptr);
    EXPECT_EQ(types.Find("Spinner")->fields.size(), 2u);
    // Lookup by type and by name must give the same entry, not two equal ones.
    EXPECT_EQ(types.Find(typeid(Spinner)), types.Find("Spinner"));

    Engine::Graphics::Material::Register(types);
    Engine::Graphics::Material::Register(types);
    ASSERT_NE(types.Formats().Find("Material"), nullptr);
    // Formats are looked up separately and carry their fields in reflection; a second registration
    // that appended would double the 7.
    EXPECT_EQ(types.Formats().Find("Material")->reflection->fields.size(), 7u);
}

TEST(TypeRegistry, ANameOrATypeBoundTwiceIsRefused) {
    Engine::TypeRegistry types;
    RegisterSpinner(types);
    // Three clashes in turn: a new type under a used name, a used type under a new name, and a new
    // asset type under a used format name.
    EXPECT_THROW(types.Component<Other>("Spinner"), std::logic_error);
    EXPECT_THROW(types.Component<Spinner>("Twirler"), std::logic_error);
    Engine::Graphics::Material::Register(types);
    EXPECT_THROW(types.Asset<Tuning>("Material"), std::logic_error);
}

}  // namespace

// The type registry: a library's types are registered once however often it is asked for; a type
// registered twice, or a name or a type bound twice, is an error at start-up.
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

void RegisterLibrary(Engine::TypeRegistry& types) {
    if (types.AddLibrary("spinners")) RegisterSpinner(types);
}

TEST(TypeRegistry, ALibraryAskedForTwiceRegistersItsTypesOnce) {
    Engine::TypeRegistry types;
    RegisterLibrary(types);
    RegisterLibrary(types);
    ASSERT_NE(types.Find("Spinner"), nullptr);
    EXPECT_EQ(types.Find("Spinner")->fields.size(), 2u);
    EXPECT_EQ(types.Find(typeid(Spinner)), types.Find("Spinner"));
}

TEST(TypeRegistry, ATypeRegisteredTwiceOrANameOrATypeBoundTwiceIsRefused) {
    Engine::TypeRegistry types;
    RegisterSpinner(types);
    EXPECT_THROW(RegisterSpinner(types), std::logic_error);
    EXPECT_THROW(types.Component<Other>("Spinner"), std::logic_error);
    EXPECT_THROW(types.Component<Other>("Spinner"), std::logic_error);
    EXPECT_THROW(types.Component<Spinner>("Twirler"), std::logic_error);
    Engine::Graphics::Material::Register(types);
    EXPECT_THROW(Engine::Graphics::Material::Register(types), std::logic_error);
    EXPECT_THROW(types.Asset<Tuning>("Material"), std::logic_error);
}

}  // namespace

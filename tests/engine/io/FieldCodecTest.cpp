// The value codec through reflected fields: what each kind of value accepts, what it refuses and
// the path an error names; field limits; the object reader of the asset formats.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/io/ObjectReader.h"
#include "engine/io/Reflection.h"

namespace {

using Json = nlohmann::json;
using namespace Engine;

// Files hold the names given here, not the numbers; the same names are listed in the error for an
// unknown value.
enum class Mood { Calm, Wild };
SKEIN_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Wild, "Wild"})

struct Fields {
    // One member for each kind of value the codec reads. The defaults differ from the values the
    // tests read, so a field that was skipped shows up.
    int i = 0;
    std::uint8_t u8 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    float f = 0.0f;
    double d = 0.0;
    bool b = false;
    std::string s;
    glm::vec3 v{0.0f};
    glm::vec4 color{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<int> list;
    Mood mood = Mood::Calm;
    // From here on the values carry limits, which are set where the type is built and not in the
    // struct.
    int segments = 1;
    glm::vec3 size{1.0f};
    float thickness = 1.0f;

    // Speed goes through this pair as a property, while the tests look at speed_ directly to see
    // what was really stored.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float speed_ = 0.0f;
};

// Ties each JSON key to a member, with an optional limit checked after the value has been
// converted. Range includes both ends, AtLeast and AtMost include their bound, and Above{0, 10}
// leaves out 0 but takes 10.
TypeInfo MakeType() {
    TypeInfo type;
    type.name = "Fields";
    TypeBuilder<Fields>(&type)
        .Field("i", &Fields::i)
        .Field("u8", &Fields::u8)
        .Field("u32", &Fields::u32)
        .Field("i64", &Fields::i64)
        .Field("f", &Fields::f)
        .Field("d", &Fields::d)
        .Field("b", &Fields::b)
        .Field("s", &Fields::s)
        .Field("v", &Fields::v)
        .Field("color", &Fields::color)
        .Field("q", &Fields::q)
        .Field("list", &Fields::list)
        .Field("mood", &Fields::mood)
        .Field("segments", &Fields::segments, Range{1, 4096})
        .Field("size", &Fields::size, AtLeast{0.0f})
        .Field("thickness", &Fields::thickness, Above{0, 10})
        .Property("speed", &Fields::Speed, &Fields::SetSpeed, AtMost{100});
    return type;
}

// Reads `json` into a fresh object; the errors it reported.
std::vector<DataError> Read(const Json& json, Fields& out) {
    // Built on the first call and shared by the later ones; the reading state, with its errors, is
    // new each time.
    static const TypeInfo type = MakeType();
    ReadContext ctx;
    ctx.file = "settings/x.json";
    // Problems are collected in the context and not thrown. The path passed in stands for where
    // the object sits in its file, so field errors begin with /objects/0.
    type.ReadFields(&out, json, ctx, JsonPath("/objects/0"));
    return ctx.errors;
}

TEST(FieldCodec, ReadsEveryKindOfValue) {
    Fields f;
    // Many values sit right on a limit: 255, 4294967295 and the lowest 64-bit integer for their
    // types, 4096 for segments, 0 for a size and 10 for the thickness. All of them must be
    // accepted.
    const auto errors = Read(Json::parse(R"({
        "i": -7, "u8": 255, "u32": 4294967295, "i64": -9223372036854775808, "f": 1.5, "d": 1e300,
        "b": true, "s": "x", "v": [1, 2, 3], "color": "#b36bff80", "q": [0, 90, 0], "list": [1, 2],
        "mood": "Wild", "segments": 4096, "size": [0, 1, 2], "thickness": 10, "speed": 3.0})"),
                             f);
    ASSERT_TRUE(errors.empty()) << errors.front().what();
    EXPECT_EQ(f.i, -7);
    EXPECT_EQ(f.u8, 255);
    EXPECT_EQ(f.u32, 4294967295u);
    EXPECT_EQ(f.i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(f.d, 1e300);
    EXPECT_EQ(f.color, glm::vec4(0xb3 / 255.0f, 0x6b / 255.0f, 1.0f, 0x80 / 255.0f));
    // [0, 90, 0] is a quarter turn about y, which carries +z to +x. The small tolerance covers
    // rounding in the rotation.
    EXPECT_NEAR(glm::distance(f.q * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);  // Euler degrees
    EXPECT_EQ(f.list, (std::vector<int>{1, 2}));
    EXPECT_EQ(f.mood, Mood::Wild);
    EXPECT_EQ(f.speed_, 3.0f);

    // A whole number written as a float is an integer; a colour may leave out its alpha.
    ASSERT_TRUE(Read(Json::parse(R"({"i": 3.0, "color": [1, 0.5, 0]})"), f).empty());
    EXPECT_EQ(f.i, 3);
    // The earlier read left an alpha of 0x80 / 255, so the 1 here was set by this read and is not
    // a leftover.
    EXPECT_EQ(f.color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    ASSERT_TRUE(Read(Json::parse(R"({"color": "#B36BFF"})"), f).empty());
    EXPECT_EQ(f.color.a, 1.0f);
}

TEST(FieldCodec, BadValuesNameTheirPathAndWhy) {
    struct Case {
        const char* json;
        const char* path;
        const char* fragment;
    };
    // Large integers must be refused before they are narrowed: 4294967301 is 2^32 + 5 and would
    // wrap to 5, and 18446744073709551615 would turn into -1 as a signed 64-bit value. 9.3e18 lies
    // just above the signed limit of about 9.22e18. An error in one element names its index, while
    // a wrong length names the whole field. 1e9 is a whole number, so it passes as an integer and
    // fails only at the limit. In a path, '/' in a key becomes ~1 and '~' becomes ~0.
    const Case cases[] = {
        {R"({"i": 1e30})", "/objects/0/i", "expected an integer within -2147483648..2147483647, got 1e+30"},
        {R"({"i": 4294967301})", "/objects/0/i", "got 4294967301"},
        {R"({"i": 3.5})", "/objects/0/i", "expected an integer, got 3.5"},
        {R"({"i": "3"})", "/objects/0/i", "expected an integer, got string"},
        {R"({"u8": 256})", "/objects/0/u8", "within 0..255"},
        {R"({"u32": -1})", "/objects/0/u32", "within 0..4294967295, got -1"},
        {R"({"i64": 18446744073709551615})", "/objects/0/i64", "got 18446744073709551615"},
        {R"({"i64": 9.3e18})", "/objects/0/i64", "got 9.3e+18"},
        {R"({"f": 1e39})", "/objects/0/f", "too large for a float"},
        {R"({"b": 1})", "/objects/0/b", "expected true or false, got number"},
        {R"({"s": null})", "/objects/0/s", "expected a string, got null"},
        {R"({"v": [1, "x", 3]})", "/objects/0/v/1", "expected a number, got string"},
        {R"({"v": [1, 2]})", "/objects/0/v", "expected an array of 3 numbers, got 2 items"},
        {R"({"color": [1, 2, 0]})", "/objects/0/color/1", "within 0..1, got 2"},
        {R"({"color": [1, 0, 0, -0.5]})", "/objects/0/color/3", "within 0..1"},
        {R"({"color": "#b36bfg"})", "/objects/0/color", "expected a colour"},
        {R"({"color": "#fff"})", "/objects/0/color", "expected a colour"},
        {R"({"color": "b36bff00"})", "/objects/0/color", "expected a colour"},
        {R"({"color": [1, 0]})", "/objects/0/color", "expected a colour"},
        {R"({"q": [0, 0, 1e39]})", "/objects/0/q/2", "too large for a float"},
        {R"({"list": [1, 2, 2147483648]})", "/objects/0/list/2", "within -2147483648..2147483647"},
        {R"({"mood": "Loud"})", "/objects/0/mood", "unknown value 'Loud' (one of: Calm, Wild)"},
        {R"({"segments": 0})", "/objects/0/segments", "must be within 1..4096, got 0"},
        {R"({"segments": 1e9})", "/objects/0/segments", "must be within 1..4096, got 1000000000"},
        {R"({"size": [1, -1, 1]})", "/objects/0/size/1", "must be at least 0, got -1"},
        {R"({"thickness": 0})", "/objects/0/thickness", "must be above 0 and at most 10, got 0"},
        {R"({"speed": 101})", "/objects/0/speed", "must be at most 100, got 101"},
        {R"({"a/b~c": 1})", "/objects/0/a~1b~0c", "unknown field 'a/b~c' of Fields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Fields f;
        const auto errors = Read(Json::parse(c.json), f);
        // Exactly one error, so a bad value is not reported twice; ASSERT also guards the indexing
        // below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].File(), "settings/x.json");
        EXPECT_EQ(errors[0].Path(), c.path);
        EXPECT_NE(std::string(errors[0].what()).find(c.fragment), std::string::npos) << errors[0].what();
    }
}

TEST(FieldCodec, APropertyKeepsItsValueWhenTheNewOneIsRefused) {
    Fields f;
    f.speed_ = 5.0f;
    // 1000 is above the limit of 100, so the object must keep its 5 and not take a clamped or
    // default value.
    EXPECT_EQ(Read(Json::parse(R"({"speed": 1000})"), f).size(), 1u);
    EXPECT_EQ(f.speed_, 5.0f);
}

TEST(ObjectReader, TypedGettersDefaultsBoundsAndUnknownKeys) {
    ReadContext ctx;
    ctx.file = "fx/a.json";
    const Json json = Json::parse(R"({"count": 3, "colour": "#ff0000", "items": [1, 2, 3], "mood": "Wild"})");
    ObjectReader in(json, ctx, JsonPath("/fx"));
    EXPECT_EQ(in.Get("count", 0, Range{0, 10}), 3);
    // A default is returned for an absent key and no error is raised.
    EXPECT_EQ(in.Get("missing", 7), 7);
    EXPECT_EQ(in.Require<glm::vec4>("colour"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(in.Get("mood", Mood::Calm), Mood::Wild);
    // The second argument is the highest allowed length and is inclusive: three items pass with 3
    // and fail with 2 further down.
    EXPECT_EQ(in.List("items", 3)->size(), 3u);
    // Must follow the getters, since a key counts as known once it has been asked for. All four
    // keys have been read by now, so nothing is left to reject.
    in.RejectUnknown();

    // Runs one read on a new reader, so keys read earlier do not count as known, and returns the
    // path and the message as one string. The constructor is inside the try because it can throw
    // too.
    const auto failure = [&](auto read) -> std::string {
        try {
            ObjectReader r(json, ctx, JsonPath("/fx"));
            read(r);
        } catch (const DataError& e) {
            return e.Path() + " " + e.what();
        }
        // Contains none of the expected fragments, so a read that does not throw fails its check.
        return "no error";
    };
    EXPECT_NE(failure([](ObjectReader& r) { r.Get("count", 0, Range{5, 10}); }).find("/fx/count"), std::string::npos);
    EXPECT_NE(failure([](ObjectReader& r) { r.Require<float>("gone"); }).find("/fx/gone: missing required field"), std::string::npos);
    EXPECT_NE(failure([](ObjectReader& r) { r.List("items", 2); }).find("at most 2 items, got 3"), std::string::npos);
    // Nothing has been read here, so every key is unknown. The JSON type keeps its keys sorted,
    // which puts "colour" first.
    EXPECT_NE(failure([](ObjectReader& r) { r.RejectUnknown(); }).find("/fx/colour fx/a.json"), std::string::npos);
    // The reader passed in is ignored; the error comes from constructing another one on an array.
    EXPECT_NE(failure([&](ObjectReader&) { ObjectReader(Json::array(), ctx, JsonPath("/fx")); })
                  .find("expected an object, got array"),
              std::string::npos);
}

TEST(JsonPath, EscapesKeysAndSharesItsParent) {
    const JsonPath root("/objects");
    // Paths are extended by index or by key. Child then serves as the parent of two longer paths
    // and must itself stay unchanged.
    const JsonPath child = root / 3 / "children";
    EXPECT_EQ((child / "a/b").ToString(), "/objects/3/children/a~1b");
    EXPECT_EQ((child / "~x").ToString(), "/objects/3/children/~0x");
    EXPECT_EQ(child.ToString(), "/objects/3/children");
    EXPECT_EQ(JsonPath().ToString(), "");
}

}  // namespace

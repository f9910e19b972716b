// Data files on disk: parsing with a nesting limit, the asset database and the build list. Every
// refusal names the file and, where there is one, the JSON path.
#include <gtest/gtest.h>

#include "engine/io/AssetDatabase.h"
#include "engine/io/AssetFormats.h"
#include "engine/io/BuildList.h"
#include "engine/io/JsonParse.h"
#include "engine/io/Reflection.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;
using namespace Engine;

// Gives valid JSON with exactly `depth` levels, the innermost array being empty: Nest(2) is
// "[[]]".
std::string Nest(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// The JSON path of the first item of `depth` nested arrays.
std::string Firsts(std::size_t depth) {
    // Depth 0 leaves the path empty, which in a JSON pointer means the document's root; depth 2
    // gives "/0/0".
    std::string path;
    for (std::size_t i = 0; i < depth; ++i) path += "/0";
    return path;
}

TEST(ParseJson, RefusesTooDeepNestingAndOutOfRangeNumbersWithTheFile) {
    // The limit itself is accepted; the first case below, one level more, is the smallest depth
    // refused.
    EXPECT_NO_THROW(ParseJson(Nest(kMaxJsonDepth), "a.json"));
    // 5000 brackets are well past the limit, so a depth count that ignored string quoting would
    // refuse this text.
    EXPECT_NO_THROW(ParseJson(R"({"s": ")" + std::string(5000, '[') + R"("})", "a.json"));  // inside a string
    // The 300000-level text must report the same path as the one just over the limit, so parsing
    // stops there and not at the bottom. In the mixed case three levels are used before Nest
    // begins, so level 1025 is its 1022nd array, 1021 steps below the key. That key's "~" is
    // written "~0" in a JSON pointer.
    const std::pair<std::string, std::string> cases[] = {
        {Nest(kMaxJsonDepth + 1), "a.json: " + Firsts(1024) + ": values nested deeper than 1024 levels"},
        {Nest(300000), "a.json: " + Firsts(1024) + ": values nested deeper than 1024 levels"},
        // The path goes through keys and indices: the 1025th level opens inside the third.
        {R"({"a": [1, {"b~": )" + Nest(1100) + "}]}", "a.json: /a/1/b~0" + Firsts(1021) + ": values nested deeper"},
        {R"({"x": 1e400})", "a.json: malformed JSON: number overflow parsing '1e400'"},
        {R"({"x": })", "a.json: malformed JSON: "},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ParseJson(text, "a.json");
            ADD_FAILURE() << "no error for " << text.substr(0, 40);
        } catch (const DataError& e) {
            EXPECT_EQ(e.File(), "a.json");
            // rfind with position 0 can match only at the start, so this is a prefix test, and an
            // expected text may stop where the details of the message begin.
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        }
    }
}

struct Tint : Asset {
    glm::vec4 color{1.0f};
};

TEST(AssetDatabase, BadFilesNameTheFileAndPath) {
    TestSupport::TempDir dir;
    TypeInfo tint;
    tint.name = "Tint";
    TypeBuilder<Tint>(&tint).Field("color", &Tint::color);
    AssetFormats formats;
    // The format is given the address of tint, so tint is filled in first and has to live as long
    // as the format is used.
    formats.Add(AssetFormat{"Tint", typeid(Tint), &tint, [] { return std::make_shared<Tint>(); }, {}});
    AssetDatabase assets(dir.Path(), formats);

    dir.Write("good.json", R"({"type": "Tint", "name": "Red", "color": "#ff0000"})");
    // One good load first shows that the set-up works, so the errors below come from the files.
    // The colour has six hex digits and no alpha, which comes back as 1.
    const auto good = assets.Load<Tint>("good.json");
    EXPECT_EQ(good->Name(), "Red");
    EXPECT_EQ(good->color, glm::vec4(1, 0, 0, 1));

    struct Case {
        std::string path;
        // An empty text leaves the file unwritten, so missing.json really is absent and the paths
        // that lead out of the folder are never written to.
        std::string text;  // written unless empty
        std::string expected;
    };
    // Only a fault in a parsed value has a JSON path: the 7 is the third channel, hence /color/2,
    // while 1e400 is too large for a double and already fails in the parser.
    const Case cases[] = {
        {"name.json", R"({"type": "Tint", "name": 5})", "name.json: /name: expected a string, got number"},
        {"type.json", R"({"type": 5})", "type.json: /type: expected a string, got number"},
        {"untyped.json", R"({"color": [1, 1, 1]})", "untyped.json: /type: an asset file is an object"},
        {"list.json", R"([1])", "list.json: an asset file is an object"},
        {"other.json", R"({"type": "Paint"})", "other.json: /type: unknown asset type 'Paint'"},
        {"colour.json", R"({"type": "Tint", "color": [1, 1, 7]})", "colour.json: /color/2: "},
        {"huge.json", R"({"type": "Tint", "color": [1e400, 1, 1]})", "huge.json: malformed JSON"},
        {"missing.json", "", "missing.json: file not found"},
        {"../outside.json", "", "../outside.json: asset paths are relative"},
        {"/etc/passwd", "", "/etc/passwd: asset paths are relative"},
        {"", "", ": asset paths are relative"},
    };
    for (const auto& c : cases) {
        if (!c.text.empty()) dir.Write(c.path, c.text);
        try {
            assets.LoadAny(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const DataError& e) {
            // The text may stand anywhere in the message here, unlike the prefix test for
            // ParseJson.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Writing x.json puts a real directory at "folder", so the refusal is not that of a missing
    // path.
    dir.Write("folder/x.json", "{}");
    EXPECT_THROW(assets.LoadAny("folder"), DataError);  // a folder is not a file
}

TEST(BuildList, BadValuesNameTheirPath) {
    // An accepted list that mixes the allowed forms: a collision pair may name one layer and
    // number the other, so ["UI", 0] separates layers 5 and 0, and a creation order may be
    // negative.
    const BuildList list = BuildList::FromJson(
        Json::parse(R"({"scenes": ["a.json"], "layers": {"5": "UI"}, "ignoreCollisions": [["UI", 0]],
                       "creationOrder": {"Hero": -2}, "fixedStep": 0.01})"),
        "build.json");
    EXPECT_EQ(list.LayerByName("UI"), 5);
    EXPECT_FALSE(list.LayersCollide(5, 0));
    EXPECT_EQ(list.creationOrder.at("Hero"), -2);

    // Several values sit just outside a range or would pass if narrowed: 4294967296 is 2^32 and
    // would wrap to layer 0 in 32 bits, 4294967301 would wrap to 5, and 1e39 fits a double but not
    // a float. The last case shows that an unknown key is refused, so a misspelt "scenes" cannot
    // go unnoticed.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", ""},
        {R"({"scenes": []})", "/scenes"},
        {R"({"scenes": [5]})", "/scenes/0"},
        {R"({"scenes": ["a"], "layers": {"5x": "A"}})", "/layers/5x"},
        {R"({"scenes": ["a"], "layers": {"32": "A"}})", "/layers/32"},
        {R"({"scenes": ["a"], "layers": {"5": 3}})", "/layers/5"},
        {R"({"scenes": ["a"], "ignoreCollisions": [["Nope", 0]]})", "/ignoreCollisions/0/0"},
        {R"({"scenes": ["a"], "ignoreCollisions": [[0, 4294967296]]})", "/ignoreCollisions/0/1"},
        {R"({"scenes": ["a"], "ignoreCollisions": [[0]]})", "/ignoreCollisions/0"},
        {R"({"scenes": ["a"], "creationOrder": {"Hero": 4294967301}})", "/creationOrder/Hero"},
        {R"({"scenes": ["a"], "creationOrder": {"Hero": "first"}})", "/creationOrder/Hero"},
        {R"({"scenes": ["a"], "fixedStep": 0})", "/fixedStep"},
        {R"({"scenes": ["a"], "fixedStep": 1e39})", "/fixedStep"},
        {R"({"scenes": ["a"], "scene": []})", "/scene"},
    };
    for (const auto& [json, path] : cases) {
        SCOPED_TRACE(json);
        try {
            BuildList::FromJson(Json::parse(json), "build.json");
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.File(), "build.json");
            // Paths are compared whole, so a fault inside an array must name the item and not just
            // the list; an empty path stands for the document itself.
            EXPECT_EQ(e.Path(), path);
        }
    }
}

}  // namespace

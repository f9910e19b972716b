// A deterministic mutation fuzzer of the loader. Each case takes one JSON file of the shipped
// assets or of the seeds beside this file, mutates it (values replaced by extremes and wrong types,
// keys deleted, renamed and duplicated, values nested deep, text cut or flipped), writes it into a
// copy of the assets folder and loads it as a scene load, `skein check` and an asset load do.
// Every outcome must be a success or data errors naming a file: any other exception fails the
// case, and crashes, hangs and sanitizer reports end the run.
//
// SKEIN_FUZZ_CASES sets the number of cases (default 500), SKEIN_FUZZ_START the first one, so a
// failing case is replayed alone with SKEIN_FUZZ_START=n SKEIN_FUZZ_CASES=1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Serializer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/AssetDatabase.h"
#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A SplitMix64-style generator, seeded with the case number. It uses only unsigned 64-bit
// arithmetic, which wraps by definition, so the same seed gives the same draws on every platform.
// An extra or reordered draw shifts the ones after it, and old case numbers then stand for other
// mutants.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must not be 0, as the remainder would divide by zero.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

// An unset or empty variable gives the fallback. Otherwise strtoull reads the leading digits:
// "12x" gives 12, and text without a number gives 0.
std::size_t EnvNumber(const char* name, std::size_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) : fallback;
}

// Binary mode keeps line ends as they are, so the text written back after a case has the same
// bytes as the source.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Corpus::Pick casts a draw of 0 to 3 to this type, so a new kind needs a wider draw there and at
// least one file in the corpus.
enum class Kind { Build, Scene, Template, Asset };

// Expects a path relative to the assets root with forward slashes, as Corpus::Add makes with
// generic_string().
Kind KindOf(const std::string& file) {
    if (file == "build.json") return Kind::Build;
    if (file.starts_with("scenes/")) return Kind::Scene;
    if (file.starts_with("templates/")) return Kind::Template;
    return Kind::Asset;
}

// The files to mutate and the words to mutate them with (every key and string of the corpus).
struct Corpus {
    // files, texts and documents run in parallel: one index gives a file's path, its original
    // bytes and its parsed form. keys and strings are pools over all files and hold each word
    // once.
    std::vector<std::string> files;
    std::vector<std::string> texts;
    std::vector<Json> documents;
    std::vector<std::string> keys;
    std::vector<std::string> strings;

    // Each kind of file as often as the others: the many small assets would crowd out the rest.
    std::size_t Pick(Rng& rng) const {
        // The kind is drawn first and then a file of it, so a lone build.json gets about a quarter
        // of the cases.
        const Kind kind = static_cast<Kind>(rng.Below(4));
        std::vector<std::size_t> ofKind;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (KindOf(files[i]) == kind) ofKind.push_back(i);
        }
        return ofKind[rng.Below(ofKind.size())];
    }

    // Copies every JSON file below root into the temporary folder under the same relative path and
    // lists it. A file that does not parse throws here, so the corpus itself must be valid JSON.
    // Adding or removing files shifts the picks, and a case number then replays something else.
    void Add(const fs::path& root, TestSupport::TempDir& into) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            const std::string text = ReadFile(entry.path());
            into.Write(relative, text);
            files.push_back(relative);
            texts.push_back(text);
            documents.push_back(Json::parse(text));
            Collect(documents.back());
        }
    }

    // Walks the document with its own stack instead of recursion. The sets start from the words
    // already gathered, so one that several files share is still stored once and is no likelier to
    // be drawn.
    void Collect(const Json& json) {
        std::set<std::string> seenKeys(keys.begin(), keys.end()), seenStrings(strings.begin(), strings.end());
        std::vector<const Json*> stack{&json};
        while (!stack.empty()) {
            const Json* j = stack.back();
            stack.pop_back();
            if (j->is_string() && seenStrings.insert(j->get<std::string>()).second) strings.push_back(j->get<std::string>());
            if (j->is_object()) {
                for (auto it = j->begin(); it != j->end(); ++it) {
                    if (seenKeys.insert(it.key()).second) keys.push_back(it.key());
                    stack.push_back(&it.value());
                }
            }
            if (j->is_array()) {
                for (const auto& item : *j) stack.push_back(&item);
            }
        }
    }
};

// Wraps an empty array depth times, which makes depth + 1 levels: Nested(2, false) is [[[]]] and
// Nested(1, true) is {"x": []}.
Json Nested(std::size_t depth, bool objects) {
    Json j = Json::array();
    for (std::size_t i = 0; i < depth; ++i) j = objects ? Json{{"x", std::move(j)}} : Json::array({std::move(j)});
    return j;
}

// Stands for 5000 nested arrays, spliced into the text: the harness's own JSON writer recurses.
const std::string kVeryDeep = "@@very deep@@";

// Works on the dumped text, where the marker is a whole quoted string; each one becomes 10000
// brackets. A marker that a later mutation has lengthened no longer matches and stays an ordinary
// string.
void SpliceVeryDeep(std::string& text) {
    const std::string marker = "\"" + kVeryDeep + "\"";
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        text.replace(at, marker.size(), std::string(5000, '[') + std::string(5000, ']'));
    }
}

// Objects nested through "children", so each step adds two JSON levels, an array and an object. A
// depth of 1 gives two objects, and 300 gives 301 objects within 601 levels.
Json DeepChildren(std::size_t depth) {
    Json j = {{"name", "deep"}};
    for (std::size_t i = 0; i < depth; ++i) j = {{"name", "deep"}, {"children", Json::array({std::move(j)})}};
    return j;
}

// Values at or past the edges of the number types, wrong types, long texts and arrays, and strings
// that belong elsewhere in the corpus. Examples: 4294967301 is 2^32 + 5, so cutting it to 32 bits
// would leave a harmless-looking 5; -2147483649 is one below the smallest 32-bit integer; 1e39 is
// above the largest float. The draw of 22 must match the number of cases, the default included.
Json Extreme(Rng& rng, const Corpus& corpus) {
    switch (rng.Below(22)) {
        case 0: return 1e300;
        case 1: return -1e300;
        case 2: return 1e30;
        case 3: return 4294967301ll;
        case 4: return -2147483649ll;
        case 5: return std::numeric_limits<std::uint64_t>::max();
        case 6: return std::numeric_limits<std::int64_t>::min();
        case 7: return 3.5;
        case 8: return 0;
        case 9: return -1;
        case 10: return 1e9;
        case 11: return true;
        case 12: return nullptr;
        case 13: return "";
        case 14: return std::string(rng.OneIn(2) ? 70000 : 300, 'w');
        case 15: return rng.OneIn(2) ? "#zzzzzz" : "#ffffff00";
        case 16: return Json::array();
        case 17: return Json::object();
        case 18: return Json::array({1e39, -1, 2});
        case 19: return Json(std::vector<int>(rng.OneIn(2) ? 10000 : 5, 0));
        case 20: return corpus.strings[rng.Below(corpus.strings.size())];
        default: return 1e-45;
    }
}

// One value of the document and where it hangs. The root has a null parent; key or index applies
// according to the parent's type. The pointers hold only until the document changes, so Mutate
// gathers new sites at every call.
struct Site {
    Json* node;
    Json* parent;
    std::string key;  // in an object parent
    std::size_t index;  // in an array parent
};

// Makes one change at a value drawn evenly from the whole document, the root included. Some draws
// change nothing, such as deleting the root or altering a null in the last case.
void Mutate(Json& doc, Rng& rng, const Corpus& corpus) {
    std::vector<Site> sites{{&doc, nullptr, {}, 0}};
    // The list is also the work queue and grows during the loop, so it is walked by index and the
    // node pointer is copied out before push_back can move the entries.
    for (std::size_t i = 0; i < sites.size(); ++i) {
        Json* j = sites[i].node;
        if (j->is_object()) {
            for (auto it = j->begin(); it != j->end(); ++it) sites.push_back({&it.value(), j, it.key(), 0});
        } else if (j->is_array()) {
            for (std::size_t k = 0; k < j->size(); ++k) sites.push_back({&(*j)[k], j, {}, k});
        }
    }
    const Site site = sites[rng.Below(sites.size())];
    Json& node = *site.node;
    const std::string& word = corpus.keys[rng.Below(corpus.keys.size())];
    switch (rng.Below(9)) {
        // Two of the nine draws lead here, so extreme values come up twice as often as each other
        // change.
        case 0:
        case 1: node = Extreme(rng, corpus); break;
        case 2:
            if (site.parent && site.parent->is_object()) site.parent->erase(site.key);
            else if (site.parent) site.parent->erase(site.index);
            break;
        case 3:
            // In an array the copy goes in front of the original. In an object it goes under
            // another key, replacing the value if that key already exists.
            if (site.parent && site.parent->is_array()) site.parent->insert(site.parent->begin() + static_cast<std::ptrdiff_t>(site.index), node);
            else if (site.parent) (*site.parent)[word] = node;
            break;
        case 4: node = rng.OneIn(2) ? Json::array({node}) : Json{{word, node}}; break;
        case 5:
            // Without the test for the same key, the erase would delete the value just stored.
            // Inserting the new key does not move the old value, because the object is a std::map.
            if (site.parent && site.parent->is_object() && site.key != word) {
                (*site.parent)[word] = std::move(node);
                site.parent->erase(site.key);
            }
            break;
        case 6: node = corpus.strings[rng.Below(corpus.strings.size())]; break;
        case 7:
            switch (rng.Below(4)) {
                case 0: node = Nested(rng.OneIn(2) ? 600 : 1100, rng.OneIn(2)); break;
                case 1: node = kVeryDeep; break;
                case 2: node = DeepChildren(rng.OneIn(2) ? 300 : 200); break;
                default: node = Json::array({DeepChildren(3), DeepChildren(3)}); break;
            }
            break;
        default:
            // The result is stored as a double even for whole numbers: 2 becomes -2.0, -1.5,
            // 2000000.0 or 2000000.5.
            if (node.is_number()) node = node.get<double>() * (rng.OneIn(2) ? -1.0 : 1e6) + (rng.OneIn(2) ? 0.5 : 0.0);
            else if (node.is_string()) node = node.get<std::string>() + (rng.OneIn(2) ? "/x" : "~1");
            else if (node.is_boolean()) node = node.get<bool>() ? 1 : 0;
            break;
    }
}

// Damages the bytes after the dump, so the result may be invalid JSON or invalid UTF-8, which
// dump() itself would refuse to write.
void MutateText(std::string& text, Rng& rng) {
    if (text.empty()) return;
    const std::size_t at = rng.Below(text.size());
    switch (rng.Below(4)) {
        // Keeps the first at bytes; at 0 the file becomes empty.
        case 0: text.resize(at); break;
        case 1: text[at] = static_cast<char>(rng.Below(256)); break;
        case 2: text.insert(at, rng.OneIn(2) ? "[" : "{\""); break;
        // Repeats up to 64 bytes on the spot: "abcd" at 2 becomes "abcdcd".
        default: text.insert(at, text.substr(at, std::min<std::size_t>(64, text.size() - at))); break;
    }
}

// Empty when every error names a file.
std::string CheckErrors(const std::vector<Engine::DataError>& errors) {
    for (const auto& e : errors) {
        if (e.File().empty()) return std::string("an error without its file: ") + e.what();
    }
    return {};
}

// Builds the scene as a load does, then writes every top object back and reads it again as a copy
// does: a tree that loaded must read back without errors.
std::string LoadScene(Engine::Runtime& runtime, const std::string& file) {
    std::vector<Engine::DataError> errors;
    const Engine::SceneFile scene = Engine::SceneFile::Load(runtime.Assets(), file, errors);
    Engine::SceneBuilder builder(runtime);
    const auto tops = builder.Build(scene.objects, file, "/objects", nullptr);
    // Both stages add to one list, and errors that name their file do not end the check: whatever
    // was built still goes through the round trip.
    errors.insert(errors.end(), builder.Errors().begin(), builder.Errors().end());
    if (std::string failure = CheckErrors(errors); !failure.empty()) return failure;
    std::string failure;
    for (Engine::GameObject* top : tops) {
        Engine::SceneWriteContext written;
        const Json json = Engine::Serializer::WriteTree(*top, runtime.Types(), written);
        // The copier gets the live objects noted while writing, and any error it reports counts as
        // a failure, with or without a file.
        Engine::SceneBuilder copier(runtime, std::move(written.live));
        for (Engine::GameObject* copy : copier.Build(Json::array({json}), "<copy>", "", nullptr)) runtime.DestroyNow(*copy);
        if (!copier.Errors().empty()) failure = std::string("a loaded tree does not read back: ") + copier.Errors()[0].what();
    }
    // The runtime serves later cases too, so this scene's objects must be gone before the next
    // load.
    for (Engine::GameObject* top : tops) runtime.DestroyNow(*top);
    runtime.CollectGarbage();
    return failure;
}

// Each test gets a fresh assets folder with the whole corpus in it. Load takes a file already
// written there and picks the way in by its kind.
class LoaderFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetConsole(false);
        App::GameTypes();
        corpus_.Add(fs::path(SKEIN_SOURCE_DIR) / "assets", folder_);
        corpus_.Add(fs::path(SKEIN_SOURCE_DIR) / "tests/fuzz/seeds", folder_);
        // Written directly and not through Corpus::Add, so it is not listed for mutation. Load
        // rewrites it to place the template under test.
        folder_.Write("fuzz/place.json", R"({"objects": [{"template": "templates/gate.json"}]})");
    }
    void TearDown() override {
        shared_.reset();
        Engine::Log::ResetForTests();
    }

    // Empty for a good outcome, else what went wrong.
    std::string Load(const std::string& file) {
        Engine::RuntimeConfig config;
        config.assetsRoot = folder_.Path();
        auto& types = Engine::TypeRegistry::Global();
        try {
            switch (KindOf(file)) {
                // A runtime and an asset database of their own, dropped at once, so nothing read
                // from a mutated build or asset file reaches later cases.
                case Kind::Build: Engine::Runtime(config, types); return {};
                case Kind::Asset: Engine::AssetDatabase(folder_.Path(), types.Formats()).LoadAny(file); return {};
                // Only scenes and templates changed: the shared runtime's assets are still good.
                case Kind::Scene: return LoadScene(Shared(), file);
                case Kind::Template: {
                    // A template is tested through a scene with a single object that places it.
                    folder_.Write("fuzz/place.json", Json{{"objects", Json::array({{{"template", file}}})}}.dump());
                    return LoadScene(Shared(), "fuzz/place.json");
                }
            }
        } catch (const Engine::SceneLoadError& e) {
            return CheckErrors(e.Errors());
        } catch (const Engine::DataError& e) {
            return CheckErrors({e});
        } catch (const std::exception& e) {
            // Anything else derived from std::exception, such as std::bad_alloc or a JSON library
            // error, fails the case, with its type in the message.
            return std::string("not a data error: ") + typeid(e).name() + ": " + e.what();
        }
        return {};
    }

    // Made at first use and then kept for the test. Build and asset mutants are put back before
    // another case runs, so it starts on good ones.
    Engine::Runtime& Shared() {
        if (!shared_) {
            Engine::RuntimeConfig config;
            config.assetsRoot = folder_.Path();
            shared_ = std::make_unique<Engine::Runtime>(config, Engine::TypeRegistry::Global());
        }
        return *shared_;
    }

    Corpus corpus_;
    TestSupport::TempDir folder_;
    std::unique_ptr<Engine::Runtime> shared_;
};

// The unchanged corpus meets the same rule as the mutants: data errors pass as long as they name a
// file.
TEST_F(LoaderFuzz, SeedsLoad) {
    for (const std::string& file : corpus_.files) {
        const std::string failure = Load(file);
        EXPECT_TRUE(failure.empty()) << file << ": " << failure;
    }
}

TEST_F(LoaderFuzz, MutantsLoadOrNameTheirFile) {
    const std::size_t start = EnvNumber("SKEIN_FUZZ_START", 0);
    const std::size_t cases = EnvNumber("SKEIN_FUZZ_CASES", 500);
    std::size_t failures = 0;
    // Stops after ten failures, so one broken rule does not flood the log.
    for (std::size_t n = start; n < start + cases && failures < 10; ++n) {
        // A new generator per case makes the case depend on its number alone, not on the cases
        // before it.
        Rng rng(n);
        const std::size_t pick = corpus_.Pick(rng);
        const std::string& file = corpus_.files[pick];
        Json doc = corpus_.documents[pick];
        // One to three mutations, each working on the result of the one before.
        for (std::size_t m = 1 + rng.Below(3); m > 0; --m) Mutate(doc, rng, corpus_);
        std::string text = doc.dump();
        // Must come before the text damage, which could break a marker.
        SpliceVeryDeep(text);
        if (rng.OneIn(10)) MutateText(text, rng);
        folder_.Write(file, text);
        const std::string failure = Load(file);
        // Puts the original back before the outcome is looked at, so a failing case leaves no
        // mutant for the next one.
        folder_.Write(file, corpus_.texts[pick]);
        if (!failure.empty()) {
            ++failures;
            ADD_FAILURE() << "case " << n << " (" << file << "): " << failure << "\n  input: " << text.substr(0, 400);
        }
    }
}

}  // namespace

/*
 * Two edit operations that run the game's own construction code on the live scene and then copy
 * its results into the scene file's JSON. Each finds its one target component, lets the game code
 * work, reads names, positions, scales or spline points back, and writes them to the matching
 * nodes, noting the changes in the session. Filling a coil adds nodes and switches its template
 * unit off, which makes a second fill recognisable. Drawing a spiral only overwrites values, and
 * skips those that are already equal. Node pointers lead into the live document, so reads and
 * writes must keep their order.
 */
#include "app/SkeinEdits.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ComponentsIn.h"
#include "app/EditSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/components/SplineComponent.h"
#include "engine/spline/components/SplineMeshComponent.h"
#include "stack/MultilayerSkeinFiller.h"
#include "stack/OneLayerSkeinFiller.h"
#include "stack/SkeinTemplate.h"
#include "stack/SpiralDrawer.h"
#include "stack/StackSettings.h"

namespace App {

namespace {

using Json = SceneDocument::Json;

// The one component of type T the operation works on: the only one in the scene, or the one on
// the object named by --object.
template <class T>
T& FindTarget(EditSession& session, const std::string& object, const char* type) {
    // Gathers every match instead of stopping at the first, so that an ambiguous choice can be
    // reported with all the names. An empty object name accepts any object; several objects
    // sharing the given name still end in the error.
    std::vector<T*> found;
    for (T* candidate : ComponentsIn<T>(session.Runtime().Roots())) {
        if (object.empty() || candidate->GetGameObject().Name() == object) found.push_back(candidate);
    }
    const std::string file = session.Document().File().string();
    const std::string where = object.empty() ? "" : " on an object named '" + object + "'";
    if (found.empty()) throw std::runtime_error(file + ": no " + type + where);
    if (found.size() > 1) {
        std::string names;
        for (const T* t : found) names += (names.empty() ? "'" : ", '") + t->GetGameObject().Name() + "'";
        throw std::runtime_error(file + ": " + std::to_string(found.size()) + " objects carry a " + type + where + " (" +
                                 names + "); choose one with --object");
    }
    return *found.front();
}

// The entry of a component type in an object's node.
Json& ComponentEntry(EditSession& session, const EditSession::FileNode& at, const std::string& type) {
    // The key is tested first because operator[] on a non-const JSON object would insert a missing
    // one as null. The returned reference points into the document, so it must be used before the
    // array around it changes.
    if (at.node->contains("components") && (*at.node)["components"].is_array()) {
        for (Json& entry : (*at.node)["components"]) {
            if (entry.is_object() && entry.value("type", std::string()) == type) return entry;
        }
    }
    throw std::runtime_error(session.Document().File().string() + ": " + at.path + " lists no " + type + " component");
}

void Report(EditSession& session, const std::string& change) { session.Note(change); }

void SetIfChanged(EditSession& session, Json& node, const std::string& key, const Json& value, const std::string& change) {
    // An equal value is neither written nor noted, so repeating an operation with the same result
    // leaves the node as it was.
    if (node.contains(key) && node[key] == value) return;
    session.Document().Set(node, key, value);
    Report(session, change);
}

void FillSkein(EditSession& session, const std::string& object, bool layers) {
    const auto& settings = FindTarget<Quib::Stack::StackSettings>(session, object, "StackSettings");
    // The search runs inside RunOn, and its result is carried out of the callback through this
    // pointer.
    const Engine::GameObject* found = nullptr;
    session.RunOn(settings, [&] { found = &Quib::Stack::FindSkeinTemplate(settings).unit; });
    const Engine::GameObject& unit = *found;
    const EditSession::FileNode unitNode = session.Listed(unit);
    // A finished fill leaves the unit inactive in the file, so an inactive unit means the copies
    // are already there and another run would double them.
    if (!unit.ActiveSelf())
        session.Refuse(unitNode.path + "/active", "the template unit '" + unit.Name() + "' is inactive: the coil was filled already");
    const Engine::Transform* parent = unit.GetTransform().Parent();
    const std::string parentPath = parent ? session.Listed(parent->GetGameObject()).path : std::string();
    // A copy by value, taken while the unit is still active. Taken after the unit is switched off,
    // it would make every new node inactive too.
    const Json original = *unitNode.node;

    std::vector<Engine::GameObject*> copies;
    try {
        session.RunOn(settings, [&] {
            copies = layers ? Quib::Stack::MultilayerSkeinFiller().FillSkein(settings)
                            : Quib::Stack::OneLayerSkeinFiller().FillSkein(settings);
        });
    } catch (const std::length_error& e) {
        session.Refuse(unitNode.path + "/scale", e.what());  // the unit's height against the coil's
    }
    Json added = Json::array();
    for (const Engine::GameObject* copy : copies) {
        // Components, rotation and whatever else the unit's node holds carry over. Only name,
        // position and scale come from the running copy, and the id is dropped because it belongs
        // to the unit.
        Json node = original;
        node.erase("id");
        node["name"] = copy->Name();
        node["position"] = SceneDocument::Vector(copy->GetTransform().LocalPosition());
        node["scale"] = SceneDocument::Vector(copy->GetTransform().LocalScale());
        added.push_back(std::move(node));
    }
    // The unit's node first: adding beside it may move it.
    session.Document().Set(*unitNode.node, "active", false);
    Report(session, unitNode.path + "/active false");
    // A unit without a parent is a root, so its copies join the file's top-level objects;
    // otherwise they go beside it in the parent's children.
    Json* list = &session.Document().Objects();
    if (parent) {
        Json& parentNode = *session.Listed(parent->GetGameObject()).node;
        if (!parentNode.contains("children")) parentNode["children"] = Json::array();
        list = &parentNode["children"];
    }
    for (Json& node : added) {
        // Noted before the push, while the list size is still the index the node will get and the
        // node has not been moved from. A list of 3 entries gives /objects/3.
        Report(session, (parent ? parentPath + "/children/" : "/objects/") + std::to_string(list->size()) + " '" +
                            node["name"].get<std::string>() + "' " + node["position"].dump());
        list->push_back(std::move(node));
    }
}

void DrawSpiral(EditSession& session, const std::string& object) {
    auto& drawer = FindTarget<Quib::Stack::SpiralDrawer>(session, object, "SpiralDrawer");
    drawer.Draw();
    const EditSession::FileNode at = session.Listed(drawer.GetGameObject());
    // No rotation in the file is the identity already.
    const Json identity = Json::array({0, 0, 0});
    // JSON numbers compare by value, so a stored [0.0, 0.0, 0.0] also counts as the identity and
    // is not rewritten.
    if (at.node->value("rotation", identity) != identity)
        SetIfChanged(session, *at.node, "rotation", identity, at.path + "/rotation [0, 0, 0]");
    const auto* spline = drawer.GetGameObject().Get<Engine::Splines::SplineComponent>();
    Engine::WriteContext context;
    // Rounded before the comparison, so the points are compared in the same form in which they
    // would be written. The trip through text yields a value of the document's own JSON type.
    const Json points = SceneDocument::Rounded(Json::parse(spline->Type().WriteFields(spline, context)["points"].dump()));
    SetIfChanged(session, ComponentEntry(session, at, "Spline"), "points", points,
                 at.path + " Spline points: " + std::to_string(points.size()));

    const auto* mesh = drawer.GetGameObject().GetInChildren<Engine::Splines::SplineMeshComponent>(true);
    // The mesh may sit on a child object, so its node is looked up apart from the drawer's.
    const EditSession::FileNode meshAt = session.Listed(mesh->GetGameObject());
    const Json minScale = SceneDocument::Vector(mesh->MinScale(0));
    SetIfChanged(session, ComponentEntry(session, meshAt, "SplineMesh"), "minScale", minScale,
                 meshAt.path + " SplineMesh minScale " + minScale.dump());
}

std::shared_ptr<std::string> ObjectOption(CLI::App& command, const char* what) {
    // Stays empty when --object is not given, which FindTarget reads as no name filter.
    auto object = std::make_shared<std::string>();
    command.add_option("--object", *object, std::string("The object carrying the ") + what +
                                                " (default: the only one in the scene)");
    return object;
}

}  // namespace

EditOperation FillSkeinEdit() {
    return {"fill-skein", "Fill a coil with copies of its StackSettings' template unit (zeroPoint)",
            [](CLI::App& command) -> EditRun {
                auto object = ObjectOption(command, "StackSettings");
                auto layers = std::make_shared<bool>(false);
                command.add_flag("--layers", *layers, "Fill in StackSettings' thickness concentric layers");
                // Setting up the command only captures the pointers. Their values are read when
                // the edit runs, after parsing has filled them.
                return [object, layers](EditSession& session) { FillSkein(session, *object, *layers); };
            }};
}

EditOperation DrawSpiralEdit() {
    return {"draw-spiral", "Lay out the spiral spline of a SpiralDrawer and size its spline mesh",
            [](CLI::App& command) -> EditRun {
                auto object = ObjectOption(command, "SpiralDrawer");
                // Holds the shared string, so the parsed name is still there when the edit runs.
                return [object](EditSession& session) { DrawSpiral(session, *object); };
            }};
}

}  // namespace App

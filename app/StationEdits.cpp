/*
 * Lays out a sewing station in the running scene and writes the resulting pieces into the scene
 * file. The station is found by path, its pieces are checked against the file's child list, and
 * copies of the two template nodes are kept before the station's own layout runs. The children
 * array is then rebuilt: clones of an earlier layout are dropped, other nodes stay, and one node
 * is made for each new clone. That replacement is what keeps repeated runs from piling up pieces.
 */
#include "app/StationEdits.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/EditSession.h"
#include "engine/core/GameObject.h"
#include "track/stations/SewingThread.h"
#include "track/stations/SewingThreadsContainer.h"

namespace App {

namespace {

using Json = SceneDocument::Json;
using Quib::Interactive::SewingThread;
using Quib::Interactive::SewingThreadsContainer;

// An object of the running scene by its path of names from a root of the file ("Track/Station").
Engine::GameObject& FindObject(EditSession& session, const std::string& path) {
    const std::string& file = session.Document().File().string();
    // "Track/Station" splits into the root "Track" and the rest "Station". Without a slash the
    // whole path is the root name and the root itself is the answer.
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    const auto& roots = session.Runtime().Roots();
    // Looks no further than the number of objects the file lists, since the running scene may have
    // more roots.
    const std::size_t count = std::min(roots.size(), session.Document().Objects().size());
    for (std::size_t i = 0; i < count && !rootName.empty(); ++i) {
        // The first root with this name decides; if the rest of the path is not under it, no later
        // root of the same name is tried.
        if (roots[i]->Name() != rootName) continue;
        if (slash == std::string::npos) return *roots[i];
        if (Engine::Transform* found = roots[i]->GetTransform().Find(path.substr(slash + 1))) return found->GetGameObject();
        throw std::runtime_error(fmt::format("--object: '{}' has no child '{}' in {}", rootName, path.substr(slash + 1), file));
    }
    throw std::runtime_error(fmt::format("--object: no object '{}' at the top of {}", rootName, file));
}

// A clone is written as its template piece with the clone's name and place.
Json CloneNode(Json node, const Engine::GameObject& clone) {
    node.erase("id");  // an id names one object of a file
    node["name"] = clone.Name();
    const glm::vec3 p = clone.GetTransform().LocalPosition();
    node["position"] = SceneDocument::Vector(p);
    return node;
}

void SpawnThreads(EditSession& session, const std::string& objectPath) {
    const std::string& file = session.Document().File().string();
    Engine::GameObject& object = FindObject(session, objectPath);
    SewingThreadsContainer* station = object.Get<SewingThreadsContainer>();
    if (!station) throw std::runtime_error(fmt::format("--object: '{}' in {} has no SewingThreadsContainer", objectPath, file));
    SewingThread* left = station->Left();
    SewingThread* right = station->Right();
    const std::vector<SewingThread*> pieces = object.GetAllInChildren<SewingThread>();
    const auto templates = SewingThreadsContainer::TemplateCount;
    // From here on clones are told from templates by index alone, so the order must hold. The size
    // is tested before the elements are read.
    if (!left || !right || pieces.size() < templates || pieces[0] != left || pieces[1] != right)
        throw std::runtime_error(fmt::format("{}: station '{}': its first two pieces must be its left and right pieces",
                                             file, objectPath));
    Engine::Transform* holder = left->GetTransform().Parent();
    if (!holder) throw std::runtime_error(fmt::format("{}: station '{}': its left piece needs a parent", file, objectPath));
    // Sibling indexes are used below as positions in the holder's child list, which only works if
    // every clone has that parent.
    for (std::size_t i = templates; i < pieces.size(); ++i) {
        if (pieces[i]->GetTransform().Parent() != holder)
            throw std::runtime_error(fmt::format("{}: station '{}': piece '{}' is not beside the left piece", file, objectPath,
                                                 pieces[i]->GetGameObject().Name()));
    }
    // What the file needs is read before the running scene changes.
    const EditSession::FileNode parent = session.Listed(holder->GetGameObject());
    // Copies, not pointers, because the left piece's node sits in the array that is replaced
    // below.
    const Json leftNode = *session.Locate(left->GetGameObject()).node;
    const Json rightNode = *session.Locate(right->GetGameObject()).node;
    const Json old = parent.node->contains("children") ? (*parent.node)["children"] : Json::array();
    // Equal sizes let index i mean the same child in the file and in the running scene.
    if (!old.is_array() || old.size() != holder->Children().size())
        throw std::runtime_error(fmt::format("{}: {}/children are not the children of '{}' in the running scene", file,
                                             parent.path, holder->GetGameObject().Name()));
    // Marks the file entries that are clones from before. For children left, right, base, clone,
    // clone, entries 3 and 4 are marked and three are kept.
    std::vector<bool> clone(old.size(), false);
    for (std::size_t i = templates; i < pieces.size(); ++i) clone[static_cast<std::size_t>(pieces[i]->GetTransform().SiblingIndex())] = true;

    session.RunOn(*station, [station] { station->SpawnThreads(); });

    // The running scene keeps the other children in order and appends the clones, piece 2 first.
    Json children = Json::array();
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (!clone[i]) children.push_back(old[i]);
    }
    const std::vector<Engine::Transform*>& now = holder->Children();
    const std::size_t kept = children.size();
    for (std::size_t i = kept; i < now.size(); ++i) {
        // Pieces alternate, even ones from the left template. With two templates and three kept
        // children, child 3 is piece 2 and left, child 4 is piece 3 and right.
        const bool even = (templates + i - kept) % 2 == 0;
        children.push_back(CloneNode(even ? leftNode : rightNode, now[i]->GetGameObject()));
    }
    if (children != old) session.Document().Set(*parent.node, "children", children);
    // The right node kept from the file still has its old pose. This follows the new children,
    // which would otherwise put that pose back.
    session.WritePose(right->GetGameObject());
    // Counted afresh, because the earlier list describes the station before the layout.
    session.Note(fmt::format("station '{}' has {} pieces", objectPath, object.GetAllInChildren<SewingThread>().size()));
}

}  // namespace

EditOperation SpawnThreadsEdit() {
    return {"spawn-threads", "Lay out a sewing station's pieces along its foundation (run twice, the same pieces)",
            [](CLI::App& command) -> EditRun {
                auto object = std::make_shared<std::string>();
                command.add_option("--object", *object, "The station, by its path of names from the top (Track/Station)")->required();
                return [object](EditSession& session) { SpawnThreads(session, *object); };
            }};
}

}  // namespace App

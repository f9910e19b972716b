/*
 * Builds the two `skein edit` operations that copy a pose between the main camera and a named
 * camera point. Both go through PointOperation, which adds --point to the sub-command and returns
 * a run that finds the point in the running scene and passes it to the operation's lambda. The
 * lambda lets the game's own component do the move, then has the session write the moved object's
 * pose into the document.
 */
#include "app/CameraEdits.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EditSession.h"
#include "camera/CameraPoint.h"
#include "engine/render/components/Camera.h"

namespace App {

namespace {

using Code::Zelmaron::ZelmaronCamera::CameraPoint;
using Code::Zelmaron::ZelmaronCamera::CameraPointName;

// The names come from the enum itself, so a new enum entry is accepted by --point without a change
// here.
std::vector<std::string> PointNames() {
    std::vector<std::string> names;
    for (const auto& entry : EnumNames(CameraPointName{})) names.emplace_back(entry.name);
    return names;
}

// The point the game uses for a name: the first of that name to announce itself.
CameraPoint& FindPoint(EditSession& session, const std::string& name) {
    // Dereferenced without a test: the name must be one of PointNames, which the IsMember check on
    // --point ensures at parse time.
    const CameraPointName wanted = *Engine::ParseEnum<CameraPointName>(name);
    CameraPoint* found = nullptr;
    for (Engine::GameObject* root : session.Runtime().Roots()) {
        for (CameraPoint* point : root->GetAllInChildren<CameraPoint>()) {
            if (!point->IsCreated() || point->PointName() != wanted) continue;
            // Hierarchy order does not decide between points that share a name: if the second one
            // visited was created before the first, it replaces it.
            if (!found || Engine::Component::CreatedBefore(*point, *found)) found = point;
        }
    }
    if (!found)
        throw std::runtime_error("--point: no camera point named '" + name + "' in " + session.Document().File().string());
    return *found;
}

Engine::GameObject& MainCamera(EditSession& session) {
    Engine::Graphics::Camera* camera = Engine::Graphics::Camera::Main(session.Runtime());
    if (!camera) throw std::runtime_error(session.Document().File().string() + ": the scene has no main camera");
    return camera->GetGameObject();
}

// An operation on one named point, chosen with --point.
EditOperation PointOperation(std::string name, std::string help, void (*run)(EditSession&, CameraPoint&)) {
    return {std::move(name), std::move(help), [run](CLI::App& command) -> EditRun {
                // Empty while the options are being defined and filled by the later parse, so the
                // run shares the string instead of copying its value now.
                auto point = std::make_shared<std::string>();
                command.add_option("--point", *point, "The camera point, by its name")
                    ->required()
                    ->check(CLI::IsMember(PointNames()));
                return [point, run](EditSession& session) { run(session, FindPoint(session, *point)); };
            }};
}

}  // namespace

EditOperation CameraPointEdit() {
    return PointOperation("camera-point", "Place a camera point at the main camera's pose of a frame of the run",
                          [](EditSession& session, CameraPoint& point) {
                              // Called only for its exception: without a main camera the operation
                              // stops before the point is touched.
                              MainCamera(session);
                              point.PointToCameraPosition();
                              session.WritePose(point.GetGameObject());
                          });
}

EditOperation CameraToPointEdit() {
    return PointOperation("camera-to-point", "Place the main camera at a camera point's pose of a frame of the run",
                          [](EditSession& session, CameraPoint& point) {
                              // Looked up before the move, so a missing camera is reported first
                              // and the same object is then written.
                              Engine::GameObject& camera = MainCamera(session);
                              point.CameraToPointPosition();
                              session.WritePose(camera);
                          });
}

}  // namespace App

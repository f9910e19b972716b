/*
 * Turns a few numbers into spiral control points and hands them to the spline, then sizes its
 * mesh.
 */
#include "stack/SpiralDrawer.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/components/SplineComponent.h"
#include "engine/spline/components/SplineMeshComponent.h"

namespace Quib::Stack {

using Engine::Splines::ControlPoint;

void SpiralDrawer::Register(Engine::TypeRegistry& types) {
    // The lower bound on step keeps Draw's loop moving forward, and the cap on spiralLength limits
    // it to 36000 points.
    types.Component<SpiralDrawer>("SpiralDrawer")
        .Field("spiralLength", &SpiralDrawer::spiralLength, Engine::Range{0, 36000})
        .Field("step", &SpiralDrawer::step, Engine::AtLeast{1})
        .Field("startingPointDistanceFromCenter", &SpiralDrawer::startingPointDistanceFromCenter, Engine::Range{-1000, 1000})
        .Field("distanceBetweenTurns", &SpiralDrawer::distanceBetweenTurns, Engine::Range{-1000, 1000})
        .Field("width", &SpiralDrawer::width)
        .Field("thickness", &SpiralDrawer::thickness);
}

void SpiralDrawer::Draw() {
    auto* spline = GetGameObject().Get<Engine::Splines::SplineComponent>();
    auto* mesh = GetGameObject().GetInChildren<Engine::Splines::SplineMeshComponent>(true);
    // Tested before anything is changed, so a refused draw leaves the object as it was.
    if (!spline || !mesh)
        throw std::runtime_error("SpiralDrawer on '" + GetGameObject().Name() + "' needs a Spline on its object and a " +
                                 "SplineMesh in its subtree");
    // glm takes w first: this is the identity rotation.
    GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 middle = GetTransform().Position();
    std::vector<ControlPoint> points;
    // The end is left out: 720 degrees in steps of 90 give 8 points, 0 to 630, and a length of 0
    // gives none.
    for (int degree = 0; degree < spiralLength; degree += step) {
        const float a = static_cast<float>(degree) * 3.1415927f / 180.0f;
        // The angle is in radians: with 1 and 4, a full turn (6.2832) brings r to about 26.13.
        const float r = startingPointDistanceFromCenter + a * distanceBetweenTurns;
        ControlPoint point;
        point.position = glm::vec3(middle.x + std::cos(a) * r, middle.y + r * std::sin(a), middle.z);
        point.normal = glm::vec3(0.0f, 0.0f, -1.0f);
        points.push_back(point);
    }
    spline->SetPointsWorld(points);
    mesh->SetMinScale(0, glm::vec3(thickness, width, 1.0f));
}

}  // namespace Quib::Stack

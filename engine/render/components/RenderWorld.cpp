/*
 * Builds a frame's DrawList from the registered drawables, without asking those whose depth along
 * world z cannot meet the view. Index sorts drawables with a lasting box by z and puts the others
 * in moving_; an indexed renderer that moves joins them until the next Index. Collect reads the
 * sky, indexes after a load, takes the moved transforms, finds the view's z range and then draws.
 * Each drawable stores its own place in the lists, so a list and the slots that point into it must
 * change together.
 */
#include "engine/render/components/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/DataError.h"
#include "engine/io/SceneSettings.h"
#include "engine/log/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"

namespace Engine::Graphics {

namespace {

// The light of a scene without one.
constexpr glm::vec3 kLightDirection{-0.35f, -1.0f, 0.6f};
// Intensity, ambient and shadow here equal the field defaults of Light; change both together to
// keep them alike.
constexpr float kLightIntensity = 0.38f;
constexpr glm::vec3 kAmbient{0.68f, 0.67f, 0.76f};
constexpr float kShadow = 0.7f;
// The horizon fade of a scene that names no fog: the far road melts into the sky.
constexpr float kFogStart = 40.0f;
constexpr float kFogEnd = 120.0f;

bool InSubtree(const Component* owner, const Transform* subtree) {
    return owner && subtree && owner->GetTransform().IsChildOf(*subtree);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

}  // namespace

Frustum::Frustum(const glm::mat4& m) : all_(false) {
    // Rows of the view-projection matrix combined give the six planes (left, right, bottom, top,
    // near, far), each as (normal, distance) with the inside positive.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // row3 + row0 is clip w + x, which is not negative where x >= -w, the left edge. The planes
    // stay unnormalised because Sees needs only the sign.
    planes_[0] = row3 + row0;
    planes_[1] = row3 - row0;
    planes_[2] = row3 + row1;
    planes_[3] = row3 - row1;
    planes_[4] = row3 + row2;
    planes_[5] = row3 - row2;
}

void Frustum::LimitDistance(const glm::vec3& eye, float distance) {
    eye_ = eye;
    reach2_ = distance * distance;
}

bool Frustum::Sees(const glm::vec3& min, const glm::vec3& max) const {
    if (reach2_ >= 0.0f) {
        // An eye inside the box gives zero. With the eye at x 0 and a box over x 30..40 the
        // squared distance is 900, beyond a limit of 20 (400). This test comes before all_, so the
        // limit also works without planes.
        const glm::vec3 d = glm::clamp(eye_, min, max) - eye_;  // to the box's nearest point
        if (glm::dot(d, d) > reach2_) return false;
    }
    if (all_) return true;
    for (const glm::vec4& p : planes_) {
        // The box corner furthest along the plane's normal.
        const glm::vec3 far(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z);
        // When even this corner is behind one plane, the whole box is. A box outside the volume
        // near an edge can still pass all six tests, so the answer errs towards drawing.
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
    }
    return true;
}

RenderWorld::RenderWorld(Runtime& runtime) : System(runtime) {
    loads_ = runtime.SceneLoaded().Add([this](int, const std::string&) { indexed_ = false; });
}

void RenderWorld::Add(IDrawable& drawable, const Component* owner) {
    drawable.owner_ = owner;
    // A drawable already listed only has its owner renewed; kNoSlot fails the size test, so a new
    // one goes on.
    if (drawable.renderSlot_ < drawables_.size() && drawables_[drawable.renderSlot_] == &drawable) return;
    drawable.renderSlot_ = drawables_.size();
    drawables_.push_back(&drawable);
    // Before the first index, Index itself will place it. Later a newcomer joins the moving list,
    // since inserting it into the sorted one would shift the stillSlot_ of those behind it.
    if (indexed_) AddMoving(drawable);
}

void RenderWorld::Remove(IDrawable& drawable) {
    const std::size_t slot = drawable.renderSlot_;
    if (slot >= drawables_.size() || drawables_[slot] != &drawable) return;
    // The last entry fills the gap, so nothing is searched or shifted, but the order changes. If
    // the drawable is itself the last, the next line writes its slot back, so kNoSlot has to be
    // set after that.
    drawables_[slot] = drawables_.back();
    drawables_[slot]->renderSlot_ = slot;
    drawables_.pop_back();
    drawable.renderSlot_ = IDrawable::kNoSlot;
    Unindex(drawable);
    if (const std::size_t moving = drawable.movingSlot_; moving != IDrawable::kNoSlot) {
        moving_[moving] = moving_.back();
        moving_[moving]->movingSlot_ = moving;
        moving_.pop_back();
        drawable.movingSlot_ = IDrawable::kNoSlot;
    }
}

void RenderWorld::Watch(IDrawable& drawable, bool watched) {
    if (drawable.owner_) drawable.owner_->GetTransform().SetWatched(Watcher::Render, watched);
}

void RenderWorld::AddMoving(IDrawable& drawable) {
    if (drawable.movingSlot_ != IDrawable::kNoSlot) return;
    drawable.movingSlot_ = moving_.size();
    moving_.push_back(&drawable);
}

void RenderWorld::Unindex(IDrawable& drawable) {
    if (drawable.stillSlot_ == IDrawable::kNoSlot) return;
    // The entry stays as a hole, because erasing it would put later entries out of step with their
    // stillSlot_ and with reach_. Collect skips holes and the next Index drops them.
    still_[drawable.stillSlot_].drawable = nullptr;
    drawable.stillSlot_ = IDrawable::kNoSlot;
    Watch(drawable, false);
}

// Made at the first collect after a load, when the load's objects stand where it put them; the
// lists have room for every drawable made, so what play switches on or moves allocates nothing.
void RenderWorld::Index() {
    for (const Still& s : still_)
        if (s.drawable) Unindex(*s.drawable);
    still_.clear();
    for (IDrawable* d : moving_) d->movingSlot_ = IDrawable::kNoSlot;
    moving_.clear();
    still_.reserve(made_);
    reach_.reserve(made_);
    moving_.reserve(made_);
    for (IDrawable* d : drawables_) {
        glm::vec3 min, max;
        if (d->owner_ && d->StillBox(min, max)) {
            still_.push_back(Still{d, min.z, max.z});
        } else {
            AddMoving(*d);
        }
    }
    std::sort(still_.begin(), still_.end(), [](const Still& a, const Still& b) { return a.minZ < b.minZ; });
    reach_.clear();
    float reach = -std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < still_.size(); ++i) {
        still_[i].drawable->stillSlot_ = i;
        Watch(*still_[i].drawable, true);
        // reach_[i] is the largest maxZ among entries 0 to i. It never falls, so it can be binary
        // searched where maxZ cannot: boxes 0..50, 10..12 and 20..25 have reaches 50, 50, 50.
        reach = std::max(reach, still_[i].maxZ);
        reach_.push_back(reach);
    }
    GetRuntime().TakeMovedTransforms(Watcher::Render);  // moves before now are in the boxes
    indexed_ = true;
}

// Takes the eight corners of the clip cube back to world space; the lowest and highest z of the
// view volume lie at corners. On false, minZ and maxZ may hold a partial result and must not be
// used.
bool RenderWorld::ViewDepth(const glm::mat4& viewProjection, const glm::vec3& eye, float reach, float& minZ,
                            float& maxZ) {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    minZ = std::numeric_limits<float>::infinity();
    maxZ = -minZ;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 ndc((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f, 1.0f);
        const glm::vec4 p = inverse * ndc;
        // A w near zero puts the corner at infinity; the negated test also catches NaN.
        if (!(std::abs(p.w) > 1e-12f)) return false;
        const float z = p.z / p.w;
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
    if (reach > 0.0f) {
        // An eye at z 100 with reach 120 limits the range to -20..220.
        minZ = std::max(minZ, eye.z - reach);
        maxZ = std::min(maxZ, eye.z + reach);
    }
    return std::isfinite(minZ) && std::isfinite(maxZ);
}

void RenderWorld::AddScreen(IScreenDrawable& drawable) {
    if (std::find(screen_.begin(), screen_.end(), &drawable) == screen_.end()) screen_.push_back(&drawable);
}
void RenderWorld::RemoveScreen(IScreenDrawable& drawable) { RemoveFrom(screen_, &drawable); }
void RenderWorld::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
void RenderWorld::RemoveCamera(Camera& camera) { RemoveFrom(cameras_, &camera); }
void RenderWorld::AddLight(Light& light) {
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}
void RenderWorld::RemoveLight(Light& light) { RemoveFrom(lights_, &light); }

void RenderWorld::Count(IDrawable& drawable) {
    // Makes a repeated Count replace the earlier room instead of adding to it.
    Uncount(drawable);
    ++made_;
    drawable.isCounted_ = true;
    // Kept on the drawable so that Uncount takes off exactly what was added, even if Room() would
    // answer differently by then.
    drawable.counted_ = drawable.Room();
    room_ += drawable.counted_;
}

void RenderWorld::Uncount(IDrawable& drawable) {
    // A second Uncount does nothing; the room's counts are unsigned and would wrap below zero.
    if (!std::exchange(drawable.isCounted_, false)) return;
    --made_;
    room_ -= std::exchange(drawable.counted_, DrawRoom{});
}

void RenderWorld::Release(int generatedId) {
    // Before the first Collect no mesh has gone out in a draw list from here, so there is no id to
    // pass on.
    if (collected_) released_.push_back(generatedId);
}

Camera* RenderWorld::MainCamera() const {
    // Cameras are appended when enabled and std::erase keeps the order of the rest, so the first
    // match is the one enabled earliest.
    for (Camera* c : cameras_) {
        if (c->IsMain()) return c;
    }
    return nullptr;
}

void RenderWorld::ReadSky() {
    const Runtime& runtime = GetRuntime();
    // Settings are read when the active scene's index changes; in between, sky_ and letterbox_
    // hold the result.
    if (skyScene_ == runtime.ActiveSceneIndex()) return;
    skyScene_ = runtime.ActiveSceneIndex();
    sky_ = Render::SkyDesc{};
    sky_.fogStart = kFogStart;
    sky_.fogEnd = kFogEnd;
    const nlohmann::json& settings = runtime.SceneSettings();
    const std::string file = skyScene_ >= 0 && skyScene_ < runtime.SceneCount()
                                 ? runtime.Build().scenes[static_cast<std::size_t>(skyScene_)]
                                 : std::string("scene");
    // The load has read them already: a bad value never reaches here.
    SceneSettings read;
    try {
        if (settings.is_object()) read = SceneSettings::Read(settings, file);
    } catch (const DataError& e) {
        Log::Warningf("{}", e.what());
    }
    sky_.top = read.skyTop ? glm::vec3(*read.skyTop) : sky_.top;
    sky_.bottom = read.skyBottom ? glm::vec3(*read.skyBottom) : sky_.bottom;
    sky_.fogStart = read.fogStart.value_or(sky_.fogStart);
    sky_.fogEnd = read.fogEnd.value_or(sky_.fogEnd);
    // Needs sky_.bottom to be settled first: without a named colour the letterbox takes 22 percent
    // of it, so 0.5 becomes 0.11.
    letterbox_ = read.letterbox ? glm::vec3(*read.letterbox) : sky_.bottom * 0.22f;
}

void RenderWorld::Collect(Render::Viewport viewport, Render::DrawList& out, const DrawFilter& filter) {
    out.Clear();
    collected_ = true;
    // Reserving to what is there already does nothing: the room grows only with what a load made.
    out.meshes.reserve(room_.meshes);
    out.particles.reserve(room_.particles);
    out.labels.reserve(room_.labels);
    out.ui.reserve(room_.ui);
    out.uiText.reserve(room_.uiText);
    out.released.swap(released_);

    ReadSky();
    out.sky = sky_;
    out.letterbox = letterbox_;

    if (!indexed_) Index();
    // An indexed renderer that moved is looked at every frame from now on.
    for (Transform* moved : GetRuntime().TakeMovedTransforms(Watcher::Render)) {
        if (MeshRenderer* renderer = moved->GetGameObject().Get<MeshRenderer>()) {
            IDrawable& d = *renderer;
            // A renderer without a still slot is either in the moving list already or not enabled,
            // so it needs no change.
            if (d.stillSlot_ == IDrawable::kNoSlot) continue;
            Unindex(d);
            AddMoving(d);
        }
    }

    Frustum frustum;
    // Without a main camera or a viewport of some size the range stays endless and the whole index
    // is walked.
    float minZ = -std::numeric_limits<float>::infinity(), maxZ = std::numeric_limits<float>::infinity();
    if (const Camera* camera = MainCamera()) {
        out.hasCamera = true;
        out.camera = Render::CameraDesc{camera->ViewPosition(), camera->GetTransform().Rotation(), camera->FieldOfView(),
                                        camera->NearClip(), camera->FarClip()};
        // Past the fog's end a surface is the fog's colour: the horizon's, which the sky shows there.
        const float reach = sky_.fogEnd > sky_.fogStart ? sky_.fogEnd : 0.0f;
        if (viewport.width > 0 && viewport.height > 0) {
            const glm::mat4 viewProjection = camera->ViewProjection(viewport);
            frustum = Frustum(viewProjection);
            if (!ViewDepth(viewProjection, camera->ViewPosition(), reach, minZ, maxZ)) {
                // ViewDepth may have narrowed both ends before it gave up, so they are opened
                // again.
                minZ = -std::numeric_limits<float>::infinity();
                maxZ = std::numeric_limits<float>::infinity();
            }
        }
        // Reach 0 stands for fog whose end is not past its start; then distance culls nothing.
        if (reach > 0.0f) frustum.LimitDistance(camera->ViewPosition(), reach);
    }

    out.light = Render::LightDesc{};
    // Only the light enabled earliest among those still enabled is used.
    if (const Light* light = lights_.empty() ? nullptr : lights_.front()) {
        out.light.direction = light->GetTransform().Forward();
        out.light.color = light->Color();
        out.light.intensity = light->Intensity();
        out.light.ambient = light->Ambient();
        out.light.shadow = light->Shadow();
        out.light.shadowDistance = light->ShadowDistance();
    } else {
        out.light.direction = kLightDirection;
        out.light.intensity = kLightIntensity;
        out.light.ambient = kAmbient;
        out.light.shadow = kShadow;
    }
    DrawContext context{out, viewport, frustum};
    const auto draw = [&](IDrawable& d) {
        // Only skips what is outside the subtree, and a mode other than All or Only skips what is
        // inside it. A drawable without an owner counts as outside.
        if (filter.keep != DrawFilter::Keep::All &&
            InSubtree(d.owner_, filter.subtree) != (filter.keep == DrawFilter::Keep::Only))
            return;
        d.Draw(context);
    };
    // The indexed ones from the first whose reach meets the view to the last that starts before
    // its end.
    const auto first = std::lower_bound(reach_.begin(), reach_.end(), minZ);
    const auto last = std::upper_bound(still_.begin(), still_.end(), maxZ,
                                       [](float z, const Still& s) { return z < s.minZ; });
    // Tested with < because first can lie past last: a reach shorter than the distance to the near
    // plane turns the range over, such as minZ 20 with maxZ 10.
    for (auto s = still_.begin() + (first - reach_.begin()); s < last; ++s) {
        // A reach speaks for all earlier entries, so one inside the span may still end short of
        // the view. For a view over z 15..30, boxes 0..50, 10..12, 20..25 and 40..45 give a span
        // of the first three, and this test drops 10..12.
        if (s->drawable && s->maxZ >= minZ) draw(*s->drawable);
    }
    for (IDrawable* d : moving_) draw(*d);
    // Screen drawables are not tested against the subtree: a frame kept to one leaves them out,
    // and other modes draw them all.
    if (filter.keep == DrawFilter::Keep::Only) return;
    // Few canvases: an insertion sort by sort order keeps enable order among equals.
    for (std::size_t i = 1; i < screen_.size(); ++i)
        for (std::size_t j = i; j > 0 && screen_[j - 1]->SortOrder() > screen_[j]->SortOrder(); --j)
            std::swap(screen_[j - 1], screen_[j]);
    for (IScreenDrawable* d : screen_) d->Draw(context);
}

}  // namespace Engine::Graphics

/*
 * Loads a state machine from JSON and prepares it for Controller. Parameters are read first, then
 * states, then transitions, because each later section refers to earlier entries by name and
 * stores their index. Problems are reported with the file and the JSON position. Finalize then
 * derives the data used at run time: one path list shared by the clips, the track-to-path mapping
 * of each state, the largest track count and the transition priority.
 */
#include "engine/anim/ControllerAsset.h"

#include <algorithm>

#include "engine/anim/StringToHash.h"
#include "engine/io/ObjectReader.h"

namespace Engine::Anim {

// Returns a position in parameters, or -1. Controller uses the same position for its values, so
// parameters must not be reordered while a controller uses the asset.
int ControllerAsset::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// The hash only finds a candidate. The name is compared as well, because a different, unknown name
// may hash to the same id.
int ControllerAsset::FindParameter(std::string_view name) const {
    const int index = FindParameter(StringToHash(name));
    return index >= 0 && parameters[static_cast<std::size_t>(index)].name == name ? index : -1;
}

int ControllerAsset::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Must run after states, their clips or the transitions change. It rebuilds its results from
// scratch, so running it again is harmless.
void ControllerAsset::Finalize() {
    paths.clear();
    maxTracks_ = 0;
    for (StateDef& state : states) {
        state.trackPaths.clear();
        if (!state.clip) continue;
        for (const Track& track : state.clip->tracks) {
            const std::string& path = state.clip->paths.at(track.path);
            auto found = std::find(paths.begin(), paths.end(), path);
            // Clips that animate the same object share one entry. If one clip uses Arm and Leg and
            // the next Leg and Head, the list becomes Arm, Leg, Head, and the second clip's paths
            // map to 1 and 2.
            if (found == paths.end()) {
                paths.push_back(path);
                found = paths.end() - 1;
            }
            state.trackPaths.push_back(static_cast<std::uint16_t>(found - paths.begin()));
        }
        // Controller reserves its pose buffer to this size, so switching to the state with the
        // most tracks needs no new memory.
        maxTracks_ = std::max(maxTracks_, state.clip->tracks.size());
    }
    // A stable partition keeps the written order inside both groups, and that order decides which
    // transition fires. A to B, any to C, A to D becomes any to C, A to B, A to D.
    std::stable_partition(transitions.begin(), transitions.end(),
                          [](const TransitionDef& t) { return t.from == TransitionDef::kAnyState; });
}

namespace {

constexpr std::size_t kMaxParameters = 1024;
constexpr std::size_t kMaxStates = 1024;
constexpr std::size_t kMaxTransitions = 4096;
constexpr std::size_t kMaxConditions = 64;

// Needs the asset's parameters to be loaded already. It matches the mode to the parameter's kind
// here, so Controller::Holds can read the value without checking the pairing again.
Condition ReadCondition(ObjectReader& in, const ControllerAsset& asset) {
    Condition c;
    const std::string name = in.Require<std::string>("parameter");
    c.parameter = asset.FindParameter(name);
    if (c.parameter < 0) in.Fail("parameter", "unknown parameter \"" + name + "\"");
    const ParameterKind kind = asset.parameters[static_cast<std::size_t>(c.parameter)].kind;
    const bool number = kind == ParameterKind::Float || kind == ParameterKind::Int;
    // Numbers have no natural default comparison, so the mode must be written out, whereas bools
    // and triggers may omit it.
    if (number && !in.Has("mode")) in.Fail("mode", "a float or int condition needs a mode");
    c.mode = in.Get("mode", c.mode);
    const bool flag = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
    if (kind == ParameterKind::Trigger && c.mode != ConditionMode::If) in.Fail("mode", "a trigger only takes \"if\"");
    if (kind == ParameterKind::Bool && !flag) in.Fail("mode", "a bool takes \"if\" or \"ifNot\"");
    if (number && flag) in.Fail("mode", "a number takes \"greater\", \"less\", \"equals\" or \"notEqual\"");
    // The threshold is read in the parameter's own type and, for an int, converted afterwards to
    // the float that Condition stores.
    if (kind == ParameterKind::Float) c.threshold = in.Get("threshold", 0.0f);
    if (kind == ParameterKind::Int) c.threshold = static_cast<float>(in.Get("threshold", 0));
    in.RejectUnknown();
    return c;
}

}  // namespace

ControllerAsset ControllerAsset::FromJson(const nlohmann::json& j, const std::string& file, const ClipLoader& loader) {
    ReadContext ctx;
    ctx.file = file;
    ObjectReader in(j, ctx, JsonPath());
    ControllerAsset asset;

    if (const Json* params = in.List("parameters", kMaxParameters)) {
        for (std::size_t i = 0; i < params->size(); ++i) {
            ObjectReader pr((*params)[i], ctx, in.PathOf("parameters") / i);
            ParameterDef def;
            def.name = pr.Require<std::string>("name");
            if (def.name.empty()) pr.Fail("name", "must not be empty");
            def.id = StringToHash(def.name);
            // Ids must be unique because lookups by id return the first match. Two different names
            // with one hash are refused too, as the second could not be reached.
            const int clash = asset.FindParameter(def.id);
            if (clash >= 0) {
                pr.Fail("name", asset.parameters[static_cast<std::size_t>(clash)].name == def.name
                                    ? "duplicate parameter \"" + def.name + "\""
                                    : "parameter \"" + def.name + "\" has the same hash as \"" +
                                          asset.parameters[static_cast<std::size_t>(clash)].name + "\"");
            }
            def.kind = pr.Require<ParameterKind>("type");
            switch (def.kind) {
                case ParameterKind::Trigger: break;  // triggers always start unset
                case ParameterKind::Bool: def.defaultValue.b = pr.Get("default", false); break;
                case ParameterKind::Float: def.defaultValue.f = pr.Get("default", 0.0f); break;
                case ParameterKind::Int: def.defaultValue.i = pr.Get("default", 0); break;
            }
            pr.RejectUnknown();
            asset.parameters.push_back(std::move(def));
        }
    }

    const Json* states = in.List("states", kMaxStates);
    if (!states || states->empty()) in.Fail("states", "needs at least one state");
    for (std::size_t i = 0; i < states->size(); ++i) {
        ObjectReader sr((*states)[i], ctx, in.PathOf("states") / i);
        StateDef state;
        state.name = sr.Require<std::string>("name");
        // Transitions name their states and FindState returns the first match, so a repeated name
        // would be ambiguous.
        if (asset.FindState(state.name) >= 0) sr.Fail("name", "duplicate state \"" + state.name + "\"");
        if (const Json* clip = sr.Find("clip")) {
            const JsonPath clipPath = sr.PathOf("clip");
            // A clip is either an object written in place or a string that the loader resolves.
            // In-place clips get their position in this file, so their errors point to the right
            // spot.
            if (clip->is_object()) {
                state.clip = std::make_shared<const Clip>(Clip::FromJson(*clip, file, clipPath.ToString()));
            } else {
                const std::string reference = sr.Require<std::string>("clip");
                // A null loader is acceptable as long as no state refers to a clip by name.
                if (!loader) throw DataError(file, clipPath, "clip \"" + reference + "\" cannot be loaded here");
                try {
                    state.clip = loader(reference);
                } catch (const DataError& e) {
                    // The error is wrapped so that it names the controller file and the referring
                    // state, with the loader's own message kept at the end.
                    throw DataError(file, clipPath, std::string("clip: ") + e.what());
                }
                if (!state.clip) throw DataError(file, clipPath, "clip \"" + reference + "\" not found");
            }
        }
        state.speed = sr.Get("speed", 1.0f);
        // Read after the clip, whose own loop flag is the default. The override lives in the
        // state, so a clip shared by several states is not changed.
        state.loop = sr.Get("loop", state.clip ? state.clip->loop : false);
        sr.RejectUnknown();
        asset.states.push_back(std::move(state));
    }

    if (in.Has("defaultState")) {
        const std::string name = in.Require<std::string>("defaultState");
        asset.defaultState = asset.FindState(name);
        if (asset.defaultState < 0) in.Fail("defaultState", "unknown state \"" + name + "\"");
    }

    if (const Json* transitions = in.List("transitions", kMaxTransitions)) {
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            ObjectReader tr((*transitions)[i], ctx, in.PathOf("transitions") / i);
            TransitionDef t;
            const bool any = tr.Get("anyState", false);
            // The two flags are equal when both forms are given or when neither is, and both cases
            // are refused.
            if (any == tr.Has("from")) tr.Fail("from", "give either \"from\" or \"anyState\": true");
            if (!any) {
                const std::string name = tr.Require<std::string>("from");
                t.from = asset.FindState(name);
                if (t.from < 0) tr.Fail("from", "unknown state \"" + name + "\"");
            }
            const std::string to = tr.Require<std::string>("to");
            t.to = asset.FindState(to);
            if (t.to < 0) tr.Fail("to", "unknown state \"" + to + "\"");
            if (const Json* conditions = tr.List("conditions", kMaxConditions)) {
                for (std::size_t c = 0; c < conditions->size(); ++c) {
                    ObjectReader cr((*conditions)[c], ctx, tr.PathOf("conditions") / c);
                    t.conditions.push_back(ReadCondition(cr, asset));
                }
            }
            // Presence is recorded separately because an exitTime of 0 is a valid value and
            // differs from having none.
            if (tr.Has("exitTime")) {
                t.hasExitTime = true;
                t.exitTime = tr.Require<float>("exitTime", AtLeast{0});
            }
            t.duration = tr.Get("duration", 0.0f, AtLeast{0});
            t.canTransitionToSelf = tr.Get("canTransitionToSelf", false);
            // An exit time is enough to allow an empty condition list, since it makes the
            // transition wait.
            if (any && t.conditions.empty() && !t.hasExitTime) {
                tr.Fail("conditions", "an any-state transition without conditions would fire every frame");
            }
            tr.RejectUnknown();
            asset.transitions.push_back(std::move(t));
        }
    }
    in.RejectUnknown();
    asset.Finalize();
    // Finalize narrows path indexes to 16 bits, which would wrap beyond this limit. The count is
    // known only after it has merged the paths, so the check follows it and the asset is rejected
    // before anyone can use it.
    if (asset.paths.size() > 0xFFFF) in.Fail("states", "the clips animate more than 65535 paths");
    return asset;
}

}  // namespace Engine::Anim

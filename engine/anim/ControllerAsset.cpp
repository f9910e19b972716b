#include "engine/anim/ControllerAsset.h"

#include <algorithm>

#include "engine/anim/StringToHash.h"
#include "engine/io/DataError.h"
#include "engine/tween/JsonFields.h"

namespace Engine::Anim {

using namespace JsonFields;

int ControllerAsset::FindParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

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

void ControllerAsset::Finalize() {
    paths.clear();
    maxTracks_ = 0;
    for (StateDef& state : states) {
        state.trackPaths.clear();
        if (!state.clip) continue;
        for (const Track& track : state.clip->tracks) {
            const std::string& path = state.clip->paths.at(track.path);
            auto found = std::find(paths.begin(), paths.end(), path);
            if (found == paths.end()) {
                paths.push_back(path);
                found = paths.end() - 1;
            }
            state.trackPaths.push_back(static_cast<std::uint16_t>(found - paths.begin()));
        }
        maxTracks_ = std::max(maxTracks_, state.clip->tracks.size());
    }
    std::stable_partition(transitions.begin(), transitions.end(),
                          [](const TransitionDef& t) { return t.from == TransitionDef::kAnyState; });
}

namespace {

Condition ReadCondition(ObjectReader& in, const ControllerAsset& asset) {
    Condition c;
    const std::string name = in.RequireString("parameter");
    c.parameter = asset.FindParameter(name);
    if (c.parameter < 0) in.Fail("parameter", "unknown parameter \"" + name + "\"");
    const ParameterKind kind = asset.parameters[static_cast<std::size_t>(c.parameter)].kind;
    if (const Json* mode = in.Find("mode")) {
        c.mode = static_cast<ConditionMode>(ParseName(ToString(*mode, in.File(), in.PathOf("mode")),
                                                      {"if", "ifNot", "greater", "less", "equals", "notEqual"},
                                                      "condition mode", in.File(), in.PathOf("mode")));
    } else if (kind == ParameterKind::Float || kind == ParameterKind::Int) {
        in.Fail("mode", "a float or int condition needs a mode");
    }
    const bool flag = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
    if (kind == ParameterKind::Trigger && c.mode != ConditionMode::If) in.Fail("mode", "a trigger only takes \"if\"");
    if (kind == ParameterKind::Bool && !flag) in.Fail("mode", "a bool takes \"if\" or \"ifNot\"");
    if ((kind == ParameterKind::Float || kind == ParameterKind::Int) && flag) {
        in.Fail("mode", "a number takes \"greater\", \"less\", \"equals\" or \"notEqual\"");
    }
    if (kind == ParameterKind::Float) c.threshold = in.Float("threshold", 0.0f);
    if (kind == ParameterKind::Int) c.threshold = static_cast<float>(in.Int("threshold", 0));
    in.RejectUnknown();
    return c;
}

}  // namespace

ControllerAsset ControllerAsset::FromJson(const nlohmann::json& j, const std::string& file, const ClipLoader& loader) {
    ObjectReader in(j, file, "");
    ControllerAsset asset;

    if (const Json* params = in.Find("parameters")) {
        const std::string base = in.PathOf("parameters");
        ToArray(*params, file, base);
        for (std::size_t i = 0; i < params->size(); ++i) {
            ObjectReader pr((*params)[i], file, Child(base, i));
            ParameterDef def;
            def.name = pr.RequireString("name");
            if (def.name.empty()) pr.Fail("name", "must not be empty");
            def.id = StringToHash(def.name);
            const int clash = asset.FindParameter(def.id);
            if (clash >= 0) {
                pr.Fail("name", asset.parameters[static_cast<std::size_t>(clash)].name == def.name
                                    ? "duplicate parameter \"" + def.name + "\""
                                    : "parameter \"" + def.name + "\" has the same hash as \"" +
                                          asset.parameters[static_cast<std::size_t>(clash)].name + "\"");
            }
            def.kind = static_cast<ParameterKind>(ParseName(pr.RequireString("type"), {"trigger", "bool", "float", "int"},
                                                            "parameter type", file, pr.PathOf("type")));
            switch (def.kind) {
                case ParameterKind::Trigger: break;  // triggers always start unset
                case ParameterKind::Bool: def.defaultValue.b = pr.Bool("default", false); break;
                case ParameterKind::Float: def.defaultValue.f = pr.Float("default", 0.0f); break;
                case ParameterKind::Int: def.defaultValue.i = pr.Int("default", 0); break;
            }
            pr.RejectUnknown();
            asset.parameters.push_back(std::move(def));
        }
    }

    const Json& states = *in.Find("states", true);
    const std::string statesPath = in.PathOf("states");
    ToArray(states, file, statesPath);
    if (states.empty()) in.Fail("states", "needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        ObjectReader sr(states[i], file, Child(statesPath, i));
        StateDef state;
        state.name = sr.RequireString("name");
        if (asset.FindState(state.name) >= 0) sr.Fail("name", "duplicate state \"" + state.name + "\"");
        if (const Json* clip = sr.Find("clip")) {
            const std::string clipPath = sr.PathOf("clip");
            if (clip->is_object()) {
                state.clip = std::make_shared<const Clip>(Clip::FromJson(*clip, file, clipPath));
            } else {
                const std::string reference = ToString(*clip, file, clipPath);
                if (!loader) throw DataError(file, clipPath, "clip \"" + reference + "\" cannot be loaded here");
                state.clip = loader(reference);
                if (!state.clip) throw DataError(file, clipPath, "clip \"" + reference + "\" not found");
            }
        }
        state.speed = sr.Float("speed", 1.0f);
        state.loop = sr.Bool("loop", state.clip ? state.clip->loop : false);
        sr.RejectUnknown();
        asset.states.push_back(std::move(state));
    }

    if (const Json* def = in.Find("defaultState")) {
        const std::string name = ToString(*def, file, in.PathOf("defaultState"));
        asset.defaultState = asset.FindState(name);
        if (asset.defaultState < 0) in.Fail("defaultState", "unknown state \"" + name + "\"");
    }

    if (const Json* transitions = in.Find("transitions")) {
        const std::string base = in.PathOf("transitions");
        ToArray(*transitions, file, base);
        for (std::size_t i = 0; i < transitions->size(); ++i) {
            ObjectReader tr((*transitions)[i], file, Child(base, i));
            TransitionDef t;
            const bool any = tr.Bool("anyState", false);
            const Json* from = tr.Find("from");
            if (any == (from != nullptr)) tr.Fail("from", "give either \"from\" or \"anyState\": true");
            if (from) {
                const std::string name = ToString(*from, file, tr.PathOf("from"));
                t.from = asset.FindState(name);
                if (t.from < 0) tr.Fail("from", "unknown state \"" + name + "\"");
            }
            const std::string to = tr.RequireString("to");
            t.to = asset.FindState(to);
            if (t.to < 0) tr.Fail("to", "unknown state \"" + to + "\"");
            if (const Json* conditions = tr.Find("conditions")) {
                const std::string cpath = tr.PathOf("conditions");
                ToArray(*conditions, file, cpath);
                for (std::size_t c = 0; c < conditions->size(); ++c) {
                    ObjectReader cr((*conditions)[c], file, Child(cpath, c));
                    t.conditions.push_back(ReadCondition(cr, asset));
                }
            }
            if (tr.Has("exitTime")) {
                t.hasExitTime = true;
                t.exitTime = tr.Float("exitTime", 0.0f);
                if (t.exitTime < 0.0f) tr.Fail("exitTime", "must not be negative");
            }
            t.duration = tr.Float("duration", 0.0f);
            if (t.duration < 0.0f) tr.Fail("duration", "must not be negative");
            t.canTransitionToSelf = tr.Bool("canTransitionToSelf", false);
            if (any && t.conditions.empty() && !t.hasExitTime) {
                tr.Fail("conditions", "an any-state transition without conditions would fire every frame");
            }
            tr.RejectUnknown();
            asset.transitions.push_back(std::move(t));
        }
    }
    in.RejectUnknown();
    asset.Finalize();
    return asset;
}

}  // namespace Engine::Anim

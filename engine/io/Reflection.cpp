/*
 * Moves values between JSON objects and the fields a TypeInfo lists. Both ReadFields overloads
 * pass each member through ReadMember, which skips it, reports it as unknown or hands it to
 * ReadField. ReadField runs the field's codec and turns its errors into reports to the context.
 * Only keys present in the JSON are visited, so other fields keep the values the object had.
 */
#include "engine/io/Reflection.h"

#include <algorithm>

namespace Engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

namespace {

// One member of an object to its field; `value()` gives the codec's Json, made only for a field.
template <class Value>
void ReadMember(const TypeInfo& type, void* object, std::string_view key, Value&& value, ReadContext& ctx,
                const JsonPath& path, std::initializer_list<std::string_view> skip) {
    // Tested before the field lookup, so a skipped key is not read even if a field has that name.
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) return;
    if (const FieldInfo* field = type.FindField(key)) {
        TypeInfo::ReadField(*field, object, value(), ctx, path);
    } else {
        ctx.Report(path / key, "unknown field '" + std::string(key) + "' of " + type.name);
    }
}

}  // namespace

void TypeInfo::ReadFields(void* object, const Json& json, ReadContext& ctx, const JsonPath& path,
                          std::initializer_list<std::string_view> skip) const {
    if (!json.is_object()) {
        ctx.Report(path, "expected an object of fields, got " + std::string(json.type_name()));
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        ReadMember(*this, object, it.key(), [&it]() -> const Json& { return it.value(); }, ctx, path, skip);
    }
}

void TypeInfo::ReadFields(void* object, const JsonValue& json, JsonScratch& scratch, ReadContext& ctx,
                          const JsonPath& path, std::initializer_list<std::string_view> skip) const {
    if (!json.IsObject()) {
        ctx.Report(path, "expected an object of fields, got " + std::string(json.TypeName()));
        return;
    }
    for (const JsonMember& m : json.Members()) {
        // The converted value lives in `scratch` until a later conversion, so ReadField must
        // finish with it before the next member.
        ReadMember(*this, object, m.key, [&]() -> const Json& { return scratch.Convert(m.value); }, ctx, path, skip);
    }
}

bool TypeInfo::ReadField(const FieldInfo& field, void* object, const Json& value, ReadContext& ctx,
                         const JsonPath& parent) {
    try {
        // A plain member is decoded in place and then checked against its limit, so an
        // out-of-range value may already be in the object when this reports false. A property's
        // setter runs only after the check.
        field.read(object, value, ctx);
        return true;
    } catch (const FieldError& e) {
        ctx.Report(parent / field.name, e);
    } catch (const DataError& e) {
        // A nested format read by the field's codec.
        ctx.Report(parent / field.name, e.what());
    }
    return false;
}

Json TypeInfo::WriteFields(const void* object, WriteContext& ctx) const {
    // Starting from an object makes a type without fields write {} instead of null.
    Json out = Json::object();
    for (const auto& f : fields) out[f.name] = f.write(object, ctx);
    return out;
}

}  // namespace Engine

#include "engine/io/Reflection.h"

#include <algorithm>

namespace Engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

void TypeInfo::ReadFields(void* object, const Json& json, ReadContext& ctx, const std::string& path,
                          std::initializer_list<std::string_view> skip) const {
    if (!json.is_object()) {
        ctx.Report(path, "expected an object of fields");
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        const FieldInfo* field = FindField(key);
        const std::string fieldPath = path + "/" + key;
        if (!field) {
            ctx.Report(fieldPath, "unknown field '" + key + "' of " + name);
            continue;
        }
        try {
            field->read(object, it.value(), ctx);
        } catch (const FieldError& e) {
            ctx.Report(fieldPath, e.what);
        } catch (const std::exception& e) {
            ctx.Report(fieldPath, e.what());
        }
    }
}

Json TypeInfo::WriteFields(const void* object, WriteContext& ctx) const {
    Json out = Json::object();
    for (const auto& f : fields) out[f.name] = f.write(object, ctx);
    return out;
}

}  // namespace Engine

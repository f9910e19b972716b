#include "engine/io/FieldCodec.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>


namespace Engine {


void FieldCodec<glm::vec4>::Read(const Json& j, glm::vec4& v, ReadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
            try {
                v = glm::vec4(channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f);
                return;
            } catch (const std::exception&) {
            }
        }
        throw FieldError{"expected a colour \"#rrggbb\" or [r, g, b, a], got '" + s + "'"};
    }
    if (j.is_array() && j.size() == 3) {
        detail::ReadFloats<3>(j, &v.x);
        v.w = 1.0f;
        return;
    }
    detail::ReadFloats<4>(j, &v.x);
}

void FieldCodec<glm::quat>::Read(const Json& j, glm::quat& v, ReadContext&) {
    glm::vec3 euler;
    detail::ReadFloats<3>(j, &euler.x);
    v = glm::quat(glm::radians(euler));  // the same Euler convention as animation clips
}

Json FieldCodec<glm::quat>::Write(const glm::quat& q, WriteContext&) {
    const glm::vec3 d = glm::degrees(glm::eulerAngles(q));
    return Json::array({d.x, d.y, d.z});
}

}  // namespace Engine

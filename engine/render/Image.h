#pragma once
// An RGBA8 image, rows from top to bottom, and PNG output.
#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec4.hpp>

namespace Engine::Render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Writes `image` as a PNG. Throws std::runtime_error naming the path when the image is empty or
// inconsistent, or the file cannot be written. The parent folder must exist.
void WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace Engine::Render

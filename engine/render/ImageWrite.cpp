/*
 * Checks that an image's size and byte count agree, then hands its pixels to stb as a four-channel
 * PNG.
 */
#include <stdexcept>
#include <string>

#include <stb/stb_image_write.h>

#include "engine/render/Image.h"

namespace Engine::Render {

void WritePng(const std::filesystem::path& path, const Image& image) {
    const auto fail = [&](const std::string& what) { throw std::runtime_error("PNG " + path.string() + ": " + what); };
    if (image.Empty()) fail("the image is empty");
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    // stb gets only a pointer and dimensions, so a short buffer would be read past its end; a 2 x
    // 2 image needs exactly 16 bytes.
    if (image.rgba.size() != expected) {
        fail("image has " + std::to_string(image.rgba.size()) + " bytes, expected " + std::to_string(expected));
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        fail("cannot write the file");
    }
}

}  // namespace Engine::Render

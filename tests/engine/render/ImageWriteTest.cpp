/*
 * Writes a two-pixel image and checks the file's signature, then checks that unusable images and
 * an unwritable path throw an error naming the path.
 */
#include "engine/render/Image.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace Engine::Render {
namespace {

TEST(RenderImageWrite, WritesPngAndRejectsBadInput) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "skein_png_test";
    std::filesystem::create_directories(dir);
    Image image{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    const std::filesystem::path ok = dir / "ok.png";
    WritePng(ok, image);
    std::ifstream in(ok, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file begins with a non-text byte followed by the letters PNG, so the comparison starts
    // at the second byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    const auto expectError = [](const std::filesystem::path& path, const Image& img) {
        try {
            WritePng(path, img);
            ADD_FAILURE() << "no error for " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    };
    expectError(dir / "empty.png", Image{});
    // A 2x2 image with four bytes per pixel needs 16 bytes, and this one has three.
    expectError(dir / "short.png", Image{2, 2, {1, 2, 3}});
    // The image itself is valid here, so the missing directory must be the cause of the error.
    expectError(dir / "no_such_dir" / "x.png", image);
}

}  // namespace
}  // namespace Engine::Render

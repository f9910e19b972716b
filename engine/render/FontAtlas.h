#pragma once
// A signed-distance-field glyph atlas baked at run time from a TrueType font, and text layout.
//
// Glyphs are baked once at kBakeEm pixels per em with a distance field of kSdfPadding pixels
// around each outline, so text stays crisp at any size and can be outlined in the shader.
// Baked set: printable ASCII, Latin-1 (including × U+00D7 and ÷ U+00F7) and a few symbols
// (− – — … • ★). Other code points draw as '?'.
//
// Layout units: multiples of the text size (1 = one em), x to the right, y down, so a caller
// scales by its size and maps y to its own axis.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine::Render {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GlyphQuad {
    glm::vec2 min;    // top-left corner, layout units
    glm::vec2 max;    // bottom-right corner
    glm::vec2 uvMin;  // atlas coordinates (0..1), top-left
    glm::vec2 uvMax;
};

class FontAtlas {
public:
    static constexpr float kBakeEm = 48.0f;
    static constexpr int kSdfPadding = 8;

    // The bold system face (DejaVu Sans Bold) or, failing that, the regular one.
    static std::optional<std::filesystem::path> FindSystemFont();
    // Loads FindSystemFont(); throws FontError listing where it looked when there is none.
    static FontAtlas LoadSystemFont();

    // Throws FontError naming the path when the file is missing, unreadable or not a font.
    explicit FontAtlas(const std::filesystem::path& fontFile);
    FontAtlas(FontAtlas&&) noexcept;
    FontAtlas& operator=(FontAtlas&&) noexcept;
    ~FontAtlas();

    const std::filesystem::path& Path() const;
    int Width() const;
    int Height() const;
    const std::vector<std::uint8_t>& Pixels() const;  // one byte per texel, rows top to bottom

    bool HasGlyph(char32_t codepoint) const;
    float LineHeight() const;  // layout units between baselines
    float CapHeight() const;   // height of 'H' in layout units
    // Distance-field value change (0..1 scale, 0.5 = outline) per layout unit.
    float SdfPerUnit() const;

    // Width of the widest line of `utf8` (lines split at '\n').
    float Measure(std::string_view utf8) const;

    // Appends one quad per visible glyph. Each line is aligned on x = 0 by `align` (-1: starts
    // there, 0: centred, 1: ends there); the block of lines is centred vertically on y = 0,
    // measured from the first line's cap height to the last line's baseline. Returns the number
    // of quads appended. Allocation-free once `out` has grown to the needed capacity.
    std::size_t Layout(std::string_view utf8, int align, std::vector<GlyphQuad>& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Render

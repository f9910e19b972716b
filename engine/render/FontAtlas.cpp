/*
 * Bakes a fixed set of code points from a TrueType file into a single-channel distance-field
 * atlas, then measures and lays out UTF-8 text against it. The constructor does all the baking: it
 * reads and checks the file, rasterises the glyphs, packs them into shelves, copies the pixels,
 * and finally builds the lookup table and metrics. Layout and measuring then only read that state,
 * decoding each code point, finding its glyph and adding kerning and advances in layout units.
 * Glyphs must stay sorted by code point, because lookups beyond ASCII are binary searches.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "engine/render/BakedCodepoints.h"
#include "engine/render/Utf8.h"

namespace Engine::Render {
namespace {

struct Glyph {
    char32_t codepoint = 0;
    int index = 0;          // glyph index in the font
    glm::vec2 offset{0.0f};  // top-left of the bitmap from the pen on the baseline, layout units
    glm::vec2 size{0.0f};    // bitmap size, layout units
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    float advance = 0.0f;
    bool visible = false;
};

// kBakedCodepoints read: "U+XXXX" or "U+XXXX-YYYY", comma separated.
std::vector<char32_t> BakedCodepoints() {
    // The result keeps the order of the list, and the glyph table inherits it, so the list must
    // stay in ascending order for the binary searches to work.
    std::vector<char32_t> set;
    std::string_view rest = kBakedCodepoints;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // Drops two characters unconditionally, so each item needs its prefix; an empty item
        // between two commas would break the precondition of remove_prefix.
        item.remove_prefix(2);  // "U+"
        const std::size_t dash = item.find('-');
        const auto hex = [](std::string_view digits) { return static_cast<char32_t>(std::stoul(std::string(digits), nullptr, 16)); };
        // Ranges include both ends: "U+0020-007E" gives first 0x20 and last 0x7E, hence 95 code
        // points. An item without a dash yields a single one.
        const char32_t first = hex(item.substr(0, dash));
        const char32_t last = dash == std::string_view::npos ? first : hex(item.substr(dash + 1));
        for (char32_t c = first; c <= last; ++c) set.push_back(c);
    }
    return set;
}

// An empty file is returned as an empty vector and is rejected later by the size check in
// CheckTableDirectory.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontError("font " + path.string() + ": cannot open the file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FontError("font " + path.string() + ": read error");
    return bytes;
}

// Font files store numbers big-endian. The caller must ensure that at + 3 is inside the buffer,
// since nothing is checked here.
std::uint32_t ReadU32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The glyph rasteriser trusts the table directory; check it lies inside the file first so a
// truncated or foreign file is an error rather than an out-of-bounds read.
void CheckTableDirectory(const std::vector<unsigned char>& bytes, const std::filesystem::path& path) {
    const auto fail = [&](const std::string& what) { throw FontError("font " + path.string() + ": " + what); };
    if (bytes.size() < 12) fail("file too short to be a TrueType font");
    const std::uint32_t tag = ReadU32(bytes, 0);
    if (tag != 0x00010000u && tag != 0x74727565u /* 'true' */ && tag != 0x4F54544Fu /* 'OTTO' */) {
        fail("not a TrueType/OpenType font");
    }
    const std::size_t tables = (std::size_t{bytes[4]} << 8) | bytes[5];
    // A 12-byte header is followed by 16 bytes per table, so 10 tables need 172 bytes. This must
    // pass before the loop below reads any entry.
    if (12 + tables * 16 > bytes.size()) fail("table directory runs past the end of the file");
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + i * 16;
        // Held in 64 bits so the sum cannot wrap: 0xFFFFFFF0 + 0x20 would become 0x10 in 32 bits
        // and pass the check.
        const std::uint64_t offset = ReadU32(bytes, entry + 8);
        const std::uint64_t length = ReadU32(bytes, entry + 12);
        if (offset + length > bytes.size()) fail("table " + std::to_string(i) + " runs past the end of the file");
    }
}

}  // namespace

struct FontAtlas::Impl {
    std::filesystem::path path;
    // Must live as long as info, which points into this buffer and still reads it for kerning
    // after the bake.
    std::vector<unsigned char> fontBytes;
    stbtt_fontinfo info{};
    float scale = 0.0f;  // font units -> bake pixels
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<int, 128> ascii{};  // index into glyphs, -1 when not baked
    std::vector<Glyph> glyphs;     // sorted by code point
    // Index of the '?' glyph. It is -1 only during construction, which throws if the glyph is
    // absent, so Find can use it unchecked.
    int fallback = -1;
    float lineHeight = 1.0f;
    float capHeight = 0.7f;

    // ASCII goes through the direct table, the rest through a binary search. Anything not baked,
    // such as a tab, resolves to the '?' glyph, so a valid reference is always returned.
    const Glyph& Find(char32_t cp) const {
        if (cp < 128) {
            const int i = ascii[cp];
            return glyphs[static_cast<std::size_t>(i >= 0 ? i : fallback)];
        }
        const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), cp,
                                         [](const Glyph& g, char32_t c) { return g.codepoint < c; });
        if (it != glyphs.end() && it->codepoint == cp) return *it;
        return glyphs[static_cast<std::size_t>(fallback)];
    }

    // Font units times scale give bake pixels, and dividing by kBakeEm gives layout units. With
    // 2048 units per em, a kern of -100 becomes about -0.049.
    float Kern(const Glyph& a, const Glyph& b) const {
        return static_cast<float>(stbtt_GetGlyphKernAdvance(&info, a.index, b.index)) * scale / kBakeEm;
    }

    // Sums advances and pair kerning exactly as Layout moves its pen; the two must stay in step or
    // centred and right-aligned lines drift. The loop has no increment because DecodeUtf8 moves
    // pos forward.
    float LineWidth(std::string_view line) const {
        float x = 0.0f;
        const Glyph* previous = nullptr;
        for (std::size_t pos = 0; pos < line.size();) {
            const Glyph& g = Find(DecodeUtf8(line, pos));
            if (previous) x += Kern(*previous, g);
            x += g.advance;
            previous = &g;
        }
        return x;
    }
};

std::optional<std::filesystem::path> FontAtlas::FindSystemFont() {
    static const char* const kDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                        "/usr/share/fonts/dejavu", "/usr/share/fonts/dejavu-sans-fonts",
                                        "/usr/local/share/fonts"};
    // The face is the outer loop, so a bold file in the last folder still wins over a regular one
    // in the first.
    for (const char* face : {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"}) {
        for (const char* dir : kDirs) {
            std::error_code ec;
            const std::filesystem::path candidate = std::filesystem::path(dir) / face;
            // The error_code overload reports a missing or inaccessible folder as false instead of
            // throwing, so the search carries on.
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

FontAtlas FontAtlas::LoadSystemFont() {
    const auto path = FindSystemFont();
    if (!path) {
        throw FontError(
            "no font found: looked for DejaVuSans-Bold.ttf and DejaVuSans.ttf in /usr/share/fonts "
            "(install the fonts-dejavu-core package)");
    }
    return FontAtlas(*path);
}

FontAtlas::FontAtlas(const std::filesystem::path& fontFile) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.path = fontFile;
    m.fontBytes = ReadFile(fontFile);
    CheckTableDirectory(m.fontBytes, fontFile);
    if (!stbtt_InitFont(&m.info, m.fontBytes.data(), 0)) {
        throw FontError("font " + fontFile.string() + ": the font tables cannot be read");
    }
    m.scale = stbtt_ScaleForMappingEmToPixels(&m.info, kBakeEm);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&m.info, &ascent, &descent, &gap);
    // Descent is negative below the baseline, hence the subtraction: 1900 - (-500) + 0 over 2048
    // units per em gives a line height of about 1.17.
    m.lineHeight = static_cast<float>(ascent - descent + gap) * m.scale / kBakeEm;

    // Rasterise every glyph's distance field, then shelf-pack them into one atlas.
    struct Bitmap {
        unsigned char* data = nullptr;
        int w = 0, h = 0, x = 0, y = 0;
    };
    const std::vector<char32_t> codepoints = BakedCodepoints();
    std::vector<Bitmap> bitmaps(codepoints.size());
    const float unit = 1.0f / kBakeEm;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const int index = stbtt_FindGlyphIndex(&m.info, static_cast<int>(codepoints[i]));
        // Index 0 means the font lacks the glyph. Space is exempt so that it always keeps an entry
        // and an advance.
        if (index == 0 && codepoints[i] != ' ') continue;  // not in this font
        Glyph g;
        g.codepoint = codepoints[i];
        g.index = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&m.info, index, &advance, &bearing);
        g.advance = static_cast<float>(advance) * m.scale * unit;
        // Indexed by the glyph about to be appended, not by i, so bitmaps and glyphs stay parallel
        // when code points are skipped. The unused tail is trimmed after the loop.
        Bitmap& b = bitmaps[m.glyphs.size()];
        int xoff = 0, yoff = 0;
        // The outline is stored as 128 and the value changes by 128 / 8 = 16 per pixel, so it
        // reaches 0 at the padding's outer edge. A glyph without an outline, such as a space,
        // returns null and stays invisible.
        b.data = stbtt_GetGlyphSDF(&m.info, m.scale, index, kSdfPadding, 128, 128.0f / kSdfPadding, &b.w, &b.h, &xoff,
                                   &yoff);
        if (b.data) {
            g.visible = true;
            g.offset = glm::vec2(xoff, yoff) * unit;
            g.size = glm::vec2(b.w, b.h) * unit;
        }
        m.glyphs.push_back(g);
    }
    bitmaps.resize(m.glyphs.size());

    constexpr int kAtlasWidth = 1024;
    int penX = 1, penY = 1, rowHeight = 0;
    for (Bitmap& b : bitmaps) {
        if (!b.data) continue;
        // Starts a new shelf when the bitmap and its one-texel gap no longer fit. The gaps keep
        // filtered sampling from picking up a neighbouring glyph.
        if (penX + b.w + 1 > kAtlasWidth) {
            penX = 1;
            penY += rowHeight + 1;
            rowHeight = 0;
        }
        b.x = penX;
        b.y = penY;
        penX += b.w + 1;
        rowHeight = std::max(rowHeight, b.h);
    }
    m.width = kAtlasWidth;
    m.height = penY + rowHeight + 1;
    // The height is known only after packing, so pixels are allocated here and copied in a second
    // pass. Zero fill reads as far outside any outline.
    m.pixels.assign(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height), 0);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        Bitmap& b = bitmaps[i];
        if (!b.data) continue;
        for (int row = 0; row < b.h; ++row) {
            std::memcpy(&m.pixels[static_cast<std::size_t>(b.y + row) * static_cast<std::size_t>(m.width) +
                                  static_cast<std::size_t>(b.x)],
                        b.data + static_cast<std::ptrdiff_t>(row) * b.w, static_cast<std::size_t>(b.w));
        }
        stbtt_FreeSDF(b.data, nullptr);
        b.data = nullptr;
        Glyph& g = m.glyphs[i];
        g.uvMin = glm::vec2(static_cast<float>(b.x) / m.width, static_cast<float>(b.y) / m.height);
        g.uvMax = glm::vec2(static_cast<float>(b.x + b.w) / m.width, static_cast<float>(b.y + b.h) / m.height);
    }

    m.ascii.fill(-1);
    for (std::size_t i = 0; i < m.glyphs.size(); ++i) {
        if (m.glyphs[i].codepoint < 128) m.ascii[m.glyphs[i].codepoint] = static_cast<int>(i);
        if (m.glyphs[i].codepoint == '?') m.fallback = static_cast<int>(i);
    }
    // By now every bitmap has been freed, so throwing here leaks none of them.
    if (m.fallback < 0) throw FontError("font " + fontFile.string() + ": has no '?' glyph");
    if (m.ascii['H'] >= 0) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (stbtt_GetGlyphBox(&m.info, m.glyphs[static_cast<std::size_t>(m.ascii['H'])].index, &x0, &y0, &x1, &y1)) {
            // y1 is the top of 'H' above the baseline in font units. If the font has no 'H' or its
            // box is empty, the default of 0.7 remains.
            m.capHeight = static_cast<float>(y1) * m.scale * unit;
        }
    }
}

// A move hands over the Impl pointer, so glyph addresses and the font buffer stay put. The source
// is left with a null impl_ and may only be destroyed or assigned to.
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;
FontAtlas::~FontAtlas() = default;

const std::filesystem::path& FontAtlas::Path() const { return impl_->path; }
int FontAtlas::Width() const { return impl_->width; }
int FontAtlas::Height() const { return impl_->height; }
const std::vector<std::uint8_t>& FontAtlas::Pixels() const { return impl_->pixels; }
float FontAtlas::LineHeight() const { return impl_->lineHeight; }
float FontAtlas::CapHeight() const { return impl_->capHeight; }
// Half the value range spans the padding: 8 / 48 is one sixth of a layout unit, so the result is
// 3.
float FontAtlas::SdfPerUnit() const { return 0.5f / (static_cast<float>(kSdfPadding) / kBakeEm); }

bool FontAtlas::HasGlyph(char32_t codepoint) const {
    const auto& g = impl_->glyphs;
    const auto it = std::lower_bound(g.begin(), g.end(), codepoint,
                                     [](const Glyph& glyph, char32_t c) { return glyph.codepoint < c; });
    return it != g.end() && it->codepoint == codepoint;
}

float FontAtlas::Measure(std::string_view utf8) const {
    float widest = 0.0f;
    std::size_t start = 0;
    // Using <= visits the empty line after a trailing newline and runs once for empty text, which
    // measures 0. For "ab\ncd" start goes 0, 3, 6 and stops.
    while (start <= utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        widest = std::max(widest, impl_->LineWidth(utf8.substr(start, end - start)));
        start = end + 1;
    }
    return widest;
}

std::size_t FontAtlas::Layout(std::string_view utf8, int align, std::vector<GlyphQuad>& out) const {
    const Impl& m = *impl_;
    const std::size_t before = out.size();
    const std::size_t lines = static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n')) + 1;
    // Block from the first cap top (-capHeight) to the last baseline ((lines-1) * lineHeight).
    const float centreY = (static_cast<float>(lines - 1) * m.lineHeight - m.capHeight) * 0.5f;
    // With two lines, a line height of 1.2 and a cap height of 0.7, centreY is 0.25. The baselines
    // fall at -0.25 and 0.95, so the block spans -0.95 to 0.95.
    float baseline = -centreY;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        const std::string_view line = utf8.substr(start, end - start);
        const float width = m.LineWidth(line);
        float x = align < 0 ? 0.0f : (align == 0 ? -0.5f * width : -width);
        const Glyph* previous = nullptr;
        for (std::size_t pos = 0; pos < line.size();) {
            const Glyph& g = m.Find(DecodeUtf8(line, pos));
            if (previous) x += m.Kern(*previous, g);
            // Invisible glyphs add no quad but still advance the pen and take part in kerning.
            if (g.visible) {
                const glm::vec2 topLeft(x + g.offset.x, baseline + g.offset.y);
                out.push_back({topLeft, topLeft + g.size, g.uvMin, g.uvMax});
            }
            x += g.advance;
            previous = &g;
        }
        baseline += m.lineHeight;
        start = end + 1;
    }
    return out.size() - before;
}

}  // namespace Engine::Render

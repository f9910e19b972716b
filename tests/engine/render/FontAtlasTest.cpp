/*
 * Checks glyph coverage, text measuring, alignment and line breaks of the font atlas, and how it
 * reports broken font files. The fixture tests share one atlas, baked once for the suite from an
 * installed system font, and are skipped when there is none. The error test stands outside the
 * fixture and writes its own files, so it needs no installed font.
 */
#include "engine/render/FontAtlas.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace Engine::Render {
namespace {

class RenderFontAtlas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The pointer stays null if no font is found, which is what SetUp tests before each case.
        if (FontAtlas::FindSystemFont()) font_ = new FontAtlas(FontAtlas::LoadSystemFont());
    }
    static void TearDownTestSuite() {
        delete font_;
        // Cleared so that a repeated run of the suite does not start with a dangling pointer.
        font_ = nullptr;
    }
    void SetUp() override {
        if (!font_) GTEST_SKIP() << "no system font installed";
    }
    static FontAtlas* font_;
};
FontAtlas* RenderFontAtlas::font_ = nullptr;

TEST_F(RenderFontAtlas, BakesTheGlyphsGatesNeed) {
    // Another system font fails here instead of skipping; the fixture skips just when no font is
    // found.
    EXPECT_EQ(font_->Path().filename(), "DejaVuSans-Bold.ttf");
    for (char32_t c : {U'x', U'+', U'-', U'0', U'9', U'A', U'z', U'\u00D7', U'\u00F7'}) {
        EXPECT_TRUE(font_->HasGlyph(c)) << static_cast<int>(c);
    }
    // A Chinese character outside the baked set: HasGlyph must report it missing even though
    // layout replaces it with '?'.
    EXPECT_FALSE(font_->HasGlyph(U'\u4E2D'));
    EXPECT_GT(font_->Width(), 0);
    EXPECT_GT(font_->Height(), 0);
    // One element per pixel, so the atlas has a single channel.
    EXPECT_EQ(font_->Pixels().size(), static_cast<std::size_t>(font_->Width() * font_->Height()));
}

TEST_F(RenderFontAtlas, LayoutAlignsAndCentres) {
    std::vector<GlyphQuad> quads;
    const float width = font_->Measure("\xC3\xB7" "2");
    ASSERT_GT(width, 0.5f);
    for (int align : {-1, 0, 1}) {
        quads.clear();
        ASSERT_EQ(font_->Layout("\xC3\xB7" "2", align, quads), 2u);
        // Glyph boxes include the distance-field margin; the ink lies about one margin inside.
        const float margin = static_cast<float>(FontAtlas::kSdfPadding) / FontAtlas::kBakeEm;
        const float left = quads.front().min.x + margin;
        const float right = quads.back().max.x - margin;
        // For a width of 1.2 the left edge is expected at 0 for align -1, at -0.6 for 0 and at
        // -1.2 for 1.
        const float expectedLeft = align < 0 ? 0.0f : (align == 0 ? -width / 2 : -width);
        EXPECT_NEAR(left, expectedLeft, 0.15f) << align;
        EXPECT_NEAR(right, expectedLeft + width, 0.15f) << align;
    }
    // Vertically centred on the capital height: the digit's ink spans about -cap/2 .. +cap/2.
    quads.clear();
    font_->Layout("2", 0, quads);
    const float margin = static_cast<float>(FontAtlas::kSdfPadding) / FontAtlas::kBakeEm;
    EXPECT_NEAR(quads[0].min.y + margin, -font_->CapHeight() / 2, 0.05f);
    EXPECT_NEAR(quads[0].max.y - margin, font_->CapHeight() / 2, 0.05f);
}

TEST_F(RenderFontAtlas, SpacesLinesAndUnknownCharacters) {
    std::vector<GlyphQuad> quads;
    EXPECT_EQ(font_->Layout("a b", -1, quads), 2u);  // spaces advance but draw nothing
    EXPECT_GT(font_->Measure("a b"), font_->Measure("ab"));
    // The vector still had two quads from the call above, so the returned zero is the count for
    // this call alone.
    EXPECT_EQ(font_->Layout("", 0, quads), 0u);
    EXPECT_EQ(font_->Measure(""), 0.0f);

    // Unknown and malformed characters draw as '?'.
    EXPECT_FLOAT_EQ(font_->Measure("\xE4\xB8\xAD"), font_->Measure("?"));
    // The byte 0xFF cannot occur in valid UTF-8; it must give one replacement, neither vanish nor
    // end the text.
    EXPECT_FLOAT_EQ(font_->Measure("\xFF"), font_->Measure("?"));

    // Two lines: centred as a block, second line one line height lower; widest line wins.
    quads.clear();
    font_->Layout("A\nA", 0, quads);
    ASSERT_EQ(quads.size(), 2u);
    // y grows downwards, so the second line has the larger value. Both lines hold the same letter,
    // which makes the difference exactly the line advance.
    EXPECT_NEAR(quads[1].min.y - quads[0].min.y, font_->LineHeight(), 1e-4f);
    // In a block centred on zero, the top of the first line and the bottom of the last nearly
    // cancel out.
    EXPECT_NEAR(quads[0].min.y + quads[1].max.y, 0.0f, font_->LineHeight());
    EXPECT_FLOAT_EQ(font_->Measure("AA\nA"), font_->Measure("AA"));
}

TEST(RenderFontAtlasErrors, BadFilesAreErrorsNamingThePath) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "skein_font_test";
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };
    // A header claiming 500 tables in a 20-byte file, and a table pointing past the end.
    std::string lying("\x00\x01\x00\x00\x01\xF4", 6);
    // The bytes 01 F4 are the big-endian table count. With 16 bytes per table record, 500 tables
    // would need 8000 bytes of directory alone.
    lying.resize(20, '\0');
    // The explicit length keeps the embedded zeros; built from a plain C string, the result would
    // be empty.
    std::string pastEnd("\x00\x01\x00\x00\x00\x01", 6);
    pastEnd.resize(12, '\0');
    // One table record: the tag, a zero checksum, offset 0x10 = 16 and length 0x00010000 = 65536,
    // in a file of 12 + 16 = 28 bytes.
    pastEnd += std::string("cmap\0\0\0\0\0\0\0\x10\x00\x01\x00\x00", 16);
    const std::filesystem::path files[] = {dir / "missing.ttf", write("empty.ttf", ""),
                                           write("text.ttf", "this is not a font file at all"),
                                           write("lying.ttf", lying), write("past_end.ttf", pastEnd)};
    for (const auto& file : files) {
        try {
            FontAtlas atlas(file);
            ADD_FAILURE() << "no error for " << file;
        } catch (const FontError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Engine::Render

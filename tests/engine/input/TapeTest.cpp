/*
 * Checks how tape text becomes a Tape: which entries are accepted, how they are ordered and what
 * an error says. Parse takes the text and a name that appears in its messages, while Load reads a
 * file and uses its path as that name. Errors arrive as std::runtime_error, beginning with the
 * name and, for a bad entry, the line number.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/input/Tape.h"

namespace Engine::Input {
namespace {

using Kind = InputEvent::Kind;
using Trigger = TapeEvent::Trigger;

TEST(TapeTest, ParsesEveryKindOfEntry) {
    // The layout is uneven on purpose: comments, a blank line, a CRLF ending, leading spaces, a
    // tab and a last line without a newline must all parse.
    const Tape tape = Tape::Parse(
        "# a winning run\n"
        "\n"
        "size 540 960            # the window\n"
        "seed 4294967295\n"
        "f12 down 270 480\r\n"
        "  f14\tmove 300.5 -4\n"
        "t1.5 up 300 480\n"
        "f30 key 114\n"
        "f30 key R\n"
        "f40 focus lost\n"
        "f41 focus gained\n"
        "f31 dt 0.0171\n"
        "f2 dt 0",
        "win.tape");
    ASSERT_TRUE(tape.size.has_value());
    EXPECT_EQ(*tape.size, glm::ivec2(540, 960));
    // 4294967295 is the largest 32-bit unsigned value; one more is refused in the error cases
    // below.
    EXPECT_EQ(tape.seed, 4294967295u);
    EXPECT_EQ(Tape::Parse(tape.ToText(), "again.tape"), tape);
    EXPECT_FALSE(Tape::Parse("f1 key r", "old.tape").seed.has_value()) << "tapes without a seed still load";
    // Events stay in file order, so the timed one remains between frames 14 and 30. A key may be a
    // number or a letter, and 'R' is stored as 'r', which is 114, so the two key entries come out
    // equal and both are kept.
    const std::vector<TapeEvent> expected = {
        {Trigger::Frame, 12, 0, {Kind::PointerDown, {270, 480}, 0}},
        {Trigger::Frame, 14, 0, {Kind::PointerMove, {300.5f, -4}, 0}},
        {Trigger::Time, 0, 1.5, {Kind::PointerUp, {300, 480}, 0}},
        {Trigger::Frame, 30, 0, {Kind::KeyDown, {}, 114}},
        {Trigger::Frame, 30, 0, {Kind::KeyDown, {}, 'r'}},
        {Trigger::Frame, 40, 0, {Kind::FocusLost, {}, 0}},
        {Trigger::Frame, 41, 0, {Kind::FocusGained, {}, 0}},
    };
    EXPECT_EQ(tape.events, expected);
    // Frame times are kept apart from the events and sorted by frame: f31 is written before f2 but
    // comes second.
    EXPECT_EQ(tape.frameTimes, (std::vector<FrameTime>{{2, 0.0}, {31, 0.0171}}));
}

TEST(TapeTest, ErrorsNameTheFileTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"# 1\n# 2\n# 3\n# 4\n# 5\n# 6\nf7 jump 1 2\n", "tapes/win.tape:7: unknown command 'jump'"},
        {"jump 1 2", "tapes/win.tape:1: unknown command 'jump'"},
        {"f12", "tapes/win.tape:1: missing command after 'f12'"},
        {"f-1 down 1 2", "tapes/win.tape:1: bad frame 'f-1'"},
        {"f1.5 down 1 2", "tapes/win.tape:1: bad frame 'f1.5'"},
        {"f99999999999 down 1 2", "tapes/win.tape:1: bad frame 'f99999999999'"},
        {"t-2 down 1 2", "tapes/win.tape:1: bad time 't-2'"},
        {"tinf down 1 2", "tapes/win.tape:1: unknown command 'tinf'"},
        {"f1 down 1", "tapes/win.tape:1: 'down' needs x and y"},
        {"f1 move 1 2 3", "tapes/win.tape:1: unexpected '3' after 'move'"},
        {"f1 up x 2", "tapes/win.tape:1: bad x 'x'"},
        {"f1 up 1 nan", "tapes/win.tape:1: bad y 'nan'"},
        {"f1 key", "tapes/win.tape:1: 'key' needs a key"},
        {"f1 key 0", "tapes/win.tape:1: bad key '0'"},
        {"f1 key ab", "tapes/win.tape:1: bad key 'ab'"},
        {"f1 focus", "tapes/win.tape:1: 'focus' needs 'lost' or 'gained'"},
        {"f1 focus away", "tapes/win.tape:1: bad focus 'away'"},
        {"t1 dt 0.1", "tapes/win.tape:1: 'dt' needs a frame"},
        {"f1 dt -0.1", "tapes/win.tape:1: bad frame time '-0.1'"},
        {"f1 dt 1e300", "tapes/win.tape:1: bad frame time '1e300'"},
        {"f1 dt 0.1\nf1 dt 0.2", "tapes/win.tape:2: frame time of frame 1 given twice"},
        {"size 540", "tapes/win.tape:1: 'size' needs a width and a height"},
        {"size 0 960", "tapes/win.tape:1: bad width '0'"},
        {"size 540 960\nsize 1 1", "tapes/win.tape:2: size given twice (first on line 1)"},
        {"seed", "tapes/win.tape:1: 'seed' needs a number"},
        {"seed -1", "tapes/win.tape:1: bad seed '-1'"},
        {"seed 4294967296", "tapes/win.tape:1: bad seed '4294967296'"},
        {"seed 1 2", "tapes/win.tape:1: unexpected '2' after 'seed'"},
        {"seed 1\nseed 1", "tapes/win.tape:2: seed given twice (first on line 1)"},
    };
    for (const Case& c : cases) {
        try {
            Tape::Parse(c.text, "tapes/win.tape");
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const std::runtime_error& error) {
            // rfind with position 0 matches only at the start, so this is a prefix test and the
            // message may go on after the expected part.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u)
                << "text: " << c.text << "\n got: " << error.what() << "\nwant: " << c.message;
        }
    }
}

TEST(TapeTest, LoadReadsAFileAndNamesItInErrors) {
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("skein-tape-{}", ::getpid());
    std::filesystem::create_directories(dir);
    const auto file = dir / "bad.tape";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file. The same form further down truncates the file, which removes the bad line.
    std::ofstream(file) << "f1 down 1 2\nf2 hop\n";
    try {
        Tape::Load(file);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), file.string() + ":2: unknown command 'hop'");
    }
    std::ofstream(file) << "f1 down 1 2\n";
    EXPECT_EQ(Tape::Load(file).events.size(), 1u);
    EXPECT_THROW(
        {
            try {
                Tape::Load(dir / "missing.tape");
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find("missing.tape"), std::string::npos);
                // Rethrown so that EXPECT_THROW sees the exception too; the inner catch is there
                // only to look at the message.
                throw;
            }
        },
        std::runtime_error);
    try {
        // On Linux a folder can be opened like a file and fails only when read, so without a check
        // of its own it could pass for an empty tape.
        Tape::Load(dir);
        ADD_FAILURE() << "a folder read as a tape";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), dir.string() + ": cannot read the tape: it is a folder");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Engine::Input

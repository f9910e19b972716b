/*
 * Sends lines through the process-wide log and checks what its sinks and the console receive.
 * Since the sink list and console setting outlive a single test, the fixture resets them before
 * and after each one. Lines are read back from a CaptureSink, which listens from construction to
 * destruction, or from an ActionSink, which has to be added and removed by hand. Several tests
 * change the list or log again from inside a write, the cases where a plain loop over the sinks
 * would go wrong.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/CaptureSink.h"
#include "engine/log/Log.h"

namespace Engine::Log {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetForTests();
        // Has to follow the reset, which switches the console back on.
        SetConsole(false);
    }
    void TearDown() override { ResetForTests(); }
};

// Records what it gets and runs an action on each line, to change the sink list from inside.
class ActionSink : public Sink {
public:
    std::vector<std::string> lines;
    std::function<void()> onWrite;
    void Write(Level, std::string_view line) override {
        lines.emplace_back(line);
        if (onWrite) onWrite();
    }
};

TEST_F(LogTest, LinesReachEverySinkInOrderAsSingleLines) {
    CaptureSink first;
    std::vector<std::string> order;
    ActionSink second;
    // The capture registered itself on construction, ahead of AddSink below, so it should already
    // hold the line when this action runs.
    second.onWrite = [&] { order.push_back(first.Lines().empty() ? "second before first" : "after first"); };

    AddSink(&second);
    Info("one\ntwo\r\nthree");
    Warning("careful");
    Error("broken");
    RemoveSink(&second);

    ASSERT_EQ(first.Lines().size(), 3u);
    // Each line-break character turns into one space, so "\r\n" leaves two spaces between "two"
    // and "three".
    EXPECT_EQ(first.Lines()[0].text, "one two  three");
    EXPECT_EQ(first.Lines()[0].level, Level::Info);
    EXPECT_EQ(first.Lines()[1].level, Level::Warning);
    EXPECT_EQ(first.Lines()[2].level, Level::Error);
    EXPECT_EQ(second.lines, (std::vector<std::string>{"one two  three", "careful", "broken"}));
    EXPECT_EQ(order.front(), "after first");

    EXPECT_TRUE(first.Contains("two  thr"));
    EXPECT_FALSE(first.Contains("four"));
    EXPECT_EQ(first.Count(Level::Warning), 1u);
    first.Clear();
    EXPECT_TRUE(first.Lines().empty());
}

TEST_F(LogTest, LevelNamesAndFormattingHelpers) {
    EXPECT_EQ(LevelName(Level::Info), "info");
    EXPECT_EQ(LevelName(Level::Warning), "warning");
    EXPECT_EQ(LevelName(Level::Error), "error");

    CaptureSink capture;
    Infof("level {} of {}", 3, "ten");
    Warningf("ratio {:.2f}", 0.125);
    Errorf("no arguments");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].text, "level 3 of ten");
    // 0.125 is exact in binary and lies halfway between 0.12 and 0.13; the tie goes to the even
    // digit.
    EXPECT_EQ(capture.Lines()[1].text, "ratio 0.12");
    EXPECT_EQ(capture.Lines()[1].level, Level::Warning);
    EXPECT_EQ(capture.Lines()[2].level, Level::Error);
}

TEST_F(LogTest, RegistrationIsOncePerSinkAndEndsWithTheCapture) {
    ActionSink sink;
    AddSink(&sink);
    AddSink(&sink);
    Info("a");
    RemoveSink(&sink);
    // Removing a sink that is no longer listed must be harmless.
    RemoveSink(&sink);
    Info("b");
    EXPECT_EQ(sink.lines, std::vector<std::string>{"a"});

    {
        CaptureSink scoped;
        Info("c");
        EXPECT_EQ(scoped.Lines().size(), 1u);
    }
    Info("d");  // the destroyed capture must not be written to (AddressSanitizer would report it)

    ResetForTests();
    SetConsole(false);
    AddSink(&sink);
    // The reset alone has to drop the sink: "e" must not reach it, so its lines stay at "a".
    ResetForTests();
    SetConsole(false);
    Info("e");
    EXPECT_EQ(sink.lines, std::vector<std::string>{"a"});
}

TEST_F(LogTest, SinksMayChangeTheSinkListWhileALineIsWritten) {
    ActionSink removesItself, removedByFirst, addedDuringLine, last;
    auto capture = std::make_unique<CaptureSink>();
    removesItself.onWrite = [&] {
        RemoveSink(&removesItself);
        // This sink comes later in the list and has not had the current line yet, so it must miss
        // even "first".
        RemoveSink(&removedByFirst);
        // A sink added during a line starts with the next one, so it gets "second" but not
        // "first".
        AddSink(&addedDuringLine);
        capture.reset();  // destroying a capture from inside removes it safely
    };
    AddSink(&removesItself);
    AddSink(&removedByFirst);
    AddSink(&last);

    Info("first");
    Info("second");

    EXPECT_EQ(removesItself.lines, std::vector<std::string>{"first"});
    EXPECT_TRUE(removedByFirst.lines.empty());
    EXPECT_EQ(addedDuringLine.lines, std::vector<std::string>{"second"});
    EXPECT_EQ(last.lines, (std::vector<std::string>{"first", "second"}));
    // The sinks are locals and die before TearDown runs, so they leave the list here rather than
    // wait for the reset.
    RemoveSink(&addedDuringLine);
    RemoveSink(&last);
}

TEST_F(LogTest, ASinkThatLogsDoesNotRecurseWithoutEnd) {
    ActionSink echo;
    // Logs from inside a write, so an unguarded log would call this sink again for its own
    // warning, and so on.
    echo.onWrite = [] { Warning("echo"); };
    AddSink(&echo);
    CaptureSink capture;
    Info("start");
    RemoveSink(&echo);
    EXPECT_EQ(echo.lines.front(), "start");
    // A loose bound: the test asks that the echo ends, not at which depth.
    EXPECT_LT(echo.lines.size(), 10u);
    EXPECT_GE(capture.Count(Level::Warning), 1u);
}

TEST_F(LogTest, ConsoleShowsLinesFromItsMinimumLevel) {
    SetConsole(true, Level::Warning);
    ::testing::internal::CaptureStderr();
    Info("quiet");
    Warning("loud");
    std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("quiet"), std::string::npos);
    EXPECT_NE(out.find("[warning] loud\n"), std::string::npos) << out;

    SetConsole(false);
    ::testing::internal::CaptureStderr();
    Error("hidden");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    ResetForTests();  // console back on from Info
    ::testing::internal::CaptureStderr();
    Info("back");
    out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("[info] back\n"), std::string::npos) << out;
}

}  // namespace
}  // namespace Engine::Log

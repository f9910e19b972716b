#include "engine/log/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace Engine::Log {
namespace {

// Lines written from inside sinks nest; deeper than this they reach the console only, so a sink
// that logs about every line it gets cannot recurse without end.
constexpr int kMaxSinkDepth = 4;

struct State {
    std::recursive_mutex mutex;
    std::vector<Sink*> sinks;  // null slots are sinks removed during a dispatch
    int depth = 0;             // nesting of dispatches on the thread holding the mutex
    bool consoleEnabled = true;
    Level consoleMinimum = Level::Info;
    // The level's name is coloured on a terminal that shows colours.
    const bool colour = [] {
        const char* term = std::getenv("TERM");
        return isatty(fileno(stderr)) != 0 && term && *term && std::strcmp(term, "dumb") != 0;
    }();

    void Compact() {
        if (depth == 0) sinks.erase(std::remove(sinks.begin(), sinks.end(), nullptr), sinks.end());
    }
};

// Never destroyed, so that objects logging from their destructors at exit stay safe.
State& GetState() {
    static State* state = new State();
    return *state;
}

const char* Colour(Level level) {
    switch (level) {
        case Level::Info: return "\033[32m";
        case Level::Warning: return "\033[33m\033[1m";
        case Level::Error: return "\033[31m\033[1m";
    }
    return "";
}

}  // namespace

std::string_view LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "error";
}

void Write(Level level, std::string_view text) {
    fmt::basic_memory_buffer<char, 1024> buffer;  // short lines stay on the stack
    buffer.append(text.data(), text.data() + text.size());
    std::replace(buffer.begin(), buffer.end(), '\n', ' ');
    std::replace(buffer.begin(), buffer.end(), '\r', ' ');
    const std::string_view line(buffer.data(), buffer.size());

    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (state.consoleEnabled && level >= state.consoleMinimum) {
        // "[level] line", one write.
        fmt::basic_memory_buffer<char, 1100> out;
        if (state.colour) {
            fmt::format_to(std::back_inserter(out), "[{}{}\033[m] {}\n", Colour(level), LevelName(level), line);
        } else {
            fmt::format_to(std::back_inserter(out), "[{}] {}\n", LevelName(level), line);
        }
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
    if (state.depth >= kMaxSinkDepth) return;

    struct DepthGuard {  // keeps the state right if a sink throws
        State& state;
        explicit DepthGuard(State& s) : state(s) { ++state.depth; }
        ~DepthGuard() {
            --state.depth;
            state.Compact();
        }
    } guard(state);
    // By index and up to the count at the start: sinks may be added or removed meanwhile.
    const std::size_t count = state.sinks.size();
    for (std::size_t i = 0; i < count && i < state.sinks.size(); ++i) {
        if (Sink* sink = state.sinks[i]) sink->Write(level, line);
    }
}

void Info(std::string_view text) { Write(Level::Info, text); }
void Warning(std::string_view text) { Write(Level::Warning, text); }
void Error(std::string_view text) { Write(Level::Error, text); }

void AddSink(Sink* sink) {
    if (sink == nullptr) return;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    if (std::find(state.sinks.begin(), state.sinks.end(), sink) == state.sinks.end()) state.sinks.push_back(sink);
}

void RemoveSink(Sink* sink) {
    if (sink == nullptr) return;
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::replace(state.sinks.begin(), state.sinks.end(), sink, static_cast<Sink*>(nullptr));
    state.Compact();
}

void SetConsole(bool enabled, Level minimum) {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
    state.consoleMinimum = minimum;
}

void ResetForTests() {
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    std::fill(state.sinks.begin(), state.sinks.end(), nullptr);
    state.Compact();
    state.consoleEnabled = true;
    state.consoleMinimum = Level::Info;
}

}  // namespace Engine::Log

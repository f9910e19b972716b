#pragma once
// Process-wide levelled logging. Every line is a single line of text; it goes to the console
// (stderr, on by default) and, synchronously and in registration order, to every added sink.
#include <string_view>
#include <utility>

#include <iterator>

#include <fmt/format.h>

namespace Engine::Log {

enum class Level { Info, Warning, Error };

// "info", "warning", "error".
std::string_view LevelName(Level level);

class Sink {
public:
    virtual ~Sink() = default;
    virtual void Write(Level level, std::string_view line) = 0;
};

// Line breaks ('\n', '\r') in the text become spaces. Safe to call from a sink: the nested line
// reaches the sinks too (up to a small nesting depth, beyond which it goes to the console only).
void Write(Level level, std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// Formatting helpers with "{}" placeholders, checked at compile time: Infof("level {} of {}", a, b).
// A line of up to 1 KB is formatted on the stack: logging it allocates nothing of its own.
template <class... A>
void Writef(Level level, fmt::format_string<A...> pattern, A&&... args) {
    fmt::basic_memory_buffer<char, 1024> line;
    fmt::format_to(std::back_inserter(line), pattern, std::forward<A>(args)...);
    Write(level, std::string_view(line.data(), line.size()));
}
template <class... A>
void Infof(fmt::format_string<A...> pattern, A&&... args) {
    Writef(Level::Info, pattern, std::forward<A>(args)...);
}
template <class... A>
void Warningf(fmt::format_string<A...> pattern, A&&... args) {
    Writef(Level::Warning, pattern, std::forward<A>(args)...);
}
template <class... A>
void Errorf(fmt::format_string<A...> pattern, A&&... args) {
    Writef(Level::Error, pattern, std::forward<A>(args)...);
}

// A sink may add or remove sinks (itself included) while it is being written to. A sink removed
// during a line does not receive the rest of it; a sink added during a line starts with the next.
// Once RemoveSink returns, the sink is never called again (adding twice registers it once).
void AddSink(Sink* sink);
void RemoveSink(Sink* sink);

// Console output on stderr for lines at or above `minimum`. Sinks always get every line.
void SetConsole(bool enabled, Level minimum = Level::Info);

// Removes every sink and puts the console back to its default (on, from Info).
void ResetForTests();

}  // namespace Engine::Log

/*
 * Copies log lines into a list that can be searched or counted afterwards; the log holds a bare
 * pointer to the object from construction to destruction.
 */
#include "engine/log/CaptureSink.h"

#include <algorithm>

namespace Engine::Log {

CaptureSink::CaptureSink() { AddSink(this); }

CaptureSink::~CaptureSink() { RemoveSink(this); }

// The view is backed by the logger's temporary buffer, so the text is copied.
void CaptureSink::Write(Level level, std::string_view line) { lines_.push_back({level, std::string(line)}); }

bool CaptureSink::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const Line& line) { return line.text.find(text) != std::string::npos; });
}

std::size_t CaptureSink::Count(Level level) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [level](const Line& line) { return line.level == level; }));
}

}  // namespace Engine::Log

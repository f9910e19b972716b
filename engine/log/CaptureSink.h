#pragma once
// A sink that keeps every line it receives; registers itself while it lives. Made for tests and
// for tools that report the log after a run.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace Engine::Log {

class CaptureSink : public Sink {
public:
    struct Line {
        Level level;
        std::string text;
    };

    CaptureSink();
    ~CaptureSink() override;
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;

    void Write(Level level, std::string_view line) override;

    const std::vector<Line>& Lines() const { return lines_; }
    // True when some line contains `text`.
    bool Contains(std::string_view text) const;
    std::size_t Count(Level level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace Engine::Log

/*
 * Turns three sources into one stream of JSON lines: the message bus through an observer, the log
 * through a sink, and scene loads through a subscription. Each builds a small object and passes it
 * to Emit, which stamps the frame and time and writes it.
 */
#include "engine/host/TraceWriter.h"

#include <stdexcept>

#include "engine/core/Runtime.h"

namespace Engine {

TraceWriter::TraceWriter(Runtime& runtime, const std::string& path) : runtime_(runtime), out_(path) {
    // Checked before anything is registered, so a failed open leaves no pointer to this object
    // behind.
    if (!out_) throw std::runtime_error("cannot write the trace file " + path);
    runtime_.Bus().SetPublishObserver(this);
    Log::AddSink(this);
    sceneLoads_ = runtime_.SceneLoaded().Add([this](int index, std::string name) {
        Emit({{"kind", "scene"}, {"index", index}, {"name", std::move(name)}});
    });
}

// The bus and the log hold plain pointers to this object, so both must let go before it dies; the
// runtime must still be alive here.
TraceWriter::~TraceWriter() {
    runtime_.Bus().SetPublishObserver(nullptr);
    Log::RemoveSink(this);
}

void TraceWriter::Emit(nlohmann::json line) {
    line["frame"] = runtime_.GetTime().FrameCount();
    line["time"] = runtime_.GetTime().SinceStart();
    // Compact output keeps each record on one line, and invalid UTF-8 in a text is replaced
    // instead of making dump throw.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void TraceWriter::OnPublish(std::string_view typeName, const void* message, DescribeFn describe) {
    nlohmann::json fields = nlohmann::json::object();
    if (describe) describe(message, fields);
    Emit({{"kind", "message"}, {"type", std::string(typeName)}, {"fields", std::move(fields)}});
}

void TraceWriter::Write(Log::Level level, std::string_view line) {
    Emit({{"kind", "log"}, {"level", std::string(Log::LevelName(level))}, {"text", std::string(line)}});
}

}  // namespace Engine

#pragma once
// Writes what happened during a run as JSON lines: every bus message published (type name and
// fields), every log line with its level and every scene load, each with its frame and time.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/Subscription.h"

namespace Engine {

class Runtime;

class TraceWriter final : public Rx::PublishObserver, public Log::Sink {
public:
    TraceWriter(Runtime& runtime, const std::string& path);  // throws std::runtime_error naming the path
    ~TraceWriter() override;

    void OnPublish(std::string_view typeName, const void* message, DescribeFn describe) override;
    void Write(Log::Level level, std::string_view line) override;

private:
    void Emit(nlohmann::json line);

    Runtime& runtime_;
    std::ofstream out_;
    Rx::Subscription sceneLoads_;
};

}  // namespace Engine

#pragma once
// The level service hands itself out: on its first frame, and to whoever asks with
// GetLevelServiceMessage (answered inside the publish call).
#include <string_view>

#include "kit/bus/Describe.h"
#include "kit/bus/IMessage.h"

namespace Zelmaron::Service::Runtime {
class LevelService;
}

namespace Zelmaron::Service::Message {

class LevelServiceMessage : public IMessage {
public:
    static constexpr std::string_view TypeName = "LevelServiceMessage";
    explicit LevelServiceMessage(Runtime::LevelService* levelService) : levelService_(levelService) {}
    Runtime::LevelService* LevelService() const { return levelService_; }
    template <class J>
    void Describe(J& j) const { j["LevelService"] = Bus::DescribeRef(levelService_); }

private:
    Runtime::LevelService* levelService_;
};

}  // namespace Zelmaron::Service::Message

#pragma once
// A finish gate announces itself on its first frame; the hero's finish-gate detector keeps it.
#include <string_view>

#include "kit/bus/Describe.h"
#include "kit/bus/IMessage.h"

namespace Quib::Interactive {
class SimpleFinishGate;
}

namespace Quib::Interactive::FinishGates {

class FinishGatesDataMessage : public Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "FinishGatesDataMessage";
    explicit FinishGatesDataMessage(Quib::Interactive::SimpleFinishGate* data) : data_(data) {}
    Quib::Interactive::SimpleFinishGate* Data() const { return data_; }
    template <class J>
    void Describe(J& j) const { j["Data"] = Zelmaron::Bus::DescribeRef(data_); }

private:
    Quib::Interactive::SimpleFinishGate* data_;
};

}  // namespace Quib::Interactive::FinishGates

/*
 * Gives the bus two messages about a building: a contact change with its damage interval, and a
 * destruction notice without data. Deriving from IMessage lets MessageExtension::Publish accept
 * them. Values are set at construction, then read through getters or written out by Describe.
 */
#pragma once
// The destructible building kit's messages.
#include <string_view>

#include "kit/bus/IMessage.h"

namespace Zelmaron::DestructibleBuilding::Runtime::Messages {

class DestructableBuildingCollisionMessage : public IMessage {
public:
    static constexpr std::string_view TypeName = "DestructableBuildingCollisionMessage";
    DestructableBuildingCollisionMessage(bool isCollisionEnter, double damageInterval)
        : isCollisionEnter_(isCollisionEnter), damageInterval_(damageInterval) {}
    bool IsCollisionEnter() const { return isCollisionEnter_; }
    double DamageInterval() const { return damageInterval_; }
    // J stays a template parameter, so this header depends on no writer type; anything indexable
    // by a key that takes a bool and a double will do.
    template <class J>
    void Describe(J& j) const {
        j["IsCollisionEnter"] = isCollisionEnter_;
        j["DamageInterval"] = damageInterval_;
    }

private:
    bool isCollisionEnter_;
    double damageInterval_;
};

struct BuildingDestroyedMessage : IMessage {
    static constexpr std::string_view TypeName = "BuildingDestroyedMessage";
    template <class J>
    void Describe(J&) const {}
};

}  // namespace Zelmaron::DestructibleBuilding::Runtime::Messages

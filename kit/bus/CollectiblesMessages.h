/*
 * Carries contacts with work stations, collected threads and coin amounts as small value messages.
 * Each type pairs its data with a TypeName and a Describe template, which writes the fields into
 * whatever JSON-like object the caller supplies. The constructors store their arguments unchecked,
 * so range rules are up to the sender and the receiver.
 */
#pragma once
#include <string_view>

#include "kit/collision/CollisionPhase.h"
#include "kit/bus/Describe.h"
#include "kit/bus/IMessage.h"
#include "kit/bus/StripeType.h"

namespace Quib::Collectibles::Message {

// A work station reports the hero's entry into or exit from its trigger.
class StripeCollisionMessage : public Zelmaron::IMessage {
public:
    static constexpr std::string_view TypeName = "StripeCollisionMessage";
    StripeCollisionMessage(int id, Zelmaron::Collision::CollisionPhase collisionPhase, StripeType stripeType)
        : id_(id), collisionPhase_(collisionPhase), stripeType_(stripeType) {}
    int ID() const { return id_; }
    Zelmaron::Collision::CollisionPhase CollisionPhase() const { return collisionPhase_; }
    // The accessor hides the enum of the same name inside the class, hence the Message:: in front
    // of the type.
    Message::StripeType StripeType() const { return stripeType_; }
    template <class J>
    void Describe(J& j) const {
        j["ID"] = id_;
        j["CollisionPhase"] = Zelmaron::Bus::DescribeEnum(collisionPhase_);
        // Enums are written by name, so the value 2 appears as "ForSewing".
        j["StripeType"] = Zelmaron::Bus::DescribeEnum(stripeType_);
    }

private:
    int id_;
    Zelmaron::Collision::CollisionPhase collisionPhase_;
    Message::StripeType stripeType_;
};

// A loose thread was taken; Value threads were offered to the stack.
struct ThreadCollectedMessage : Zelmaron::IMessage {
    static constexpr std::string_view TypeName = "ThreadCollectedMessage";
    explicit ThreadCollectedMessage(int value) : Value(value) {}
    int Value;
    template <class J>
    void Describe(J& j) const { j["Value"] = Value; }
};

// It has the same shape as ThreadCollectedMessage but is a separate type, so Receive tells coins
// from threads.
struct AddCoinsMessage : Zelmaron::IMessage {
    static constexpr std::string_view TypeName = "AddCoinsMessage";
    explicit AddCoinsMessage(int value) : Value(value) {}
    int Value;
    template <class J>
    void Describe(J& j) const { j["Value"] = Value; }
};

}  // namespace Quib::Collectibles::Message

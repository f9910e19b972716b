#pragma once
// What a type's content rule finds in an object whose fields were read, each finding about one
// field: of the object itself, or of another object the same load built (`owner`: a component of
// it, such as its Transform). A load refuses what `Refuse` names; `skein check` lists that and
// what `Problem` names, and warns of what `Warn` names.
#include <string>
#include <vector>

namespace Engine {

struct RuleFinding {
    enum class Severity {
        Refuse,   // the game cannot run it: loads and `skein check` refuse it
        Problem,  // the game copes at run time, but a level must not hold it: `skein check` refuses it
        Warning,  // the game allows it, yet it is probably a mistake: `skein check` warns
    };
    Severity severity;
    std::string field;     // the field's key; "" for the object as a whole
    std::string what;
    const void* owner;     // null: the object the rule ran on
};

class RuleReport {
public:
    void Refuse(std::string field, std::string what, const void* owner = nullptr) {
        Add(RuleFinding::Severity::Refuse, std::move(field), std::move(what), owner);
    }
    void Problem(std::string field, std::string what, const void* owner = nullptr) {
        Add(RuleFinding::Severity::Problem, std::move(field), std::move(what), owner);
    }
    void Warn(std::string field, std::string what, const void* owner = nullptr) {
        Add(RuleFinding::Severity::Warning, std::move(field), std::move(what), owner);
    }

    const std::vector<RuleFinding>& Findings() const { return findings_; }
    void Clear() { findings_.clear(); }

private:
    void Add(RuleFinding::Severity severity, std::string field, std::string what, const void* owner) {
        findings_.push_back(RuleFinding{severity, std::move(field), std::move(what), owner});
    }

    std::vector<RuleFinding> findings_;
};

}  // namespace Engine

/*
 * Runs a small state machine over raw events: source_ says which device holds the pointer, finger_
 * which finger, and last_ keeps the latest pointer position in window pixels, which key and focus
 * events carry too. Events that don't fit the present state return early, so a press is pushed
 * only while nothing is held or straight after a release.
 */
#include "engine/window/EventTranslator.h"

namespace Engine {

glm::vec2 EventTranslator::FingerToWindow(glm::vec2 normalised) const {
    // In a 540 x 960 window, (0.5, 0.25) becomes (270, 240).
    return normalised * glm::vec2(windowSize_);
}

EventTranslator::OtherFinger* EventTranslator::FindOther(std::int64_t id) {
    for (OtherFinger& f : others_) {
        // Slots keep their old id after a finger lifts, so an id counts only while `down` is set.
        if (f.down && f.id == id) return &f;
    }
    return nullptr;
}

void EventTranslator::Translate(const RawEvent& raw, std::vector<WindowEvent>& out) {
    using K = WindowEvent::Kind;
    switch (raw.type) {
        case RawEvent::Type::MouseDown:
            if (raw.synthesizedFromTouch || raw.button != 0 || source_ != Source::None) return;
            source_ = Source::Mouse;
            last_ = raw.position;
            out.push_back({K::PointerDown, last_, 0});
            return;
        case RawEvent::Type::MouseUp:
            if (raw.synthesizedFromTouch || raw.button != 0 || source_ != Source::Mouse) return;
            source_ = Source::None;
            last_ = raw.position;
            out.push_back({K::PointerUp, last_, 0});
            return;
        case RawEvent::Type::MouseMove:
            // Moves with no button held pass too; only a held finger silences the mouse.
            if (raw.synthesizedFromTouch || source_ == Source::Finger) return;
            last_ = raw.position;
            out.push_back({K::PointerMove, last_, 0});
            return;
        case RawEvent::Type::FingerDown:
            // FindOther keeps a repeated press from taking a second slot. With every slot in use,
            // the new finger is not followed.
            if (source_ == Source::Finger && raw.finger != finger_ && !FindOther(raw.finger)) {
                for (OtherFinger& f : others_) {
                    if (f.down) continue;
                    f = {raw.finger, FingerToWindow(raw.position), true};
                    break;
                }
            }
            if (source_ != Source::None) return;
            source_ = Source::Finger;
            finger_ = raw.finger;
            last_ = FingerToWindow(raw.position);
            out.push_back({K::PointerDown, last_, 0});
            return;
        case RawEvent::Type::FingerMove:
            if (OtherFinger* other = FindOther(raw.finger)) other->position = FingerToWindow(raw.position);
            if (source_ != Source::Finger || raw.finger != finger_) return;
            last_ = FingerToWindow(raw.position);
            out.push_back({K::PointerMove, last_, 0});
            return;
        case RawEvent::Type::FingerUp:
            if (OtherFinger* other = FindOther(raw.finger)) other->down = false;
            if (source_ != Source::Finger || raw.finger != finger_) return;
            source_ = Source::None;
            last_ = FingerToWindow(raw.position);
            out.push_back({K::PointerUp, last_, 0});
            // Takes the first occupied slot in table order, and frees it because finger_ tracks
            // that finger from here on.
            for (OtherFinger& f : others_) {
                if (!f.down) continue;
                f.down = false;
                source_ = Source::Finger;
                finger_ = f.id;
                last_ = f.position;
                out.push_back({K::PointerDown, last_, 0});
                break;
            }
            return;
        case RawEvent::Type::KeyDown:
            if (raw.repeat) return;
            if (raw.key == kKeyF11 || (raw.alt && (raw.key == kKeyReturn || raw.key == kKeyKeypadEnter))) {
                toggle_ = true;
                return;
            }
            out.push_back({K::KeyDown, last_, raw.key});
            return;
        case RawEvent::Type::FocusLost:
            // Forgotten before the release below, so no other finger takes over once focus is
            // gone.
            for (OtherFinger& f : others_) f.down = false;
            if (source_ != Source::None) {
                source_ = Source::None;
                out.push_back({K::PointerUp, last_, 0});
            }
            if (focused_) out.push_back({K::FocusLost, last_, 0});
            focused_ = false;
            return;
        case RawEvent::Type::FocusGained:
            if (!focused_) out.push_back({K::FocusGained, last_, 0});
            focused_ = true;
            return;
        case RawEvent::Type::Quit:
            quit_ = true;
            return;
    }
}

}  // namespace Engine

/*
 * Keeps three things in step: the sound system's mute state, the stored choice and the two icons.
 * At creation the stored value flows to the sound system and the icons; a click goes through
 * SetMuted, which updates all three. The sound system holds the current state, so the toggle keeps
 * no copy of its own.
 */
#include "flow/screens/MuteToggle.h"

#include <string>

#include "engine/audio/components/SoundSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/components/Button.h"

namespace Quib::HUD {

using Engine::Audio::SoundSystem;

void MuteToggle::Register(Engine::TypeRegistry& types) {
    types.Component<MuteToggle>("MuteToggle")
        .Field("button", &MuteToggle::button)
        .Field("onIcon", &MuteToggle::onIcon)
        .Field("offIcon", &MuteToggle::offIcon);
}

void MuteToggle::OnCreate() {
    bool muted = false;
    // Without a store, or with no value under the key yet, muted stays false and nothing is
    // written.
    if (Engine::Store::KeyValueStore* store = GetRuntime().StoreService(); store && store->HasKey(KeyMuted)) {
        const std::optional<int> stored = store->GetInt(KeyMuted);
        // An empty optional equals neither 0 nor 1, so a value that cannot be read as an int also
        // lands in the else branch.
        if (stored == 0 || stored == 1) {
            muted = *stored == 1;
        } else {
            // The text only serves the log: a stored 5 is reported as 5, a stored word in quotes,
            // and a value that yields neither as an integer out of range.
            const std::optional<std::string> text = store->GetString(KeyMuted);
            Engine::Log::Warningf("mute toggle: stored \"{}\" is {}, not 0 or 1; sound stays on", KeyMuted,
                                  stored ? std::to_string(*stored) : text ? "'" + *text + "'" : "an integer beyond the int range");
            store->SetInt(KeyMuted, 0);
        }
    }
    GetRuntime().GetSystem<SoundSystem>().SetMuted(muted);
    Show(muted);
    for (const auto* icon : {&onIcon, &offIcon})
        if (Engine::GameObject* o = icon->Get()) GetRuntime().Prepare(*o);
    if (Engine::Ui::Button* b = button.Get()) Disposables().Add(b->AddListener([this] { SetMuted(!Muted()); }));
}

bool MuteToggle::Muted() const { return GetRuntime().GetSystem<SoundSystem>().Muted(); }

void MuteToggle::SetMuted(bool muted) {
    GetRuntime().GetSystem<SoundSystem>().SetMuted(muted);
    if (Engine::Store::KeyValueStore* store = GetRuntime().StoreService()) store->SetInt(KeyMuted, muted ? 1 : 0);
    Show(muted);
}

void MuteToggle::Show(bool muted) {
    if (Engine::GameObject* o = onIcon.Get()) o->SetActive(!muted);
    if (Engine::GameObject* o = offIcon.Get()) o->SetActive(muted);
}

}  // namespace Quib::HUD

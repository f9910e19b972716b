#pragma once
// The sounds of a game, by name: an asset file listing sound files under the assets folder,
//   { "type": "SoundBank", "clips": { "tap": "sounds/tap.ogg", "music": "sounds/music.ogg" } }
// Ogg Vorbis (told by its "OggS" start) or WAV. Loading reads and checks every file (a missing or
// bad one is a DataError naming the bank, the clip's JSON path and the sound file), so a bank in
// memory is ready for any back end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/SoundInfo.h"
#include "engine/io/Asset.h"

namespace Engine {
class AssetDatabase;
}

namespace Engine::Audio {

struct SoundClip {
    enum class Encoding { Wav, Vorbis };
    std::string name;
    std::string file;   // relative to the assets folder
    std::string bytes;  // the whole file, as read
    Encoding encoding = Encoding::Wav;
    SoundInfo info;
};

class SoundBank final : public Asset {
public:
    static std::shared_ptr<SoundBank> FromJson(const nlohmann::json& json, const std::string& file, AssetDatabase& assets);

    // In the file's order of names (sorted).
    const std::vector<SoundClip>& Clips() const { return clips_; }
    // Null when the bank has no clip of that name.
    const SoundClip* Find(std::string_view name) const;

private:
    std::vector<SoundClip> clips_;
};

}  // namespace Engine::Audio

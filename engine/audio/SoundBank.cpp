/*
 * Builds a sound bank from its JSON and looks clips up by name. FromJson checks the keys first,
 * then reads each sound file whole and parses its header, keeping bytes and format together in the
 * clip. The first problem throws, so a caller never receives a partly filled bank.
 */
#include "engine/audio/SoundBank.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/Vorbis.h"
#include "engine/audio/Wav.h"
#include "engine/io/AssetDatabase.h"
#include "engine/io/DataError.h"

namespace Engine::Audio {

std::shared_ptr<SoundBank> SoundBank::FromJson(const nlohmann::json& json, const std::string& file, AssetDatabase& assets) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "type" && it.key() != "name" && it.key() != "clips") {
            throw DataError(file, "/" + it.key(), "unknown key of a sound bank");
        }
    }
    const auto clips = json.find("clips");
    if (clips == json.end() || !clips->is_object() || clips->empty()) {
        throw DataError(file, "/clips", "expected an object of sound files by clip name");
    }
    auto bank = std::make_shared<SoundBank>();
    bank->clips_.reserve(clips->size());
    for (auto it = clips->begin(); it != clips->end(); ++it) {
        const std::string at = "/clips/" + it.key();
        if (!it.value().is_string()) throw DataError(file, at, "expected the path of a sound file");
        SoundClip clip{it.key(), it.value().get<std::string>(), {}, SoundClip::Encoding::Wav, {}};
        try {
            clip.bytes = assets.ReadFile(clip.file);
            // The content decides the format, not the file extension. An empty file is not Ogg
            // either, so it goes to ReadWavInfo, which refuses it as too short.
            if (IsOgg(clip.bytes)) {
                clip.encoding = SoundClip::Encoding::Vorbis;
                clip.info = ReadVorbisInfo(clip.bytes);
            } else {
                clip.info = ReadWavInfo(clip.bytes);
            }
        } catch (const std::exception& e) {
            // A DataError of the sound file already starts with its name.
            const bool named = dynamic_cast<const DataError*>(&e) != nullptr;
            // Other errors get the sound file's name put in front, as in "sounds/tap.ogg: no data
            // chunk".
            throw DataError(file, at, named ? std::string(e.what()) : clip.file + ": " + e.what());
        }
        bank->clips_.push_back(std::move(clip));
    }
    return bank;
}

// Linear search for an exact match; the pointer refers into clips_, so it is good only while the
// bank lives.
const SoundClip* SoundBank::Find(std::string_view name) const {
    for (const SoundClip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace Engine::Audio

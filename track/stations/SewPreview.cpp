/*
 * Starts a station's sewing run from OnStart and turns a missing station or an empty one into a
 * log entry.
 */
#include "track/stations/SewPreview.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "track/stations/SewingThreadsContainer.h"

namespace Quib::Interactive {

void SewPreview::Register(Engine::TypeRegistry& types) {
    types.Component<SewPreview>("SewPreview").Field("station", &SewPreview::station);
}

void SewPreview::OnStart() {
    SewingThreadsContainer* s = station.Get();
    if (!s) {
        Engine::Log::Errorf("SewPreview on '{}': no station", GetGameObject().Name());
        return;
    }
    try {
        // Sew throws std::out_of_range while the station's piece list, filled in its OnCreate, is
        // empty.
        s->Sew();
    } catch (const std::out_of_range& e) {
        Engine::Log::Error(e.what());
    }
}

}  // namespace Quib::Interactive

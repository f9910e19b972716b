#pragma once

namespace Zelmaron {
// Marker of the messages of the catalogue that are published through MessageExtension::Publish.
struct IMessage {};
}  // namespace Zelmaron

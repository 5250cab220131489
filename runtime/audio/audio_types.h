#pragma once

namespace rt {
// Registers the audio components with the type registry.
void register_audio_types();
}  // namespace rt

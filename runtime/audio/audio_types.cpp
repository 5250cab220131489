/*
 * Adds AudioSource to the type registry under that same name.
 */
#include "runtime/audio/audio_types.h"

#include "runtime/audio/audio_source.h"

namespace rt {

void register_audio_types() {
  TypeRegistry::get().add<AudioSource>("AudioSource");
}

}  // namespace rt

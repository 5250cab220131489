/*
 * Picks an impact clip by what the hole's parent is made of, plays it at the start and switches
 * itself off once the sound is over. An empty kind means silence; a missing parent or Surface
 * means snow.
 */
#include "projectiles/impact_sound.h"

#include "runtime/audio/audio_source.h"
#include "runtime/core/object.h"
#include "targets/receivers.h"

namespace game {

std::string ImpactSound::surface_kind() const {
  const rt::Object* struck = object().parent();
  if (!struck) return "snow";
  // Checked before Surface, so an animal stays silent even if it carries a Surface too.
  if (struck->get_component_in_parent<Health>() || struck->get_component_in_parent<HeadShot>())
    return "";
  const Surface* surface = struck->get_component_in_parent<Surface>();
  return surface ? surface->kind : "snow";
}

void ImpactSound::on_start() {
  auto* source = object().get_component<rt::AudioSource>();
  if (!source) return;
  const std::string kind = surface_kind();
  if (kind.empty()) return;
  // A kind that is neither "wood" nor "rock", say "metal", ends up with the snow clip.
  const rt::AssetRef<rt::AudioClip>& clip = kind == "wood" ? wood : kind == "rock" ? rock : snow;
  if (!clip) return;
  source->clip = clip;
  source->play();
}

void ImpactSound::on_frame() {
  auto* source = object().get_component<rt::AudioSource>();
  if (source && source->is_playing()) return;
  if (source) source->set_enabled(false);
  set_enabled(false);
}

}  // namespace game

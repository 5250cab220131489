#include "runtime/render/gl/texture_cache.h"

namespace rt::gl {

TextureCache* TextureCache::live_ = nullptr;

TextureCache::TextureCache() {
  live_ = this;
  set_image_release_hook(&TextureCache::on_image_released);
  const uint8_t white[4] = {255, 255, 255, 255};
  // A single white texel stands in for a missing image, leaving the surface's own colour
  // unchanged. At 1 by 1 it needs no further mip levels, so it works with both samplers.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // Sampler objects override a texture's own filter and wrap settings, so one texture can serve 3D
  // and 2D draws alike.
  glGenSamplers(1, &sampler_3d_);
  glSamplerParameteri(sampler_3d_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(sampler_3d_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_3d_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(sampler_3d_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glGenSamplers(1, &sampler_2d_);
  glSamplerParameteri(sampler_2d_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_2d_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_2d_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_2d_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

TextureCache::~TextureCache() {
  for (auto& [id, e] : entries_)
    glDeleteTextures(1, &e.texture);
  glDeleteTextures(1, &white_);
  glDeleteSamplers(1, &sampler_3d_);
  glDeleteSamplers(1, &sampler_2d_);
  // A cache created later has taken over the hook, and must keep it.
  if (live_ == this) {
    live_ = nullptr;
    set_image_release_hook(nullptr);
  }
}

void TextureCache::on_image_released(uint64_t id) {
  // Ids that were never uploaded have nothing to free and are not queued.
  if (live_ && live_->entries_.count(id)) live_->released_.push_back(id);
}

namespace {

// True when every pixel is white, so only the alpha channel says anything (font atlases).
bool is_white_with_alpha(const std::vector<uint8_t>& rgba) {
  // The bitwise and is 255 only if all three channels are: 255, 255 and 254 give 254.
  for (size_t i = 0; i < rgba.size(); i += 4)
    if ((rgba[i] & rgba[i + 1] & rgba[i + 2]) != 255) return false;
  return true;
}

// White with the image's alpha, as luminance and alpha: two bytes a pixel that every GL ES 3.0
// and WebGL 2 samples as (1, 1, 1, alpha) without texture swizzles, which WebGL 2 lacks.
void upload_white_alpha(const Image& image) {
  const std::vector<uint8_t>& rgba = image.pixels();
  std::vector<uint8_t> la(rgba.size() / 2);
  for (size_t i = 0; i < la.size() / 2; ++i) {
    la[2 * i] = 255;
    la[2 * i + 1] = rgba[4 * i + 3];
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, image.width(), image.height(), 0,
               GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, la.data());
}

void upload_rgba(const Image& image) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, image.pixels().data());
}

}  // namespace

GLuint TextureCache::upload(const Image& image, GLuint texture) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // White images with alpha (font atlases) take half the memory as luminance and alpha.
  if (is_white_with_alpha(image.pixels())) {
    upload_white_alpha(image);
  } else {
    upload_rgba(image);
  }
  return texture;
}

TextureCache::Entry& TextureCache::entry(const Image& image) {
  auto [it, added] = entries_.try_emplace(image.id());
  Entry& e = it->second;
  if (added || e.version != image.version()) {
    e.texture = upload(image, e.texture);
    e.version = image.version();
    e.mipmapped = false;
    // The texture is what is drawn from now on; an image that can be read again (a content file,
    // a font atlas) frees its CPU copy. Mipmaps are made from the texture, not from it.
    image.release_pixels();
  }
  return e;
}

GLuint TextureCache::get(const Image* image) {
  if (!image || image->empty()) return white_;
  return entry(*image).texture;
}

void TextureCache::bind(const Image* image, bool for_2d) {
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, for_2d ? sampler_2d_ : sampler_3d_);
  if (!image || image->empty()) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return;
  }
  Entry& e = entry(*image);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  // Only 3D surfaces sample mipmaps; the 2D layer's images (font atlases, sprites) never get
  // them, which spares a third of their texture memory.
  if (!for_2d && !e.mipmapped) {
    // Works on the texture bound just above. The 3D sampler reads mip levels, and without a full
    // set the texture would count as incomplete and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    e.mipmapped = true;
  }
}

void TextureCache::collect() {
  for (uint64_t id : released_) {
    const auto it = entries_.find(id);
    // An id queued twice is already gone the second time.
    if (it == entries_.end()) continue;
    glDeleteTextures(1, &it->second.texture);
    entries_.erase(it);
  }
  released_.clear();
}

}  // namespace rt::gl

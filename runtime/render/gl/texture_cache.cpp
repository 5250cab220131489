#include "runtime/render/gl/texture_cache.h"

namespace rt::gl {

TextureCache* TextureCache::live_ = nullptr;

TextureCache::TextureCache() {
  live_ = this;
  set_image_release_hook(&TextureCache::on_image_released);
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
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
  if (live_ == this) {
    live_ = nullptr;
    set_image_release_hook(nullptr);
  }
}

void TextureCache::on_image_released(uint64_t id) {
  if (live_ && live_->entries_.count(id)) live_->released_.push_back(id);
}

GLuint TextureCache::upload(const Image& image, GLuint texture) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, image.pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  return texture;
}

GLuint TextureCache::get(const Image* image) {
  if (!image || image->empty()) return white_;
  auto [it, added] = entries_.try_emplace(image->id());
  Entry& e = it->second;
  if (added || e.version != image->version()) {
    e.texture = upload(*image, e.texture);
    e.version = image->version();
  }
  return e.texture;
}

void TextureCache::bind(const Image* image, bool for_2d) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, get(image));
  glBindSampler(0, for_2d ? sampler_2d_ : sampler_3d_);
}

void TextureCache::collect() {
  for (uint64_t id : released_) {
    const auto it = entries_.find(id);
    if (it == entries_.end()) continue;
    glDeleteTextures(1, &it->second.texture);
    entries_.erase(it);
  }
  released_.clear();
}

}  // namespace rt::gl

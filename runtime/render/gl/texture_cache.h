#pragma once
// GL textures of the Images drawn, made the first time each is drawn and refreshed when its
// version changes; freed when the Image is destroyed. Mipmaps are made the first time an image
// is drawn on a 3D surface. Once uploaded, an Image that can be read again frees its pixels.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/render/gl/gl.h"
#include "runtime/render/image.h"

namespace rt::gl {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of `image`, or a white pixel for null (so untextured draws need no branch).
  GLuint get(const Image* image);
  // Binds `image`'s texture to unit 0 with the sampler for 3D surfaces (repeat, mipmaps) or for
  // the 2D layer (clamped, no mipmaps).
  void bind(const Image* image, bool for_2d);
  // Frees textures of Images destroyed since the last call.
  void collect();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    GLuint texture = 0;
    uint32_t version = 0;
    bool mipmapped = false;  // the texture has its mipmap levels (made when first drawn in 3D)
  };
  static void on_image_released(uint64_t id);
  GLuint upload(const Image& image, GLuint texture);
  // The entry of `image`, uploaded when new or changed.
  Entry& entry(const Image& image);

  std::unordered_map<uint64_t, Entry> entries_;
  std::vector<uint64_t> released_;
  GLuint white_ = 0;
  GLuint sampler_3d_ = 0;
  GLuint sampler_2d_ = 0;
  static TextureCache* live_;
};

}  // namespace rt::gl

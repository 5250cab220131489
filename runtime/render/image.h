#pragma once
// A picture in memory: RGBA8 pixels, row 0 at the top. Sprites, font atlases, textures and
// screenshots are Images; they need no GL, so the UI works headless. The renderer makes the GL
// texture itself, the first time it draws one. An image that can be read again from where it
// came from (its file, the font it was baked from) lets the renderer free its CPU copy once the
// texture is made; anything that asks for its pixels later (a second renderer, a test) gets
// them read back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/math/math.h"

namespace rt {

class Image {
 public:
  Image();
  // A width x height image filled with `fill`.
  Image(int width, int height, Color fill = Color(0, 0, 0, 0));
  // A copy is a new image (its own id), with the same pixels.
  Image(const Image& other);
  Image& operator=(const Image& other);
  ~Image();

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // width * height * 4 bytes, row after row from the top (read back first if they were freed).
  const std::vector<uint8_t>& pixels() const;
  // Writable pixels; call mark_changed() afterwards so a drawn copy is refreshed. The image no
  // longer matches where it came from, so it keeps its CPU copy from now on.
  std::vector<uint8_t>& mutable_pixels();
  void mark_changed() { ++version_; }

  // Fills `pixels` (width * height * 4 bytes, already sized) with the image as it came, or
  // returns false with `error` set.
  using PixelSource = std::function<bool(std::vector<uint8_t>& pixels, std::string& error)>;
  // Where the pixels can be read again once freed; set by what made the image.
  void set_pixel_source(PixelSource source) { source_ = std::move(source); }
  // Frees the CPU copy of an image with a pixel source, which pixels() reads again when asked.
  // The size, id and version stay. Returns whether anything was freed.
  bool release_pixels() const;
  // The CPU copy is in memory (false only between release_pixels() and the next read).
  bool holds_pixels() const { return !released_; }

  // x from the left, y from the top; outside the image reads transparent black.
  Color pixel(int x, int y) const;
  void set_pixel(int x, int y, Color colour);

  // Unique for the life of the process (the renderer's texture cache is keyed by it).
  uint64_t id() const { return id_; }
  // Bumped by mark_changed().
  uint32_t version() const { return version_; }

  // The widest and tallest image loaded from content (256 MB of pixels at most).
  static constexpr int kMaxSide = 8192;
  // PNG, JPEG, TGA or BMP files, converted to RGBA8. Null with `error` set when the file cannot be
  // read or is larger than kMaxSide on a side (refused from its header, before decoding).
  static std::shared_ptr<const Image> load_asset(const std::string& full_path, std::string& error);
  // Writes the image as a PNG file.
  bool write_png(const std::string& path, std::string& error) const;

 private:
  void read_back() const;

  int width_ = 0;
  int height_ = 0;
  mutable std::vector<uint8_t> pixels_;  // empty while released_
  mutable bool released_ = false;
  PixelSource source_;  // empty: the pixels exist only here
  uint64_t id_;
  uint32_t version_ = 0;
};

// Called with the id of every Image that is destroyed; the renderer frees its texture.
void set_image_release_hook(void (*hook)(uint64_t image_id));

}  // namespace rt

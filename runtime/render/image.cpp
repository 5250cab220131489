#include "runtime/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/core/log.h"

namespace rt {
namespace {

// Atomic, so images made on different threads still get distinct ids.
std::atomic<uint64_t> next_image_id{1};
void (*release_hook)(uint64_t) = nullptr;

uint8_t to_byte(float channel) {
  // Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 127.5, then 128.
  return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Image::Image() : id_(next_image_id++) {}

Image::Image(int width, int height, Color fill) : Image() {
  // Negative sizes become 0, which leaves an empty image with no pixels.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  const uint8_t rgba[4] = {to_byte(fill.r), to_byte(fill.g), to_byte(fill.b), to_byte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4)
    std::memcpy(&pixels_[i], rgba, 4);
}

// A copy takes the pixels themselves, never the source: what made the original (a font's atlas)
// may not outlive the copy.
Image::Image(const Image& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels()), id_(next_image_id++) {}

Image& Image::operator=(const Image& other) {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels();
  released_ = false;
  source_ = nullptr;
  mark_changed();
  return *this;
}

Image::~Image() {
  if (release_hook) release_hook(id_);
}

const std::vector<uint8_t>& Image::pixels() const {
  if (released_) read_back();
  return pixels_;
}

std::vector<uint8_t>& Image::mutable_pixels() {
  if (released_) read_back();
  source_ = nullptr;
  return pixels_;
}

bool Image::release_pixels() const {
  if (!source_ || released_ || pixels_.empty()) return false;
  std::vector<uint8_t>().swap(pixels_);
  released_ = true;
  return true;
}

// A source that fails (its file gone since) leaves transparent pixels of the right size, so
// nothing that reads them runs past the end; the texture already made is unaffected.
void Image::read_back() const {
  released_ = false;
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  std::string error;
  if (!source_(pixels_, error)) log_error("render", "cannot read an image again: " + error);
}

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0);
  const uint8_t* p = &pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Image::set_pixel(int x, int y, Color colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &mutable_pixels()[(static_cast<size_t>(y) * width_ + x) * 4];
  for (int i = 0; i < 4; ++i)
    p[i] = to_byte(colour[i]);
}

std::shared_ptr<const Image> Image::load_asset(const std::string& full_path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The header first: a huge image is refused before its pixels are decoded into memory.
  if (stbi_info(full_path.c_str(), &w, &h, &channels) && (w > kMaxSide || h > kMaxSide)) {
    error = "image " + full_path + " is " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels, more than the " + std::to_string(kMaxSide) + " a side the game loads";
    return nullptr;
  }
  stbi_uc* data = stbi_load(full_path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = "cannot read image " + full_path + " (" + stbi_failure_reason() + ")";
    return nullptr;
  }
  auto image = std::make_shared<Image>(w, h);
  std::memcpy(image->pixels_.data(), data, image->pixels_.size());
  stbi_image_free(data);
  image->set_pixel_source([full_path, w, h](std::vector<uint8_t>& pixels, std::string& why) {
    int w2 = 0, h2 = 0, channels2 = 0;
    stbi_uc* again = stbi_load(full_path.c_str(), &w2, &h2, &channels2, 4);
    const bool same = again && w2 == w && h2 == h;
    if (same) std::memcpy(pixels.data(), again, pixels.size());
    if (again) stbi_image_free(again);
    if (!same) why = full_path + (again ? " has changed size" : " cannot be read");
    return same;
  });
  return image;
}

bool Image::write_png(const std::string& path, std::string& error) const {
  if (empty()) {
    error = "the image is empty";
    return false;
  }
  // Encoded in memory first, so that a short write (a full disk) shows: stb's own file writer does
  // not check its writes and would leave an empty file behind a success.
  std::vector<unsigned char> png;
  const auto append = [](void* to, void* data, int size) {
    auto* bytes = static_cast<unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(to)->insert(
        static_cast<std::vector<unsigned char>*>(to)->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels().data(), width_ * 4)) {
    error = "cannot encode " + path;
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  const int write_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = "cannot write " + path + ": " + std::strerror(written ? errno : write_errno);
    return false;
  }
  return true;
}

void set_image_release_hook(void (*hook)(uint64_t image_id)) {
  release_hook = hook;
}

}  // namespace rt

#include "runtime/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rt {
namespace {

std::atomic<uint64_t> next_image_id{1};
void (*release_hook)(uint64_t) = nullptr;

uint8_t to_byte(float channel) {
  return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Image::Image() : id_(next_image_id++) {}

Image::Image(int width, int height, Color fill) : Image() {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  const uint8_t rgba[4] = {to_byte(fill.r), to_byte(fill.g), to_byte(fill.b), to_byte(fill.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4)
    std::memcpy(&pixels_[i], rgba, 4);
}

Image::Image(const Image& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), id_(next_image_id++) {}

Image& Image::operator=(const Image& other) {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  mark_changed();
  return *this;
}

Image::~Image() {
  if (release_hook) release_hook(id_);
}

Color Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Image::set_pixel(int x, int y, Color colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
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
  if (!stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4)) {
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

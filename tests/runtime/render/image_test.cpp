// Images loaded from content files: a file whose header claims more pixels than the game loads is
// refused before any pixel is decoded, and a drawn one frees its pixels and reads them back.
// Images written (screenshots): a write that fails says so.

#include "runtime/render/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/core/log.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// A PNG signature and header chunk for an RGBA image of `width` x `height` (no pixel data).
std::string png_header(uint32_t width, uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (const uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8)
      png += static_cast<char>((v >> shift) & 0xFF);
  png += std::string("\x08\x06\0\0\0", 5);
  png += std::string("\0\0\0\0", 4);  // the CRC, which the reader does not check
  return png;
}

TEST(ImageLoad, RefusesAnImageLargerThanTheGameLoads) {
  fixtures::TempFolder folder("tundra-image");
  ASSERT_TRUE(folder.made());
  for (const uint32_t side : {rt::Image::kMaxSide + 1u, 100000u}) {
    const auto path = folder.path() / "huge.png";
    fixtures::write_file(path, png_header(side, 16));
    std::string error;
    EXPECT_EQ(rt::Image::load_asset(path.string(), error), nullptr);
    EXPECT_NE(error.find(std::to_string(side) + " x 16 pixels, more than the 8192 a side"),
              std::string::npos)
        << error;
  }
}

// The renderer frees an image's pixels once it has the texture, if they can be read again.
TEST(ImageRelease, FreesOnlyWhatCanBeReadAgainAndReadsItBack) {
  fixtures::TempFolder folder("tundra-image");
  ASSERT_TRUE(folder.made());
  rt::Image made(5, 3, rt::Color(0.2f, 0.4f, 0.6f, 1));
  made.set_pixel(4, 2, rt::Color(1, 0, 0, 1));
  const std::string path = (folder.path() / "sprite.png").string();
  std::string error;
  ASSERT_TRUE(made.write_png(path, error)) << error;

  EXPECT_FALSE(made.release_pixels()) << "made in code: its pixels exist nowhere else";
  EXPECT_TRUE(made.holds_pixels());

  const auto loaded = rt::Image::load_asset(path, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_TRUE(loaded->release_pixels());
  EXPECT_FALSE(loaded->holds_pixels());
  EXPECT_EQ(loaded->width(), 5);
  EXPECT_EQ(loaded->pixel(4, 2), rt::Color(1, 0, 0, 1)) << "read back from its file";
  EXPECT_EQ(loaded->pixels(), made.pixels());
  EXPECT_EQ(rt::Image(*loaded).pixels(), made.pixels()) << "a copy of a freed image";

  // Changed in place, it no longer matches its file and keeps its pixels.
  auto changed = rt::Image::load_asset(path, error);
  ASSERT_NE(changed, nullptr) << error;
  auto& writable = const_cast<rt::Image&>(*changed);
  writable.set_pixel(0, 0, rt::Color(0, 1, 0, 1));
  EXPECT_FALSE(writable.release_pixels());

  // Its file gone since, a freed image reads as transparent at its size, and says why.
  ASSERT_TRUE(loaded->release_pixels());
  std::filesystem::remove(path);
  rt::LogCapture log;
  EXPECT_EQ(loaded->pixels().size(), 5u * 3 * 4);
  EXPECT_EQ(loaded->pixel(4, 2), rt::Color(0));
  EXPECT_EQ(log.count("cannot read an image again"), 1);
}

TEST(ImageWrite, WritesAPngThatLoadsBackAndFailsOnAFullDisk) {
  rt::Image image(3, 2);
  image.set_pixel(2, 1, rt::Color(1, 0, 0, 1));
  fixtures::TempFolder folder("tundra-image");
  ASSERT_TRUE(folder.made());
  const std::string path = (folder.path() / "shot.png").string();
  std::string error;
  ASSERT_TRUE(image.write_png(path, error)) << error;
  const auto loaded = rt::Image::load_asset(path, error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->pixels(), image.pixels());

  // /dev/full takes the open and refuses every byte, as a disk with no room left does.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  error.clear();
  EXPECT_FALSE(image.write_png("/dev/full", error));
  EXPECT_NE(error.find("cannot write /dev/full"), std::string::npos) << error;
}

}  // namespace

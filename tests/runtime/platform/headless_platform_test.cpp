// The headless platform: the screen size the UI lays out in, and what it cannot do.

#include <gtest/gtest.h>

#include "runtime/platform/platform.h"
#include "runtime/render/screen.h"

namespace {

TEST(HeadlessPlatform, ScreenIsTheSizeAskedFor) {
  auto platform = rt::make_headless_platform();
  std::string error;
  // The size is checked twice below, on the platform and through the free function
  // rt::screen_size(), so opening the platform must publish the size as well as keep it.
  rt::PlatformOptions options{rt::PlatformKind::kHeadless, 800, 480};
  ASSERT_TRUE(platform->open(options, error)) << error;
  EXPECT_EQ(platform->kind(), rt::PlatformKind::kHeadless);
  EXPECT_EQ(platform->screen_size(), rt::Vec2(800, 480));
  EXPECT_EQ(rt::screen_size(), rt::Vec2(800, 480));
  EXPECT_FALSE(platform->close_requested());
}

TEST(HeadlessPlatform, ScreenshotFailsWithAReason) {
  auto platform = rt::make_headless_platform();
  std::string error;
  ASSERT_TRUE(platform->open(rt::PlatformOptions{rt::PlatformKind::kHeadless}, error));
  EXPECT_FALSE(platform->screenshot("/tmp/never.png", error));
  // Only the option's name is matched, so the rest of the message can be reworded freely.
  EXPECT_NE(error.find("--offscreen"), std::string::npos) << error;
}

}  // namespace

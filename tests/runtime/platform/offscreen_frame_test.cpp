// A whole frame through the offscreen platform: a camera, the sun, a lit box, a UI image and a
// text, read back as PNG and checked pixel by pixel for what each should show.

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <memory>

#include "runtime/core/engine.h"
#include "runtime/input/input_system.h"
#include "runtime/platform/platform.h"
#include "runtime/render/camera.h"
#include "runtime/render/light.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/render/render_settings.h"
#include "runtime/render/render_types.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/ui_types.h"
#include "tests/fixtures/temp_folder.h"

namespace {

using rt::Color;
using rt::Vec2;
using rt::Vec3;

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  // The colour at pixel (x, y) from the top-left.
  Color at(int x, int y) const {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
  }
};

Pixels read_png(const std::string& path) {
  Pixels px;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &px.width, &px.height, &channels, 4);
  if (!data) return px;
  px.rgba.assign(data, data + static_cast<size_t>(px.width) * px.height * 4);
  stbi_image_free(data);
  return px;
}

float distance(Color a, Color b) {
  return rt::length(Vec3(a) - Vec3(b));
}

class OffscreenFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::register_render_types();
    rt::ui::register_ui_types();
    platform = rt::make_graphics_platform();
    std::string error;
    if (!platform || !platform->open({rt::PlatformKind::kOffscreen, 640, 360}, error))
      GTEST_SKIP() << "no offscreen rendering here: " << error;
    engine = std::make_unique<rt::Engine>();
    input.set_screen_source([this] { return platform->screen_size(); });
    engine->add_system(platform.get());
    engine->add_system(&input);
    engine->add_system(&ui);
    engine->set_scene_builder([this](int, rt::Scene& scene) {
      build(scene);
      return true;
    });
    engine->load_scene(0);
  }
  void TearDown() override {
    if (engine) {
      engine.reset();
    }
  }

  // Sky, sun from behind the camera, a red box straight ahead; a blue image at the top-left and
  // a white text at the bottom-right of a 1280x720 canvas.
  void build(rt::Scene& scene) {
    auto* settings = scene.create_object("Environment")->add_component<rt::RenderSettings>();
    settings->fog = false;
    settings->sun_disc = false;
    settings->sky_top_colour = settings->sky_horizon_colour = settings->sky_bottom_colour =
        Color(0.2f, 0.6f, 0.2f, 1);
    rt::Object* sun = scene.create_object("Sun");
    sun->transform().set_rotation(rt::look_rotation(Vec3(0, -0.5f, 1)));
    sun->add_component<rt::Light>()->intensity = 1;
    rt::Object* cam = scene.create_object("Camera");
    cam->set_tag("MainCamera");
    cam->add_component<rt::Camera>();
    rt::Object* box = scene.create_object("Box");
    box->transform().set_position({0, 0, 5});
    auto* renderer = box->add_component<rt::MeshRenderer>();
    renderer->shape = rt::PrimitiveShape::kBox;
    renderer->material.colour = Color(0.9f, 0.1f, 0.1f, 1);
    rt::Object* canvas = scene.create_object("Canvas");
    canvas->add_component<rt::ui::Canvas>();
    canvas->add_component<rt::ui::RectTransform>();
    rt::Object* image = scene.create_object("Image", canvas);
    auto* image_rect = image->add_component<rt::ui::RectTransform>();
    image_rect->anchor_min = image_rect->anchor_max = Vec2(0, 1);
    image_rect->pivot = Vec2(0, 1);
    image_rect->size_delta = Vec2(200, 100);
    image->add_component<rt::ui::Image>()->color = Color(0.1f, 0.2f, 0.9f, 1);
    rt::Object* label = scene.create_object("Label", canvas);
    auto* label_rect = label->add_component<rt::ui::RectTransform>();
    label_rect->anchor_min = label_rect->anchor_max = Vec2(1, 0);
    label_rect->pivot = Vec2(1, 0);
    label_rect->size_delta = Vec2(400, 120);
    auto* text = label->add_component<rt::ui::Text>();
    text->text = "HUNT";
    text->font_size = 96;
    text->color = Color(1, 1, 1, 1);
  }

  std::unique_ptr<rt::Platform> platform;
  rt::input::InputSystem input;
  rt::ui::UiSystem ui;
  std::unique_ptr<rt::Engine> engine;
};

TEST_F(OffscreenFrame, ShowsTheBoxTheSkyTheImageAndTheText) {
  engine->run_frame(1 / 60.0);
  const fixtures::TempFolder folder("tundra-offscreen");
  ASSERT_TRUE(folder.made());
  const std::string path = (folder.path() / "frame.png").string();
  std::string error;
  ASSERT_TRUE(platform->screenshot(path, error)) << error;
  const Pixels px = read_png(path);
  ASSERT_EQ(px.width, 640);
  ASSERT_EQ(px.height, 360);
  const Color sky(0.2f, 0.6f, 0.2f, 1);
  // The box, lit from behind the camera, in the middle; the sky at the edges.
  const Color centre = px.at(320, 180);
  EXPECT_GT(centre.r, 0.5f);
  EXPECT_LT(centre.g, 0.3f);
  EXPECT_LT(distance(px.at(320, 20), sky), 0.05f);
  EXPECT_LT(distance(px.at(20, 340), sky), 0.05f);
  // The image covers 200x100 canvas units at the top-left: 100x50 pixels at half scale.
  EXPECT_LT(distance(px.at(50, 25), Color(0.1f, 0.2f, 0.9f, 1)), 0.05f);
  EXPECT_LT(distance(px.at(110, 25), sky), 0.05f);
  // The text at the bottom-right: some pixels are near white, unlike the sky behind them.
  int bright = 0;
  for (int y = 300; y < 360; ++y)
    for (int x = 440; x < 640; ++x)
      bright += px.at(x, y).g > 0.9f && px.at(x, y).r > 0.9f;
  EXPECT_GT(bright, 50);
}

}  // namespace

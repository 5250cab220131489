// The browser build's OffscreenContext: a page has no EGL display to draw without a canvas, so
// opening one fails with a line that says so; the page renders into its canvas instead.

#include "runtime/render/offscreen_context.h"

namespace rt {

OffscreenContext::~OffscreenContext() = default;

bool OffscreenContext::open(std::string& error) {
  error =
      "offscreen rendering needs EGL, which a browser does not have (the page draws in its canvas)";
  return false;
}

void OffscreenContext::close() {}

std::string OffscreenContext::renderer_name() const {
  return {};
}

}  // namespace rt

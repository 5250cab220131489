// Any bytes as a scene file, read with every component type of the game registered and the real
// templates of content/ at hand. Reading never crashes or leaks; a file that does not load gives
// exactly one error line and no objects. What loads is then copied and written out field by field,
// as spawning and the state dump do with it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/game_types.h"
#include "runtime/content/content.h"
#include "runtime/core/behaviour.h"
#include "runtime/core/engine.h"
#include "runtime/core/spawn.h"
#include "tests/fuzz/fuzz_report.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
  fuzz::fail("fuzz_content", what, detail);
}

// Writes every declared field of every component below `object`, as the state dump does.
void write_fields(const rt::Object& object) {
  for (const auto& component : object.components()) {
    const rt::TypeInfo* type = component->type_info();
    if (!type) fail("a loaded component has no registered type");
    for (const rt::FieldInfo& field : type->fields) {
      rt::Json out;
      field.ops->write(field.access(*component), out);
    }
  }
  for (const auto& child : object.children())
    write_fields(*child);
}

void check_error_line(const std::string& error, const rt::Scene& scene) {
  if (error.empty()) fail("a file that does not load gave no error line");
  if (error.find_first_of("\n\r") != std::string::npos) fail("the error is not one line", error);
  if (!error.starts_with("content/scenes/fuzz.json"))
    fail("the error does not name the file", error);
  if (!scene.roots().empty()) fail("a file that does not load left objects in the scene");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::start_quietly();
  register_game_types();
  // The engine's template store keeps the templates the inputs use, as in the game.
  static rt::Engine engine;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A scene that is not live runs no hook: only the loader is under test, not the behaviours.
  rt::Scene scene(false);
  std::string error;
  if (!rt::read_scene_text(text, "scenes/fuzz.json", scene, error)) {
    check_error_line(error, scene);
    return 0;
  }
  if (!error.empty()) fail("a file that loads gave an error line", error);
  for (const auto& root : scene.roots()) {
    write_fields(*root);
    write_fields(*rt::clone_tree(*root));
  }
  return 0;
}

/*
 * Calls methods that content bound by name, and converts a control's float to the type the method
 * takes.
 */
#include "runtime/ui/binding_call.h"

#include <cmath>
#include <exception>

#include "runtime/core/behaviour.h"
#include "runtime/core/log.h"
#include "runtime/core/object.h"

namespace rt::ui {

void call_binding(const MethodBinding& binding, const Behaviour& owner, const char* what,
                  const MethodArg& arg) {
  Behaviour* target = binding.target.get();
  if (!target || binding.method.empty()) return;
  try {
    // An empty variant means the caller passed no argument, so the one stored in the binding is
    // used.
    call_method(*target, binding.method,
                std::holds_alternative<std::monostate>(arg) ? binding.arg : arg);
  } catch (const std::exception& e) {
    log_error("ui", owner.object().path() + ": " + std::string(owner.type_name()) + " " + what +
                        " (" + binding.method + ") failed: " + e.what());
  }
}

MethodArg value_argument(const MethodBinding& binding, float value) {
  const Behaviour* target = binding.target.get();
  const TypeInfo* type = target ? target->type_info() : nullptr;
  const MethodInfo* m = type ? type->find_method(binding.method) : nullptr;
  if (m && m->arg == MethodInfo::Arg::kFloat) return value;
  // lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  if (m && m->arg == MethodInfo::Arg::kInt) return static_cast<int>(std::lround(value));
  return binding.arg;
}

}  // namespace rt::ui

#pragma once
// Calling content-bound methods from UI controls without letting a failure escape the frame.

#include "runtime/core/fields.h"

namespace rt::ui {

// Calls the binding with `arg` (or its own argument when `arg` is empty); a missing target does
// nothing, and an exception from the method is logged with `owner`'s path and `what`.
void call_binding(const MethodBinding& binding, const Behaviour& owner, const char* what,
                  const MethodArg& arg = {});

// The argument a value-carrying binding (a slider's) passes: the value as the method takes it, or
// the binding's own argument for a method that takes a string or nothing.
MethodArg value_argument(const MethodBinding& binding, float value);

}  // namespace rt::ui

/*
 * Copies a template tree in two passes and hangs the result in the engine's scene. The first pass
 * builds objects and components and notes which original became which copy; the second copies the
 * declared fields and redirects references with that table. Adoption comes last, so the hooks it
 * runs find the fields filled in.
 */
#include "runtime/core/spawn.h"

#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace rt {
namespace {

struct ComponentPair {
  const Behaviour* source;
  Behaviour* copy;
};

std::unique_ptr<Object> copy_structure(const Object& src, RemapTable& table,
                                       std::vector<ComponentPair>& pairs) {
  auto copy = std::make_unique<Object>(src.name());
  copy->set_tag(src.tag());
  copy->set_layer(src.layer());
  if (!src.active_self()) copy->set_active(false);
  const Transform& t = src.transform();
  copy->transform().set_local_pose(t.local_position(), t.local_rotation(), t.local_scale());
  table[&src] = copy.get();
  for (const auto& c : src.components()) {
    const TypeInfo* type = c->type_info();
    if (!type) {
      log_error("core", src.path() + ": a component of an unregistered class cannot be copied");
      // The skipped component gets no table entry and no pair, so the field pass never sees it.
      continue;
    }
    Behaviour* made = copy->add_component(*type);
    made->set_enabled(c->enabled());
    table[c.get()] = made;
    pairs.push_back({c.get(), made});
  }
  for (const auto& child : src.children()) {
    copy->add_child(copy_structure(*child, table, pairs));
  }
  return copy;
}

}  // namespace

std::unique_ptr<Object> clone_tree(const Object& templ) {
  RemapTable table;
  std::vector<ComponentPair> pairs;
  std::unique_ptr<Object> root = copy_structure(templ, table, pairs);
  // Needs the finished table: a component on the root may refer to the last child, which is built
  // long after it.
  for (const ComponentPair& p : pairs) {
    const TypeInfo& type = *p.source->type_info();
    // The field accessor is called with a mutable behaviour; the template serves here just as the
    // source of the copy.
    Behaviour& src = const_cast<Behaviour&>(*p.source);
    for (const FieldInfo& f : type.fields) {
      void* dst = f.access(*p.copy);
      f.ops->copy(dst, f.access(src));
      // Follows the copy, because until now dst holds the template's own reference.
      if (f.ops->remap) f.ops->remap(dst, table);
    }
  }
  return root;
}

Object* spawn(const Object& templ) {
  return Engine::get().scene().adopt(clone_tree(templ));
}

Object* spawn(const Object& templ, Vec3 position, Quat rotation) {
  std::unique_ptr<Object> copy = clone_tree(templ);
  // Set before adoption, so hooks see the final pose. At the top level the local pose is the world
  // pose; the template's scale is kept.
  copy->transform().set_local_pose(position, rotation, copy->transform().local_scale());
  return Engine::get().scene().adopt(std::move(copy));
}

Object* spawn(const Object& templ, Object* parent) {
  return Engine::get().scene().adopt(clone_tree(templ), parent);
}

}  // namespace rt

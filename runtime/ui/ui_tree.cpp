/*
 * build walks each top canvas from back to front, passing frames down from parent to child and
 * appending graphics and pads as it meets them. The lists' order is therefore the draw order, and
 * hit searches it backwards. Entries hold raw pointers, so a tree is usable only while its
 * components live.
 */
#include "runtime/ui/ui_tree.h"

#include <algorithm>

#include "runtime/core/scene.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/component_kind.h"
#include "runtime/ui/rect_transform.h"

namespace rt::ui {

namespace {

// The chain of objects from the top of the scene down to `o`.
std::vector<const Object*> lineage(const Object& o) {
  std::vector<const Object*> chain;
  for (const Object* p = &o; p; p = p->parent())
    chain.push_back(p);
  // With the topmost object first, equal indices in two chains mean equal depth, which
  // before_in_scene needs to compare them.
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Where `child` stands among the children of `parent` (or the scene's roots).
size_t index_among(const Object* parent, const Object* child) {
  const auto& siblings = parent ? parent->children() : child->scene()->roots();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == child) return i;
  return siblings.size();
}

// Scene order: depth-first, parents before children, siblings in order.
bool before_in_scene(const Object& a, const Object& b) {
  const std::vector<const Object*> la = lineage(a);
  const std::vector<const Object*> lb = lineage(b);
  size_t i = 0;
  while (i < la.size() && i < lb.size() && la[i] == lb[i])
    ++i;
  // One chain is the start of the other, so the ancestor comes first. For the same object the
  // sizes are equal and the result is false, as std::sort requires.
  if (i == la.size() || i == lb.size()) return la.size() < lb.size();
  // The chains part at i, so the two objects there are siblings; at i == 0 they are scene roots
  // and have no parent.
  const Object* parent = i > 0 ? la[i - 1] : nullptr;
  return index_among(parent, la[i]) < index_among(parent, lb[i]);
}

}  // namespace

std::vector<Canvas*> UiTree::top_canvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Canvas::live()) {
    const Object* parent = c->object().parent();
    // The search starts at the parent so that a canvas does not find itself.
    if (!(parent && parent->get_component_in_parent<Canvas>())) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
    return before_in_scene(a->object(), b->object());
  });
  return out;
}

void UiTree::build(Vec2 screen_size) {
  graphics_.clear();
  touch_pads_.clear();
  for (Canvas* canvas : top_canvases())
    walk(canvas->object(), {}, true, screen_size);
}

void UiTree::walk(Object& object, const RectFrame& parent, bool is_root, Vec2 screen_size) {
  // An inactive object cuts off its whole subtree, while a disabled component below only leaves
  // itself out.
  if (!object.active_in_hierarchy()) return;
  RectFrame frame = parent;
  const RectTransform* own = ui_component<RectTransform>(object);
  if (is_root) {
    const Canvas* canvas = ui_component<Canvas>(object);
    // A top canvas ignores the parent frame; its own RectTransform, if present, supplies only the
    // pivot. A nested canvas takes the other branch like any other object.
    frame =
        canvas_frame(screen_size, canvas->scale_for(screen_size), own ? own->pivot : Vec2(0.5f));
  } else if (own) {
    // An object without a RectTransform keeps its parent's frame and hands it on to its children.
    frame = child_frame(parent, *own);
  }
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    const uint8_t kinds = kinds_of(*c);
    // The static_casts are valid only as long as kinds_of reports these bits for the matching
    // classes alone.
    if (kinds & kGraphicKind) graphics_.push_back({static_cast<Graphic*>(c.get()), frame});
    if (kinds & kTouchPadKind) touch_pads_.push_back({static_cast<TouchPad*>(c.get()), frame});
  }
  for (size_t i = 0; i < object.children().size(); ++i)
    walk(*object.children()[i], frame, false, screen_size);
}

const PlacedGraphic* UiTree::hit(Vec2 screen_point) const {
  // The returned pointer points into graphics_, so it is invalid after the next build.
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it)
    if (it->graphic->raycast_target && it->graphic->hit(it->frame, screen_point)) return &*it;
  return nullptr;
}

}  // namespace rt::ui

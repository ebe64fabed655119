#pragma once
// Everything the drawing reads from the live objects, as one text: what a
// frame would show. Tests compare it between frames to find changes that
// did not mark the picture for redrawing.
#include <sstream>
#include <string>

#include "engine/Engine.h"

namespace kelbo::test {

inline std::string DrawnState(const Engine& e) {
  std::ostringstream out;
  for (const GameObject* o : e.AllObjects()) {
    if (!o->ActiveInHierarchy()) continue;
    const Vec2 p = o->Position(), s = o->WorldScale();
    out << o->name() << ' ' << p.x << ',' << p.y << ' ' << s.x << ',' << s.y << (o->DrawnPressed() ? " held" : "");
    if (const Sprite* sp = o->sprite ? &*o->sprite : nullptr)
      out << " [" << sp->image << ' ' << sp->color.r << ',' << sp->color.g << ',' << sp->color.b << ',' << sp->color.a
          << ' ' << sp->width << 'x' << sp->height << ' ' << sp->pivotX << ',' << sp->pivotY << ' ' << sp->flipX << ']';
    if (const Label* lb = o->label ? &*o->label : nullptr)
      out << " \"" << lb->text << "\" " << lb->color.r << ',' << lb->color.g << ',' << lb->color.b << ',' << lb->color.a
          << ' ' << lb->size << ' ' << lb->width;
    if (const StageRect* c = o->ClipRect()) out << " clip " << c->left << ',' << c->bottom << ',' << c->right << ',' << c->top;
    out << '\n';
  }
  return out.str();
}

}  // namespace kelbo::test

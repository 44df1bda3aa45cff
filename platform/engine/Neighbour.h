#pragma once
// The first living component of a kind on an object, as getComponent finds
// it, kept between calls: a component that asks for a neighbour every frame
// or step then skips the search through the object's components (each one a
// dynamic cast). Found again only once the kept one has gone, or when asked
// about another object. Components only ever join an object at the end of
// its list, so the kept one stays the first of its kind while it lives.
#include "platform/engine/SceneObject.h"
#include "platform/engine/Weak.h"

namespace engine {

template <typename T>
class Neighbour {
 public:
  T* on(const SceneObject& object) {
    T* kept = kept_.get();
    if (!kept || &object != owner_) {
      kept = object.getComponent<T>();
      kept_.reset(kept);
      owner_ = &object;
    }
    return kept;
  }

 private:
  Weak<T> kept_;
  const SceneObject* owner_ = nullptr;
};

}  // namespace engine

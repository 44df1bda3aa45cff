#pragma once
// Which GL context a GL object was made in. After the context is lost its
// names mean nothing (or, worse, something else in the new context), so the
// object's destructor deletes them only while this still holds.
#include <memory>
#include <utility>

namespace render {

class GlContextRef {
 public:
  GlContextRef() = default;
  explicit GlContextRef(std::weak_ptr<const void> token) : token_(std::move(token)) {}
  bool alive() const { return !token_.expired(); }

 private:
  std::weak_ptr<const void> token_;
};

}  // namespace render

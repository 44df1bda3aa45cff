#pragma once
// Weak handles: a registration of "the living instance" must notice when its
// object is destroyed, so it holds one of these and never a bare pointer.
#include <memory>

namespace engine {

// Base of everything a weak handle can point at. The token dies with the
// object; handles hold a weak reference to it.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;

  std::weak_ptr<const void> lifetimeToken() const { return token_; }
  // Ends every handle at once, ahead of the destructor (destruction is deferred).
  void endLifetime() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<char> token_;
};

template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) { reset(target); }  // NOLINT: a handle reads as the pointer it holds

  void reset(T* target = nullptr) {
    target_ = target;
    token_ = target ? static_cast<const Lifetime*>(target)->lifetimeToken() : std::weak_ptr<const void>();
  }
  T* get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool expired() const { return get() == nullptr; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine

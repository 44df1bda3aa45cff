#pragma once
// The shared objects that scene code reaches through the engine instead of a
// process-wide accessor: input, the mixer, the settings, the URL opener, the
// steering switches. The app provides the ones it owns (they must outlive the
// engine); anything asked for and never provided is made on first use and
// kept until the engine goes, so a test gets a fresh, default set with every
// engine it builds.
#include <array>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Services {
 public:
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // The provided service of type T, or the engine's own default one.
  template <typename T>
  T& get() {
    if (void* known = recent(typeid(T))) return *static_cast<T*>(known);
    const std::type_index key(typeid(T));
    void* service;
    if (auto it = provided_.find(key); it != provided_.end()) {
      service = it->second;
    } else {
      auto& slot = owned_[key];
      if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
      service = slot.get();
    }
    remember(typeid(T), service);
    return *static_cast<T*>(service);
  }
  // Only a provided or already made service, never a new one: for services
  // that have no sensible default, such as an interface the app implements.
  template <typename T>
  T* find() const {
    const std::type_index key(typeid(T));
    if (auto it = provided_.find(key); it != provided_.end()) return static_cast<T*>(it->second);
    if (auto it = owned_.find(key); it != owned_.end()) return static_cast<T*>(it->second.get());
    return nullptr;
  }
  // Borrowed, not owned: the caller keeps `service` alive while the engine lives.
  template <typename T>
  void provide(T& service) {
    provided_[std::type_index(typeid(T))] = &service;
    recent_ = {};
  }
  // Ends a provided service's loan, for a caller that goes before the engine.
  template <typename T>
  void withdraw() {
    provided_.erase(std::type_index(typeid(T)));
    recent_ = {};
  }
  // Whether T was provided or has been made already.
  template <typename T>
  bool has() const {
    const std::type_index key(typeid(T));
    return provided_.count(key) != 0 || owned_.count(key) != 0;
  }

 private:
  // The last services handed out, by the address of their type's
  // information, looked through ahead of the maps: scene code asks for some
  // every frame, and a map hashes the type's name each time. A type whose
  // information sits at another address only misses here.
  struct Recent {
    const std::type_info* type = nullptr;
    void* service = nullptr;
  };
  void* recent(const std::type_info& type) const {
    for (const Recent& r : recent_)
      if (r.type == &type) return r.service;
    return nullptr;
  }
  void remember(const std::type_info& type, void* service) {
    recent_[nextRecent_] = {&type, service};
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
  }

  std::unordered_map<std::type_index, void*> provided_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> owned_;
  std::array<Recent, 8> recent_{};
  size_t nextRecent_ = 0;
};

}  // namespace engine

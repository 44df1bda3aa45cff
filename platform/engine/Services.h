#pragma once
// The shared objects that scene code reaches through the engine instead of a
// process-wide accessor: input, the mixer, the settings, the URL opener, the
// steering switches. The app provides the ones it owns (they must outlive the
// engine); anything asked for and never provided is made on first use and
// kept until the engine goes, so a test gets a fresh, default set with every
// engine it builds.
#include <memory>
#include <typeindex>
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
    const std::type_index key(typeid(T));
    if (auto it = provided_.find(key); it != provided_.end()) return *static_cast<T*>(it->second);
    auto& slot = owned_[key];
    if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
    return *static_cast<T*>(slot.get());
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
  }
  // Ends a provided service's loan, for a caller that goes before the engine.
  template <typename T>
  void withdraw() {
    provided_.erase(std::type_index(typeid(T)));
  }
  // Whether T was provided or has been made already.
  template <typename T>
  bool has() const {
    const std::type_index key(typeid(T));
    return provided_.count(key) != 0 || owned_.count(key) != 0;
  }

 private:
  std::unordered_map<std::type_index, void*> provided_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> owned_;
};

}  // namespace engine

#pragma once
// A named factory of scene objects, such as a car. Engine::instantiate makes
// a copy whose root is named the template's name + "(Clone)".
#include <functional>
#include <memory>
#include <string>

namespace engine {

class SceneObject;

struct Template {
  std::string name;
  // Fills the copy's root (already named and placed) with components and children.
  std::function<void(SceneObject& root)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef makeTemplate(std::string name, std::function<void(SceneObject&)> build) {
  return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace engine

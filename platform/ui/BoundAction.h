#pragma once
// What a control does, with the name of the operation it is bound to
// ("GPC.Pause") and the whole-number argument it passes, if any, so that
// automation can find "the button bound to MainMenuController.LevelSelect 3"
// and logs can say what fired.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ui {

class BoundAction {
 public:
  BoundAction() = default;
  BoundAction(std::string operation, std::function<void()> call);
  BoundAction(std::string operation, int argument, std::function<void(int)> call);

  const std::string& operation() const { return operation_; }
  std::optional<int> argument() const { return argument_; }
  bool bound() const { return static_cast<bool>(call_); }

  // Same operation, and the same argument unless none is asked for.
  bool matches(std::string_view operation, std::optional<int> argument) const;
  // Runs the call; an unbound action does nothing.
  void operator()() const;
  // Adds "<field>" (the operation) and "<field>Arg" (the argument) when bound.
  void describe(nlohmann::json& entry, const std::string& field) const;

 private:
  std::string operation_;
  std::optional<int> argument_;
  std::function<void(int)> call_;
};

}  // namespace ui

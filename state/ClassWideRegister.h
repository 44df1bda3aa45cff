#pragma once
// One read-only view over every class-wide field, by "Class.field" name, for
// state dumps and tests; and the reset that gives back what a new app process
// sees, so runs in one process do not leak into each other.
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

// A registered object is shown only as there or not: its address means nothing outside the run.
struct ObjectPresence {
  bool present = false;
  bool operator==(const ObjectPresence&) const = default;
};

using ClassWideValue = std::variant<bool, int32_t, ObjectPresence>;

struct ClassWideEntry {
  std::string_view name;  // "Class.field", e.g. "GPC.isNext"
  ClassWideValue value;
  bool operator==(const ClassWideEntry&) const = default;
};

// Every field with its current value, in a fixed order (menu, race, rewards).
std::vector<ClassWideEntry> classWideState();
// The current value of one field; nullopt for a name that is no class-wide field.
std::optional<ClassWideValue> classWideValue(std::string_view name);
// Sets a bool (0 or 1) or whole-number field; false for an unknown name or an object field.
bool setClassWideValue(std::string_view name, int32_t value);
// Every field back to its value at process start.
void resetClassWideState();
// {"GPC.isNext": false, "MainMenuController.CurrentLevel": 0, "MyAdsManager.instance": null, ...};
// a registered object shows as "set".
nlohmann::json classWideStateJson();

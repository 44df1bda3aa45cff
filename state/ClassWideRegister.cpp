/*
 * Keeps one table that ties a "Class.field" name to the address of a static field and its starting
 * value. Reading, setting, resetting and the JSON dump all walk this table, so a new row is enough
 * to include a field in each of them. The fields stay where their classes define them; nothing is
 * cached here, and a read gives the value at that moment. There is no locking.
 */
#include "state/ClassWideRegister.h"

#include <array>

#include "state/CoinsIncrementalScriptState.h"
#include "state/CompetatorsState.h"
#include "state/CompleteColliderState.h"
#include "state/EnemyRebornState.h"
#include "state/GPCState.h"
#include "state/LivesCalculationsState.h"
#include "state/MainMenuControllerState.h"
#include "state/MyAdsManagerState.h"
#include "state/adInitializeState.h"

namespace {

// Each slot carries its process-start value so reading and resetting share one table.
struct BoolSlot {
  bool* field;
  bool initial;
};
struct IntSlot {
  int32_t* field;
  int32_t initial;
};
struct ObjectSlot {
  // Has no initial value to store, because resetting simply empties the reference.
  engine::Weak<engine::Lifetime>* field;  // starts empty
};
using Slot = std::variant<BoolSlot, IntSlot, ObjectSlot>;

struct Field {
  std::string_view name;
  Slot slot;
};

// The table is constant, but its pointers lead to changeable fields, so writes go through it.
// Names must be unique, since lookups stop at the first match. The initial value has to agree with
// the field's own definition, which nothing here checks; `initializeOnce` is the one that starts
// as true.
constexpr std::array kFields{
    Field{"MainMenuController.CurrentLevel", IntSlot{&MainMenuControllerState::CurrentLevel, 0}},
    Field{"MainMenuController.CurrentVehicle", IntSlot{&MainMenuControllerState::CurrentVehicle, 0}},
    Field{"MainMenuController.FromMain", BoolSlot{&MainMenuControllerState::FromMain, false}},
    Field{"GPC.isNext", BoolSlot{&GPCState::isNext, false}},
    Field{"GPC.isComplete", BoolSlot{&GPCState::isComplete, false}},
    Field{"GPC.isFail", BoolSlot{&GPCState::isFail, false}},
    Field{"GPC.isPosFail", BoolSlot{&GPCState::isPosFail, false}},
    Field{"GPC.isDrag", BoolSlot{&GPCState::isDrag, false}},
    Field{"GPC.isBoost", BoolSlot{&GPCState::isBoost, false}},
    Field{"GPC.ShowAdForLive", BoolSlot{&GPCState::ShowAdForLive, false}},
    Field{"LivesCalculations.NosCollected", IntSlot{&LivesCalculationsState::NosCollected, 0}},
    Field{"LivesCalculations.IsSlowColliderPlayer", BoolSlot{&LivesCalculationsState::IsSlowColliderPlayer, false}},
    Field{"LivesCalculations.cameraHieght", BoolSlot{&LivesCalculationsState::cameraHieght, false}},
    Field{"LivesCalculations.AwayNow", BoolSlot{&LivesCalculationsState::AwayNow, false}},
    Field{"EnemyReborn.IsSlowCollider", BoolSlot{&EnemyRebornState::IsSlowCollider, false}},
    Field{"CompleteCollider.PositionGot", IntSlot{&CompleteColliderState::PositionGot, 0}},
    Field{"CompleteCollider.NormalPosition", IntSlot{&CompleteColliderState::NormalPosition, 0}},
    Field{"Competators.nameRandom1", IntSlot{&CompetatorsState::nameRandom1, 0}},
    Field{"Competators.nameRandom2", IntSlot{&CompetatorsState::nameRandom2, 0}},
    Field{"adInitialize.initializeOnce", BoolSlot{&adInitializeState::initializeOnce, true}},
    Field{"MyAdsManager.instance", ObjectSlot{&MyAdsManagerState::instance}},
    Field{"CoinsIncrementalScript.instance", ObjectSlot{&CoinsIncrementalScriptState::instance}},
};

// Joins several lambdas into one visitor with an overload for each type. The slot visits below
// name every kind of slot, so adding a kind fails to compile until each of them handles it.
template <typename... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// Clang before 17 (the NDK's among them) deduces no aggregate's arguments by itself.
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// The lambdas spell out their return type because std::visit needs the same one from all of them.
// An object is reduced to whether its reference is set, so no pointer gets out.
ClassWideValue read(const Slot& slot) {
  return std::visit(Overloaded{
                        [](const BoolSlot& s) -> ClassWideValue { return *s.field; },
                        [](const IntSlot& s) -> ClassWideValue { return *s.field; },
                        [](const ObjectSlot& s) -> ClassWideValue { return ObjectPresence{bool(*s.field)}; },
                    },
                    slot);
}

}  // namespace

// Entries come in table order and are copies of the values, while their names point at string
// literals and stay valid.
std::vector<ClassWideEntry> classWideState() {
  std::vector<ClassWideEntry> entries;
  entries.reserve(kFields.size());
  for (const Field& field : kFields) entries.push_back({field.name, read(field.slot)});
  return entries;
}

// The match is exact, including case and odd spellings such as "LivesCalculations.cameraHieght".
std::optional<ClassWideValue> classWideValue(std::string_view name) {
  for (const Field& field : kFields) {
    if (field.name == name) return read(field.slot);
  }
  return std::nullopt;
}

bool setClassWideValue(std::string_view name, int32_t value) {
  for (const Field& field : kFields) {
    if (field.name != name) continue;
    // The comma in each lambda assigns first and then yields true as the result. For a bool,
    // `value != 0` is worked out before the assignment, so 5 stores true. An object slot is left
    // untouched, because a number cannot stand for an object.
    return std::visit(Overloaded{
                          [&](const BoolSlot& s) { return *s.field = value != 0, true; },
                          [&](const IntSlot& s) { return *s.field = value, true; },
                          [](const ObjectSlot&) { return false; },
                      },
                      field.slot);
  }
  return false;
}

// Writes straight to the fields, so no code that reacts to a change runs. For an object only the
// reference held here is emptied.
void resetClassWideState() {
  for (const Field& field : kFields) {
    std::visit(Overloaded{
                   [](const BoolSlot& s) { *s.field = s.initial; },
                   [](const IntSlot& s) { *s.field = s.initial; },
                   [](const ObjectSlot& s) { s.field->reset(); },
               },
               field.slot);
  }
}

nlohmann::json classWideStateJson() {
  // Starts as an empty object, since a default json value is null. Keys come out sorted by name,
  // not in table order.
  nlohmann::json dump = nlohmann::json::object();
  for (const ClassWideEntry& entry : classWideState()) {
    dump[std::string(entry.name)] = std::visit(Overloaded{
                                                   [](bool value) -> nlohmann::json { return value; },
                                                   [](int32_t value) -> nlohmann::json { return value; },
                                                   [](ObjectPresence object) -> nlohmann::json {
                                                     // An empty reference becomes null rather than being
                                                     // left out, so a dump has the same keys on every
                                                     // run.
                                                     return object.present ? nlohmann::json("set") : nullptr;
                                                   },
                                               },
                                               entry.value);
  }
  return dump;
}

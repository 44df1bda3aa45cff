/*
 * Gathers a snapshot of the running engine into one JSON object. dumpState first copies the
 * clocks, preferences, class-wide fields and what the services report, then walks the active
 * objects once and sorts them into lists. describeObject builds the entry for each listed object,
 * so one object can be described several times when it belongs to several lists. Ordered JSON
 * keeps the keys in the order they are written here.
 */
#include "app/automation/StateDump.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/ads/SimulatedRewardedVideoSdk.h"
#include "platform/android/ShareSheet.h"
#include "platform/android/UrlOpener.h"

#include "platform/engine/Describable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "state/ClassWideRegister.h"

namespace automation {
namespace {

// Which classes of component describe themselves, each found out once a
// dump: a dump asks it of every component of every active object, and the
// cast that answers it searches the class's bases.
class DescribingClasses {
 public:
  bool describes(const engine::Component& c) {
    // A type seen for the first time goes in with a placeholder false, which the cast then
    // overwrites; a known type keeps its answer and skips the cast. typeid on the reference gives
    // the component's dynamic type, so each concrete class has its own entry.
    const auto [known, added] = classes_.try_emplace(&typeid(c), false);
    if (added) known->second = dynamic_cast<const engine::Describable*>(&c) != nullptr;
    return known->second;
  }

 private:
  std::unordered_map<const std::type_info*, bool> classes_;
};

bool isUi(const engine::SceneObject& object, DescribingClasses& classes) {
  for (const auto& c : object.components())
    if (classes.describes(*c)) return true;
  return false;
}

bool isCar(const engine::SceneObject& object) { return object.tag() == "Player" || object.tag() == "Enemy"; }

nlohmann::ordered_json vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

}  // namespace

nlohmann::ordered_json describeObject(const engine::SceneObject& object) {
  nlohmann::ordered_json entry;
  entry["path"] = object.path();
  entry["tag"] = object.tag();
  entry["active"] = object.activeInHierarchy();
  // The components all write into this one plain JSON object, which keeps its keys sorted. They
  // therefore follow path, tag and active in alphabetical order, and a component that describes
  // one of those three names replaces the value set above.
  nlohmann::json described = nlohmann::json::object();
  for (const auto& c : object.components())
    if (auto* d = dynamic_cast<const engine::Describable*>(c.get())) d->describe(described);
  for (auto it = described.begin(); it != described.end(); ++it) entry[it.key()] = it.value();
  return entry;
}

nlohmann::ordered_json dumpState(engine::Engine& engine, bool allObjects) {
  nlohmann::ordered_json dump;
  const engine::Time& time = engine.time();
  dump["scene"] = engine.sceneIndex();
  dump["frame"] = time.frameCount();
  dump["gameTime"] = time.time();
  dump["realTime"] = time.realTime();
  dump["timeScale"] = time.timeScale();
  dump["audioPaused"] = engine.audioPaused();

  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (const auto& [key, value] : engine.prefs().values()) prefs[key] = value;
  dump["prefs"] = prefs;

  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  const nlohmann::json fields = classWideStateJson();
  // The names give the order and the JSON gives the values. Since fields is const, looking up a
  // key it lacks is undefined, so both sources must hold the same names.
  for (const auto& entry : classWideState()) state[std::string(entry.name)] = fields[std::string(entry.name)];
  dump["state"] = state;

  // Without the simulated SDK among the services the dump has no "video" key at all, whereas
  // "shared" below is written as null when there is no request.
  if (const auto* sdk = engine.services().find<ads::SimulatedRewardedVideoSdk>()) {
    nlohmann::json video = nlohmann::json::object();
    sdk->describe(video);
    dump["video"] = video;
  }

  // What the game last asked the platform to open or share.
  dump["opened"] = engine.service<android::UrlOpener>().lastOpened();
  const auto& shared = engine.service<android::ShareSheet>().lastRequest();
  dump["shared"] = shared ? nlohmann::ordered_json{{"subject", shared->subject}, {"body", shared->body}}
                          : nlohmann::ordered_json(nullptr);

  nlohmann::ordered_json ui = nlohmann::ordered_json::array();
  nlohmann::ordered_json cars = nlohmann::ordered_json::array();
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  DescribingClasses classes;
  for (engine::SceneObject* o : engine.activeObjects()) {
    if (isUi(*o, classes)) ui.push_back(describeObject(*o));
    if (isCar(*o)) {
      nlohmann::ordered_json car = describeObject(*o);
      // Position and rotation are added to the entry for the "cars" list only; the entries for
      // "ui" and "objects" are built separately.
      car["position"] = vec(o->transform().position());
      car["rotation"] = vec(o->transform().eulerAngles());
      cars.push_back(car);
    }
    if (allObjects) objects.push_back(describeObject(*o));
  }
  dump["ui"] = ui;
  dump["cars"] = cars;
  if (allObjects) dump["objects"] = objects;
  return dump;
}

}  // namespace automation

/*
 * Counts what the engine currently holds, so that two readings taken at the same point can be
 * compared. of fills the figures from the scenes, the scheduler and the mixer; grewFrom compares
 * two readings and describe turns one into text for reports.
 */
#include "app/soak/LoadCounts.h"

#include <array>
#include <sstream>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

LoadCounts LoadCounts::of(engine::Engine& engine) {
  LoadCounts counts;
  for (engine::Scene* scene : std::array{&engine.scene(), &engine.persistentScene()}) {
    counts.objects += scene->objects().size();
    for (const auto& object : scene->objects()) {
      counts.components += object->components().size();
      counts.audioSources += object->getComponents<audio::AudioSource>().size();
    }
    // A scene without a physics world adds no bodies; likewise voices stay 0 when there is no
    // mixer.
    if (const auto* world = scene->findSystem<physics::PhysicsWorld>())
      counts.bodies += static_cast<size_t>(world->collisionObjectCount());
  }
  counts.scheduledCalls = engine.scheduler().pendingCount();
  counts.routines = engine.routineCount();
  if (const auto* mixer = engine.services().find<audio::Mixer>()) counts.voices = mixer->voiceCount();
  return counts;
}

// One higher figure is enough, and falls elsewhere do not offset it: 118 objects after 120 but 3
// voices after 2 still counts as growth.
bool LoadCounts::grewFrom(const LoadCounts& before) const {
  return objects > before.objects || components > before.components || bodies > before.bodies ||
         scheduledCalls > before.scheduledCalls || routines > before.routines ||
         audioSources > before.audioSources || voices > before.voices;
}

std::string LoadCounts::describe() const {
  std::ostringstream text;
  text << "objects " << objects << ", components " << components << ", bodies " << bodies << ", scheduled calls "
       << scheduledCalls << ", routines " << routines << ", audio sources " << audioSources << ", voices " << voices;
  return text.str();
}

/*
 * Turns the live scenes into one frame's plain draw data. gather() walks the objects, sorts live
 * components by kind, and puts dynamic renderers straight into the frame's items, static ones into
 * a list for the batcher, cameras into views and the first light into the sun. The batches are
 * added last, behind the dynamic items. The table of kinds and the static list outlive the call,
 * so one gatherer is meant to serve frame after frame.
 */
#include "platform/render/SceneGatherer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace render {
namespace {

// The walk reads a few flags of every object and of its components, which
// lie all over the heap: most of its time went on waiting for them. It asks
// for the object some places ahead, and for the components of the one half
// as far ahead, whose list has come in by then, so the waits overlap.
constexpr size_t kReadAhead = 8;

// Steps by 64 bytes: an object of 200 bytes gets four requests, at 0, 64, 128 and 192. A prefetch
// is a hint, so nothing here waits.
void readAhead(const engine::SceneObject& object) {
  const auto* bytes = reinterpret_cast<const char*>(&object);
  for (size_t offset = 0; offset < sizeof(engine::SceneObject); offset += 64) __builtin_prefetch(bytes + offset);
}

// Unlike readAhead(), this really reads the object to get at its list, so it stalls if the object
// has not come in yet.
void readAheadComponents(const engine::SceneObject& object) {
  for (const auto& component : object.components()) __builtin_prefetch(component.get());
}

}  // namespace

// Looks the exact type up by the address of its type_info and casts only on a miss. A class
// derived from MeshRenderer gets an entry of its own with the same kind, and types of no interest
// are stored as Other, so they too are cast once.
SceneGatherer::Kind SceneGatherer::kindOf(const engine::Component& component) {
  const std::type_info* type = &typeid(component);
  for (const auto& [known, kind] : kinds_)
    if (known == type) return kind;
  Kind kind = Kind::Other;
  if (dynamic_cast<const MeshRenderer*>(&component))
    kind = Kind::Renderer;
  else if (dynamic_cast<const Camera*>(&component))
    kind = Kind::Camera;
  else if (dynamic_cast<const DirectionalLight*>(&component))
    kind = Kind::Light;
  kinds_.emplace_back(type, kind);
  return kind;
}

// Leaves `redraw` at its default; gather() sets it for views into textures.
ViewSetup SceneGatherer::viewOf(const Camera& camera) {
  const engine::Transform& t = camera.transform();
  return {&camera, camera.viewMatrix(), t.position(), t.forward(), camera.targetTexture(), camera.drawsShadows()};
}

void SceneGatherer::gather(engine::Engine& engine, FrameContent& frame) {
  frame.items.clear();
  frame.textureViews.clear();
  frame.screenView.reset();
  frame.sun = {};
  statics_.clear();

  const Camera* firstScreenCamera = nullptr;
  const Camera* mainCamera = nullptr;
  const DirectionalLight* sun = nullptr;
  // The persistent scene first, then the loaded one, each in creation order.
  std::vector<engine::Scene*> scenes{&engine.persistentScene()};
  // A negative index means no scene is loaded, so scene() is not asked for.
  if (engine.sceneIndex() >= 0) scenes.push_back(&engine.scene());
  for (engine::Scene* scene : scenes) {
    const auto& objects = scene->objects();
    for (size_t i = 0; i < objects.size(); ++i) {
      // At object 0 this asks for object 8, and the next line for the components of object 4.
      if (i + kReadAhead < objects.size()) readAhead(*objects[i + kReadAhead]);
      if (i + kReadAhead / 2 < objects.size()) readAheadComponents(*objects[i + kReadAhead / 2]);
      const auto& object = objects[i];
      if (!object->activeInHierarchy() || object->destroyPending()) continue;
      for (const auto& component : object->components()) {
        if (!component->alive() || !component->enabled()) continue;
        const Kind kind = kindOf(*component);
        if (kind == Kind::Renderer) {
          const auto* renderer = static_cast<const MeshRenderer*>(component.get());
          if (!renderer->drawable()) continue;
          const glm::mat4 model = object->transform().localToWorld();
          if (renderer->isStatic()) {
            statics_.emplace_back(renderer, model);
            continue;
          }
          const Aabb bounds = renderer->mesh()->bounds().transformed(model);
          const auto& submeshes = renderer->mesh()->submeshes();
          for (uint32_t s = 0; s < submeshes.size(); ++s)
            if (const Material* material = renderer->materialFor(s).get())
              frame.items.push_back(
                  {renderer->mesh(), s, material, model, bounds, renderer->castsShadows(), renderer->detail()});
        } else if (kind == Kind::Camera) {
          auto* camera = static_cast<Camera*>(component.get());
          if (camera->targetTexture()) {
            frame.textureViews.push_back(viewOf(*camera));
            // Taken once per walk, and not at all for a camera that is off, so a second gather()
            // in the same frame would use up a redraw.
            frame.textureViews.back().redraw = camera->takeRedraw();
          } else {
            if (!firstScreenCamera) firstScreenCamera = camera;
            // With cameras A untagged, then B and C tagged, B gets the screen; with no tag
            // anywhere, A does.
            if (!mainCamera && object->compareTag(Camera::kMainCameraTag)) mainCamera = camera;
          }
        } else if (kind == Kind::Light && !sun) {
          sun = static_cast<const DirectionalLight*>(component.get());
        }
      }
    }
  }
  if (const Camera* chosen = mainCamera ? mainCamera : firstScreenCamera) frame.screenView = viewOf(*chosen);

  // The look comes from the loaded scene alone. It must be set before the sun below, whose ambient
  // falls back on it.
  const RenderSettings* settings = engine.sceneIndex() >= 0 ? engine.scene().findSystem<RenderSettings>() : nullptr;
  frame.look = settings ? settings->look : SceneLook{};
  if (sun) {
    frame.sun = {true, sun->direction(), sun->color() * sun->intensity(), sun->ambient(), sun->castsShadows()};
  } else {
    frame.sun.ambient = frame.look.ambientWithoutSun;
  }

  batcher_.update(statics_);
  frame.items.insert(frame.items.end(), batcher_.items().begin(), batcher_.items().end());
}

}  // namespace render

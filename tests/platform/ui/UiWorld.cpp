/*
 * Runs an engine with one empty scene for UI tests, which add canvases and elements, inject input
 * and step frames. The constructor registers the input stage before the UI system and the
 * destructor removes them in reverse. The clock is manual, so time passes only in frame().
 */
#include "tests/platform/ui/UiWorld.h"

#include "platform/ui/RectTransform.h"
#include "tests/support/TestFont.h"

namespace testing_support {

UiWorld::UiWorld() {
  engine.services().provide(input);
  engine.registerScene(0, "ui", [](engine::Scene&) {});
  engine.loadSceneNow(0);
  engine.addFrameListener(inputStage);
  engine.addFrameListener(ui);
}

// The engine is declared before the input, the stage and the UI system and so outlives them; they
// have to be taken out of it here, before they are destroyed.
UiWorld::~UiWorld() {
  engine.removeFrameListener(ui);
  engine.removeFrameListener(inputStage);
  engine.services().withdraw<input::Input>();
}

const ui::Font& UiWorld::font() { return testing_support::testFont(); }

engine::SceneObject& UiWorld::canvas(const std::string& name, int sortOrder) {
  engine::SceneObject& object = engine.scene().createObject(name);
  object.addComponent<ui::Canvas>().setSortOrder(sortOrder);
  return object;
}

engine::SceneObject& UiWorld::element(engine::SceneObject& parent, const std::string& name, glm::vec2 topLeft,
                                      glm::vec2 size) {
  engine::SceneObject& object = parent.createChild(name);
  auto& placement = object.addComponent<ui::RectTransform>();
  placement.setAnchor(glm::vec2(0.f));
  placement.setPivot(glm::vec2(0.f));
  placement.setSize(size);
  placement.setPosition(topLeft);
  return object;
}

void UiWorld::frame() {
  clock.advance(1.0 / 60.0);
  engine.frame();
}

// Press and release each get a frame of their own, so the UI sees the finger held once before it
// lifts.
void UiWorld::tap(glm::vec2 at, input::PointerId finger) {
  input.injectPointerDown(finger, at.x, at.y);
  frame();
  input.injectPointerUp(finger, at.x, at.y);
  frame();
}

}  // namespace testing_support

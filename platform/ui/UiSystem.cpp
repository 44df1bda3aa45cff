/*
 * Routes pointers to handlers through a list of captures, and answers questions about the UI as it
 * stands. A press that is accepted adds a capture, movement goes to the captured handler, and the
 * release removes the capture. Layout is not kept between calls: each query lays the canvases out
 * again, at the given screen size for drawing and at the input's window size for the rest.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/ui/DrawListBuilder.h"

namespace ui {

UiSystem::UiSystem(engine::Engine& engine, input::Input& input, const Font& font)
    : engine_(engine), input_(input), font_(font) {}

void UiSystem::onUiEvents() {
  // Handlers may switch things on and off; each edge is hit-tested afresh.
  for (const input::Pointer& pointer : input_.pointers()) {
    // In this order a quick tap that goes down and up within one frame is still pressed before it
    // is released.
    if (pointer.wentDown) press(pointer);
    if (pointer.delta != glm::vec2(0.f)) move(pointer);
    if (pointer.wentUp) release(pointer);
  }
  std::erase_if(captures_, [&](const Capture& c) { return !c.handler || !input_.pointer(c.pointer); });
}

PointerHandler* UiSystem::listening(const Capture& capture) const {
  PointerHandler* handler = capture.handler.get();
  // A handler that is switched off hears nothing but keeps its capture, so it hears movement again
  // if it is switched back on before the pointer lifts.
  return handler && handler->isActiveAndEnabled() ? handler : nullptr;
}

void UiSystem::press(const input::Pointer& pointer) {
  // A leftover capture with the same id would otherwise be the one release() finds first.
  std::erase_if(captures_, [&](const Capture& c) { return c.pointer == pointer.id; });
  const HitResult hit = hitTest(pointer.downPosition);
  if (hit.handler && hit.handler->pointerDown(pointer.id)) captures_.push_back({pointer.id, hit.handler, hit.scale});
}

void UiSystem::move(const input::Pointer& pointer) {
  for (const Capture& c : captures_)
    if (c.pointer == pointer.id)
      if (PointerHandler* handler = listening(c)) handler->pointerMoved(pointer.id, pointer.delta / c.scale);
}

void UiSystem::release(const input::Pointer& pointer) {
  const auto it =
      std::find_if(captures_.begin(), captures_.end(), [&](const Capture& c) { return c.pointer == pointer.id; });
  if (it == captures_.end()) return;
  PointerHandler* handler = listening(*it);
  // The handler is fetched first because erasing invalidates the iterator. The capture goes even
  // when the handler can no longer listen.
  captures_.erase(it);
  if (handler) handler->pointerUp(pointer.id, hitTest(pointer.position).handler == handler);
}

DrawList UiSystem::collectDrawList(int screenWidth, int screenHeight) const {
  const glm::vec2 screen(screenWidth, screenHeight);
  return buildDrawList(layOutCanvases(engine_, screen), font_, screen);
}

HitResult UiSystem::hitTest(glm::vec2 windowPoint) const { return ui::hitTest(layOutWindow(), windowPoint); }

std::optional<Rect> UiSystem::windowRect(const engine::SceneObject& object) const {
  for (const CanvasLayout& canvas : layOutWindow())
    for (const LaidOutElement& element : canvas.elements)
      if (element.object == &object) return element.rect;
  return std::nullopt;
}

engine::SceneObject* UiSystem::findBoundControl(std::string_view operation, std::optional<int> argument) const {
  const std::vector<CanvasLayout> canvases = layOutWindow();
  // Both loops run backwards so that the first match is the topmost one.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
    for (auto element = canvas->elements.rbegin(); element != canvas->elements.rend(); ++element)
      for (const PointerHandler* handler : element->object->getComponents<PointerHandler>())
        if (handler->isActiveAndEnabled() && handler->boundTo(operation, argument)) return element->object;
  return nullptr;
}

}  // namespace ui

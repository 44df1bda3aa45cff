/*
 * Builds the card as a tree of scene objects under one root, updates its countdown text and tears
 * it down again. open() keeps weak handles to the root and the countdown label; setSecondsLeft()
 * and close() check them before use, so neither touches an object that is gone. No time is counted
 * here: the seconds come from the caller, and the close button only runs the action given to
 * open(), which has to call close() itself if the card is to go.
 */
#include "platform/ads/StandInVideo.h"

#include <cmath>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ads {
namespace {

constexpr glm::vec4 kBackdrop{0.02f, 0.02f, 0.05f, 1.f};
constexpr glm::vec4 kText{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kNote{0.7f, 0.74f, 0.82f, 1.f};
constexpr glm::vec4 kCloseFace{0.85f, 0.86f, 0.9f, 1.f};
constexpr glm::vec4 kCloseText{0.06f, 0.06f, 0.08f, 1.f};

// A child of `parent` of a fixed size, its centre `offset` reference units
// from the anchor point (the canvas is 1280x720 reference units, y down).
engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                             glm::vec2 offset = {}) {
  engine::SceneObject& object = parent.createChild(name);
  auto& rect = object.addComponent<ui::RectTransform>();
  rect.setAnchor(anchor);
  rect.setSize(size);
  rect.setPosition(offset);
  return object;
}

ui::Text& label(engine::SceneObject& object, const std::string& content, float size, const glm::vec4& colour) {
  auto& text = object.addComponent<ui::Text>();
  text.setText(content);
  text.setFontSize(size);
  text.setAlignment(ui::HorizontalAlign::Centre, ui::VerticalAlign::Middle);
  text.setColor(colour);
  // The backdrop stops fingers; the labels need not.
  text.setRaycastTarget(false);
  return text;
}

std::string countdownText(double seconds) {
  // Rounds up, so 4.2 shows as 5 and 0.3 still shows as 1; negative input counts as 0. The 1e-9
  // absorbs floating-point drift: 5.0000000001 shows as 5, not 6.
  const int whole = static_cast<int>(std::ceil(std::fmax(seconds, 0.0) - 1e-9));
  return "Reward in " + std::to_string(whole) + " s";
}

}  // namespace

void StandInVideo::open(engine::Engine& engine, double seconds, std::function<void()> onClose) {
  engine_ = &engine;
  onClose_ = std::make_shared<std::function<void()>>(std::move(onClose));

  engine::SceneObject& root = engine.persistentScene().createObject(kObjectName);
  root.addComponent<ui::Canvas>().setSortOrder(kSortOrder);
  root.addComponent<ui::RectTransform>().stretch();

  engine::SceneObject& backdrop = root.createChild("Backdrop");
  backdrop.addComponent<ui::RectTransform>().stretch();
  backdrop.addComponent<ui::Image>().setColor(kBackdrop);

  label(element(root, "Title", {0.5f, 0.3f}, {1100.f, 90.f}), kTitle, 60.f, kText);
  label(element(root, "Note", {0.5f, 0.42f}, {1100.f, 60.f}),
        "The built-in simulated ad SDK shows this card where an advert would play.", 26.f, kNote);
  countdown_ = &label(element(root, "Countdown", {0.5f, 0.6f}, {600.f, 70.f}), countdownText(seconds), 44.f, kText);

  // Anchored to the top right corner, y down: the centre lies at (1170, 60) on a 1280x720 canvas,
  // which leaves 25 units between the button and both the top and right edges.
  engine::SceneObject& closeButton = element(root, "CloseButton", {1.f, 0.f}, {170.f, 70.f}, {-110.f, 60.f});
  auto& face = closeButton.addComponent<ui::Image>();
  face.setColor(kCloseFace);
  face.setCornerRadius(14.f);
  // Locking takes a strong reference for the length of the call, so an action that calls close(),
  // which resets onClose_, does not destroy the function while it is still running.
  std::weak_ptr<std::function<void()>> action = onClose_;
  closeButton.addComponent<ui::Button>().setClick({kCloseOperation, [action] {
                                                     if (auto call = action.lock()) (*call)();
                                                   }});
  engine::SceneObject& caption = closeButton.createChild("Text");
  caption.addComponent<ui::RectTransform>().stretch();
  label(caption, "Close", 32.f, kCloseText);

  root_ = &root;
  // Keys and pads go to the video, as they would to a real one's own screen.
  if (auto* input = engine.services().find<input::Input>()) input->setCovered(true);
}

void StandInVideo::setSecondsLeft(double seconds) {
  if (ui::Text* text = countdown_.get()) text->setText(countdownText(seconds));
}

void StandInVideo::close() {
  // Released before anything else, so a click that arrives between closing and the deferred
  // destruction finds an expired pointer and does nothing.
  onClose_.reset();
  engine::SceneObject* root = root_.get();
  root_.reset();
  countdown_.reset();
  // A card that was never opened or is already closed leaves here, before engine_ is used, which
  // is null until open(). This lets the destructor call close() in any state.
  if (!root) return;
  if (auto* input = engine_->services().find<input::Input>()) input->setCovered(false);
  root->setActive(false);
  engine_->destroy(*root);
}

}  // namespace ads

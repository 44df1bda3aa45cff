/*
 * Steps the colour channels through a fixed sequence, one branch a frame, and hands the result to
 * the material. onStart must run first to set Rbool, which lets the sequence move.
 */
#include "race/TextureChanging.h"

#include <string>

#include "platform/engine/Log.h"

namespace {

std::string logNumber(float value) {
  std::string text = std::to_string(value);
  // to_string writes six decimals, so "255.000000" is cut to "255." and then loses its point;
  // "0.000000" ends as "0".
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void TextureChanging::onStart() {
  R = G = B = 0.f;
  T = 255.f;
  Rbool = true;
}

void TextureChanging::onUpdate() {
  if (engine::Log::wanted(engine::LogLevel::Info)) engine::Log::info(logNumber(R));
  if (Rbool) {
    // The order of the tests makes the sequence: each channel takes 51 frames (255 / 5) and must
    // finish before the next branch is reached. After 153 frames no branch matches and the colour
    // holds.
    if (B < 255.f) {
      G = 0.f;
      R = 255.f;
      B += 5.f;
      engine::Log::info("First");
    } else if (R > 0.f) {
      G = 0.f;
      B = 255.f;
      R -= 5.f;
    } else if (G < 255.f) {
      B = 255.f;
      R = 0.f;
      G += 5.f;
      engine::Log::info("3rd");
    }
  }
  if (MatOfObj) MatOfObj->setColor(glm::vec4(R, G, B, T));
}

#pragma once
// Runs a material's colour once through three sweeps, five steps a frame:
// blue up with red full, red down, then green up, ending on (0, 255, 255).
// The values go to the material as they are, on the 0..255 scale, so the sign
// glows far past full intensity, which is how the sign has always looked.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

class TextureChanging : public engine::Component {
 public:
  std::shared_ptr<render::Material> MatOfObj;
  float R = 0.f;
  float G = 0.f;
  float B = 0.f;
  float T = 255.f;
  bool Rbool = false;

 protected:
  void onStart() override;
  void onUpdate() override;
};

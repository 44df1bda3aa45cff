#pragma once
// Carries the engine's global audio pause to the mixer once per frame, at the
// end of the frame, so a pause set by game code is heard in the same frame.
// The app keeps one for as long as both the engine and the mixer live.
#include "platform/engine/FrameListener.h"

namespace engine {
class Engine;
}

namespace audio {

class Mixer;

class GlobalPauseFeed : public engine::FrameListener {
 public:
  GlobalPauseFeed(engine::Engine& engine, Mixer& mixer);
  ~GlobalPauseFeed() override;
  GlobalPauseFeed(const GlobalPauseFeed&) = delete;
  GlobalPauseFeed& operator=(const GlobalPauseFeed&) = delete;

  void onRender() override;

 private:
  engine::Engine& engine_;
  Mixer& mixer_;
};

}  // namespace audio

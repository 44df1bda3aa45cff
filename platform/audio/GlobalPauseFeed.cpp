/*
 * Registers as a frame listener on construction and unregisters on destruction, copying the
 * engine's pause flag to the mixer at once and on each onRender.
 */
#include "platform/audio/GlobalPauseFeed.h"

#include "platform/audio/Mixer.h"
#include "platform/engine/Engine.h"

namespace audio {

GlobalPauseFeed::GlobalPauseFeed(engine::Engine& engine, Mixer& mixer) : engine_(engine), mixer_(mixer) {
  engine_.addFrameListener(*this);
  mixer_.setPaused(engine_.audioPaused());
}

GlobalPauseFeed::~GlobalPauseFeed() { engine_.removeFrameListener(*this); }

void GlobalPauseFeed::onRender() { mixer_.setPaused(engine_.audioPaused()); }

}  // namespace audio

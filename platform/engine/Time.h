#pragma once
// Frame and physics-step time. The time scale stretches game time; the
// physics always steps by the same fixed amount of game time, and the scaled
// frame time feeds the accumulator that decides how many steps a frame owes.

namespace engine {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kDefaultMaxStepsPerFrame = 8;
  // A frame longer than this (a breakpoint, the app coming back from the
  // background) counts as this long, so no huge step follows.
  static constexpr double kMaxRealFrame = 0.25;
  // Rounding slack when asking whether a moment has come: a step, delay or
  // wait that ends on a frame boundary falls due in that frame, not the next.
  static constexpr double kTolerance = 1e-9;

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }

  // Inside physics-step work this is the fixed step, otherwise the scaled frame time.
  float deltaTime() const { return inPhysicsStep_ ? kFixedStep : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  // The real length the frame counted, at full precision: what a recording
  // keeps to give the frame again the same length.
  double realFrameLength() const { return realFrameLength_; }
  float fixedDeltaTime() const { return kFixedStep; }
  // Game time since the engine started (scaled), and real time (unscaled).
  double time() const { return gameTime_; }
  double realTime() const { return realTime_; }
  long frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  int maxStepsPerFrame() const { return maxStepsPerFrame_; }
  void setMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 1 ? 1 : steps; }
  // On a virtual clock a long frame is chosen, not a stall: catching up, a
  // frame keeps all of its time and runs every step it owes, with no cap.
  bool catchesUp() const { return catchUp_; }
  void setCatchUp(bool on) { catchUp_ = on; }

  // Engine internals: advance one frame by a real duration; returns the number of
  // physics steps the frame owes (capped unless catching up; the excess is dropped).
  int beginFrame(double realDelta);
  void setInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }
  void endPhysicsStep() { physicsTime_ += kFixedStep; }
  double physicsTime() const { return physicsTime_; }
  // How far game time has run past the last physics step, in steps (0..1).
  double stepFraction() const { return accumulator_ / kFixedStep; }
  // The same in seconds, exactly: a replayed race starts from the point
  // between steps its recording started from.
  double stepRemainder() const { return accumulator_; }
  void setStepRemainder(double seconds) { accumulator_ = seconds < 0.0 ? 0.0 : seconds; }

 private:
  float timeScale_ = 1.f;
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  double realFrameLength_ = 0.0;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  double physicsTime_ = 0.0;
  double accumulator_ = 0.0;
  long frameCount_ = 0;
  int maxStepsPerFrame_ = kDefaultMaxStepsPerFrame;
  bool inPhysicsStep_ = false;
  bool catchUp_ = false;
};

}  // namespace engine

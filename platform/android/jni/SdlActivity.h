#pragma once
// The JNI environment and the activity SDL runs the game in, for one call
// into Java. SDL hands the activity over as a local reference and the game's
// thread has no Java frame to free it, so it is released when this goes.
#include <jni.h>

namespace android {

class SdlActivity {
 public:
  SdlActivity();
  ~SdlActivity();
  SdlActivity(const SdlActivity&) = delete;
  SdlActivity& operator=(const SdlActivity&) = delete;

  // False (and logged) when SDL has no environment or no activity to give.
  bool available() const { return env_ && activity_; }
  JNIEnv* env() const { return env_; }
  jobject activity() const { return activity_; }

 private:
  JNIEnv* env_;
  jobject activity_ = nullptr;
};

}  // namespace android

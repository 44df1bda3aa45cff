/*
 * Fetches SDL's JNI environment and activity on construction, logs if either is missing, and
 * releases the activity reference on destruction.
 */
#include "platform/android/jni/SdlActivity.h"

#include "platform/android/jni/SdlAndroid.h"
#include "platform/engine/Log.h"

namespace android {

SdlActivity::SdlActivity() : env_(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) {
  if (env_) activity_ = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!available()) engine::Log::warning("no Java activity from SDL; the call into Java is skipped");
}

SdlActivity::~SdlActivity() {
  if (activity_) env_->DeleteLocalRef(activity_);
}

}  // namespace android

/*
 * Asks the activity SDL runs in for its package name on Android; other builds return nothing and
 * need no JNI.
 */
#include "platform/android/AppIdentity.h"

#ifdef __ANDROID__
#include "platform/android/jni/AndroidAppIdentity.h"
#include "platform/android/jni/SdlActivity.h"
#endif

namespace android {

std::optional<std::string> platformPackageName() {
#ifdef __ANDROID__
  const SdlActivity sdl;
  if (!sdl.available()) return std::nullopt;
  return readPackageName(sdl.env(), sdl.activity());
#else
  return std::nullopt;
#endif
}

}  // namespace android

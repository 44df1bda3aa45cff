#pragma once
// The running app's package identifier, as Android reports it to its activity.
#include <jni.h>

#include <optional>
#include <string>

namespace android {

// Nothing when Java threw (cleared and logged). `env` and `activity` are not null.
std::optional<std::string> readPackageName(JNIEnv* env, jobject activity);

}  // namespace android

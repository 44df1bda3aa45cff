#include "platform/android/jni/AndroidAppIdentity.h"

#include "platform/android/jni/JniScope.h"

namespace android {
namespace {

// The activity's class and the name.
constexpr jint kLocalReferences = 2;

}  // namespace

std::optional<std::string> readPackageName(JNIEnv* env, jobject activity) {
  JniScope java(env, "package name", kLocalReferences);
  if (!java.entered()) return std::nullopt;

  const jmethodID getPackageName = java.method(env->GetObjectClass(activity), "getPackageName", "()Ljava/lang/String;");
  if (!getPackageName) return std::nullopt;
  const auto name = static_cast<jstring>(env->CallObjectMethod(activity, getPackageName));
  if (java.threw("getPackageName") || !name) return std::nullopt;
  // Package names are ASCII letters, digits, '_' and '.', the same in Java's modified UTF-8.
  const char* chars = env->GetStringUTFChars(name, nullptr);
  if (java.threw("reading the name")) return std::nullopt;
  std::string result(chars);
  env->ReleaseStringUTFChars(name, chars);
  return result;
}

}  // namespace android

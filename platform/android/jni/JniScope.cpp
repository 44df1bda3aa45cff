/*
 * Wraps JNI calls so that a Java exception is cleared and logged before the next call is made. The
 * constructor pushes a local-reference frame and the destructor pops it; in between, the lookup
 * helpers pass their own calls through threw(). Calls a user makes directly on the environment
 * need a threw() straight after them.
 */
#include "platform/android/jni/JniScope.h"

#include "platform/android/jni/JavaString.h"
#include "platform/engine/Log.h"

namespace android {

JniScope::JniScope(JNIEnv* env, std::string_view task, jint capacity) : env_(env), task_(task) {
  entered_ = env_->PushLocalFrame(capacity) == 0;
  // A failed push leaves an OutOfMemoryError pending; threw() is called here to clear and log it,
  // so its result is not needed.
  if (!entered_) threw("making room for local references");
}

JniScope::~JniScope() {
  // Null carries no reference out of the frame: objects obtained inside the scope are invalid
  // afterwards, so results must be copied into C++ values first.
  if (entered_) env_->PopLocalFrame(nullptr);
}

bool JniScope::threw(std::string_view step) {
  if (!env_->ExceptionCheck()) return false;
  env_->ExceptionClear();
  engine::Log::warning(task_ + ": Java threw at " + std::string(step) + "; stopped");
  return true;
}

jclass JniScope::findClass(const char* name) {
  const jclass found = env_->FindClass(name);
  return threw(std::string("class ") + name) ? nullptr : found;
}

jmethodID JniScope::method(jclass type, const char* name, const char* signature) {
  const jmethodID found = env_->GetMethodID(type, name, signature);
  return threw(std::string("method ") + name) ? nullptr : found;
}

jmethodID JniScope::staticMethod(jclass type, const char* name, const char* signature) {
  const jmethodID found = env_->GetStaticMethodID(type, name, signature);
  return threw(std::string("method ") + name) ? nullptr : found;
}

jobject JniScope::staticField(jclass type, const char* name, const char* signature) {
  const jfieldID field = env_->GetStaticFieldID(type, name, signature);
  if (threw(std::string("field ") + name)) return nullptr;
  return env_->GetStaticObjectField(type, field);
}

jstring JniScope::string(std::string_view utf8) {
  const jstring made = newJavaString(env_, utf8);
  return threw("making a string") ? nullptr : made;
}

}  // namespace android

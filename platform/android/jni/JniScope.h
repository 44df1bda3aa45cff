#pragma once
// One call from the game's thread into Java, kept clean. That thread has no
// Java frame that would free local references behind it, so the call runs in
// a local-reference frame of its own, popped when the scope goes. A pending
// Java exception makes every later JNI call undefined, so each step that can
// throw is checked, and the first exception is cleared, logged in one line
// and ends the call: the game carries on without what it asked for.
#include <jni.h>

#include <string>
#include <string_view>

namespace android {

class JniScope {
 public:
  // `task` names the call in the log; `capacity` is how many local references it makes.
  JniScope(JNIEnv* env, std::string_view task, jint capacity);
  ~JniScope();
  JniScope(const JniScope&) = delete;
  JniScope& operator=(const JniScope&) = delete;

  // False when the frame could not be pushed; nothing more may be asked of Java then.
  bool entered() const { return entered_; }
  // Whether the JNI call just made threw; if it did, the exception is cleared and `step` logged.
  bool threw(std::string_view step);

  // Lookups and strings, each checked: null once Java threw.
  jclass findClass(const char* name);
  jmethodID method(jclass type, const char* name, const char* signature);
  jmethodID staticMethod(jclass type, const char* name, const char* signature);
  jobject staticField(jclass type, const char* name, const char* signature);
  jstring string(std::string_view utf8);

 private:
  JNIEnv* env_;
  std::string task_;
  bool entered_ = false;
};

}  // namespace android

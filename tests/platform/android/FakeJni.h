#pragma once
// A stand-in Java VM behind a real JNIEnv function table, for testing the
// calls into Java on a machine without one. It knows only the members of
// Android's Intent and Activity that the game uses, so a wrong class, member
// name or signature throws as it would on a phone. It records every JNI call
// in order, names the objects it hands out so a test can read what Java saw,
// keeps account of local references and frames, fails the test on a call made
// with an exception pending or with a freed reference, and throws at a chosen
// call. Functions the game does not use stay null: calling one crashes.
#include <jni.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class FakeJni : public JNIEnv {
 public:
  explicit FakeJni(std::string packageName = "org.example.gravadrome");
  FakeJni(const FakeJni&) = delete;
  FakeJni& operator=(const FakeJni&) = delete;

  // The game's activity, held by the test (not a local reference).
  jobject activity() { return activity_; }
  // A new local reference to the activity, as SDL hands it over.
  jobject newActivityReference();

  // Every JNI call in order: "PushLocalFrame", "FindClass android/content/Intent", "ExceptionCheck"...
  const std::vector<std::string>& calls() const { return calls_; }
  // What Java itself was asked, objects by name: "new Intent()", "intent.setType(\"text/plain\")".
  const std::vector<std::string>& java() const { return java_; }
  // Every string made, in UTF-16.
  const std::vector<std::u16string>& strings() const { return strings_; }
  // Local references not yet freed by their frame or by DeleteLocalRef.
  int liveLocalReferences() const;
  bool exceptionPending() const { return pending_; }

  // The call (its index in calls()) that throws instead of doing its work.
  void throwAt(size_t call) { throwAt_ = call; }
  // Whether a JNI call (an entry of calls()) is one that can throw.
  static bool canThrow(const std::string& call);

 private:
  struct Member {
    std::string owner;      // the class's short name
    std::string name;
    std::string signature;
    bool isStatic = false;
    // What a call returns: empty for nothing, "this" for the receiver, "package name"
    // for the app's package name, else the name of a new intent.
    std::string result;
  };
  struct Class {
    std::string name;  // as FindClass takes it
    std::vector<Member> methods;
    std::vector<Member> fields;
  };
  struct Object {
    explicit Object(std::string objectName) : name(std::move(objectName)) {}
    std::string name;
    const Class* type = nullptr;        // set for class objects
    const Class* instanceOf = nullptr;  // set for intents and the activity
    std::optional<std::u16string> text;  // set for strings
    int frame = -1;  // the local frame that owns it (0 outside any); -1 for the test's own
    bool live = true;
  };

  static FakeJni& of(JNIEnv* env) { return *static_cast<FakeJni*>(env); }

  // Records a call; true when it is the one that throws (the exception is then pending).
  bool enter(std::string call, bool allowedWithPending = false);
  jobject make(Object object, bool local = true);
  Object& use(jobject handle);
  const Member* find(const std::vector<Member>& members, const char* name, const char* signature, bool isStatic);
  jobject invoke(jobject receiver, jmethodID method, va_list args);

  jint pushLocalFrame(jint capacity);
  jobject popLocalFrame(jobject result);
  jclass findClass(const char* name);
  jmethodID methodId(jclass type, const char* name, const char* signature, bool isStatic);
  jfieldID staticFieldId(jclass type, const char* name, const char* signature);
  jobject staticObjectField(jclass type, jfieldID field);
  jobject newObject(jclass type, jmethodID method, va_list args);
  jobject call(const char* kind, jobject receiver, jmethodID method, va_list args);
  jclass objectClass(jobject object);
  jstring newString(const jchar* units, jsize length);
  const char* stringUtfChars(jstring text);
  void releaseStringUtfChars(jstring text, const char* chars);
  void deleteLocalRef(jobject object);

  JNINativeInterface_ table_{};
  Class intent_;
  Class activityClass_;
  std::string packageName_;
  std::deque<Object> objects_;  // a deque, so handles (addresses) stay put
  std::vector<jint> frames_;    // the capacity of each pushed frame
  std::deque<std::string> utfChars_;
  jobject activity_ = nullptr;
  std::vector<std::string> calls_;
  std::vector<std::string> java_;
  std::vector<std::u16string> strings_;
  std::optional<size_t> throwAt_;
  bool pending_ = false;
};

}  // namespace testing_support

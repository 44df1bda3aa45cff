/*
 * Builds and starts a text share through JNI, one Java call at a time: create the Intent, set its
 * action and type, add the subject and text, wrap it in a chooser, then start that from the
 * activity. Each step relies on references and method IDs obtained before it, so a failure returns
 * false at once, and the JniScope declared first frees the local references made so far.
 */
#include "platform/android/jni/AndroidShareIntent.h"

#include "platform/android/jni/JniScope.h"

namespace android {
namespace {

// Every local reference the call makes: classes, the intents each builder
// method hands back, the constants and the strings.
constexpr jint kLocalReferences = 16;

constexpr const char* kString = "Ljava/lang/String;";
// Intent's builders return the intent itself; the result is not needed.
constexpr const char* kSetString = "(Ljava/lang/String;)Landroid/content/Intent;";
// putExtra is overloaded in Java; this descriptor selects the overload that takes two Strings.
constexpr const char* kPutStringExtra = "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;";
// The title parameter is declared as CharSequence, and JNI matches descriptors exactly, so it must
// be written that way although a String is passed.
constexpr const char* kCreateChooser = "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;";

}  // namespace

bool openShareChooser(JNIEnv* env, jobject activity, std::string_view subject, std::string_view body) {
  // The calls below make 15 local references, counting the intent each builder hands back and the
  // activity's class at the end, so 16 is enough. Raise the capacity when adding steps.
  JniScope java(env, "share sheet", kLocalReferences);
  if (!java.entered()) return false;

  const jclass intentClass = java.findClass("android/content/Intent");
  if (!intentClass) return false;
  const jmethodID construct = java.method(intentClass, "<init>", "()V");
  if (!construct) return false;
  const jobject intent = env->NewObject(intentClass, construct);
  if (java.threw("new Intent")) return false;

  const jobject actionSend = java.staticField(intentClass, "ACTION_SEND", kString);
  if (!actionSend) return false;
  const jmethodID setAction = java.method(intentClass, "setAction", kSetString);
  if (!setAction) return false;
  env->CallObjectMethod(intent, setAction, actionSend);
  if (java.threw("setAction")) return false;

  const jmethodID setType = java.method(intentClass, "setType", kSetString);
  if (!setType) return false;
  const jstring plainText = java.string("text/plain");
  if (!plainText) return false;
  env->CallObjectMethod(intent, setType, plainText);
  if (java.threw("setType")) return false;

  const jmethodID putExtra = java.method(intentClass, "putExtra", kPutStringExtra);
  if (!putExtra) return false;
  const jobject extraSubject = java.staticField(intentClass, "EXTRA_SUBJECT", kString);
  if (!extraSubject) return false;
  const jstring subjectText = java.string(subject);
  if (!subjectText) return false;
  env->CallObjectMethod(intent, putExtra, extraSubject, subjectText);
  if (java.threw("putExtra subject")) return false;
  const jobject extraText = java.staticField(intentClass, "EXTRA_TEXT", kString);
  if (!extraText) return false;
  const jstring bodyText = java.string(body);
  if (!bodyText) return false;
  env->CallObjectMethod(intent, putExtra, extraText, bodyText);
  if (java.threw("putExtra text")) return false;

  const jmethodID createChooser = java.staticMethod(intentClass, "createChooser", kCreateChooser);
  if (!createChooser) return false;
  const jstring title = java.string("Share Via");
  if (!title) return false;
  const jobject chooser = env->CallStaticObjectMethod(intentClass, createChooser, intent, title);
  if (java.threw("createChooser")) return false;

  const jmethodID startActivity =
      java.method(env->GetObjectClass(activity), "startActivity", "(Landroid/content/Intent;)V");
  if (!startActivity) return false;
  env->CallVoidMethod(activity, startActivity, chooser);
  // startActivity returns nothing, so a pending exception is the only sign of failure. True means
  // the chooser was started, not that the player shared anything.
  return !java.threw("startActivity");
}

}  // namespace android

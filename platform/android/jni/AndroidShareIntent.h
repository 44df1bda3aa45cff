#pragma once
// Android's share chooser for a plain-text message, started from the game's
// activity: an ACTION_SEND intent of type text/plain carrying the subject and
// the text, wrapped in a chooser so the player picks the app every time.
#include <jni.h>

#include <string_view>

namespace android {

// True once the chooser was started. `env` and `activity` are not null; a Java
// exception at any step is cleared and logged and ends the call.
bool openShareChooser(JNIEnv* env, jobject activity, std::string_view subject, std::string_view body);

}  // namespace android

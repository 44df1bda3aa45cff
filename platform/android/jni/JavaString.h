#pragma once
// A Java string from UTF-8 text. JNI's own NewStringUTF wants Java's modified
// UTF-8, and a malformed byte there aborts the app under the VM's JNI checks;
// the texts shared come partly from settings a player can edit, so the text
// goes over as UTF-16 instead, each malformed byte read as U+FFFD.
#include <jni.h>

#include <string_view>

namespace android {

// A new local reference, or null with a Java exception pending.
jstring newJavaString(JNIEnv* env, std::string_view utf8);

}  // namespace android

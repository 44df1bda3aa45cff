/*
 * Turns UTF-8 into UTF-16 code units and makes a Java string from them.
 */
#include "platform/android/jni/JavaString.h"

#include <vector>

#include "platform/ui/Utf8.h"

namespace android {

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
  std::vector<jchar> units;
  units.reserve(utf8.size());
  for (char32_t c : ui::decodeUtf8(utf8)) {
    if (c < 0x10000) {
      units.push_back(static_cast<jchar>(c));
    } else {
      // Characters above 16 bits need a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and
      // 0xDE00.
      c -= 0x10000;
      units.push_back(static_cast<jchar>(0xD800 + (c >> 10)));
      units.push_back(static_cast<jchar>(0xDC00 + (c & 0x3FF)));
    }
  }
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

}  // namespace android

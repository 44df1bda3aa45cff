#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/android/jni/AndroidAppIdentity.h"
#include "platform/android/jni/AndroidShareIntent.h"
#include "platform/android/jni/JavaString.h"
#include "platform/android/jni/SdlActivity.h"
#include "platform/engine/Log.h"
#include "tests/platform/android/FakeJni.h"

using testing::Contains;
using testing::ElementsAre;
using testing_support::FakeJni;

namespace {

FakeJni* sdlJni = nullptr;  // what the stand-ins for SDL below hand out

// Runs `call` once as it goes on a phone, then once more for every JNI call in
// that run that can throw, with Java throwing there: the exception is cleared,
// nothing more is asked of Java, the frame is popped and one line is logged.
void expectEveryThrowToStopTheCall(const std::function<bool(FakeJni&)>& call) {
  FakeJni clean;
  ASSERT_TRUE(call(clean));
  const std::vector<std::string> steps = clean.calls();
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), "PushLocalFrame");
  EXPECT_EQ(steps.back(), "PopLocalFrame");
  EXPECT_EQ(clean.liveLocalReferences(), 0);
  for (size_t i = 0; i < steps.size(); ++i) {
    if (!FakeJni::canThrow(steps[i])) continue;
    // PushLocalFrame tells by its result whether it threw.
    if (i > 0) {
      EXPECT_TRUE(i + 1 < steps.size() && steps[i + 1] == "ExceptionCheck") << "no exception check after " << steps[i];
    }

    SCOPED_TRACE("Java throws at " + steps[i]);
    FakeJni jni;
    jni.throwAt(i);
    engine::LogCapture log;
    EXPECT_FALSE(call(jni));
    std::vector<std::string> expected(steps.begin(), steps.begin() + static_cast<long>(i) + 1);
    expected.insert(expected.end(), {"ExceptionCheck", "ExceptionClear"});
    if (i > 0) expected.push_back("PopLocalFrame");  // a frame that failed to push is not popped
    EXPECT_EQ(jni.calls(), expected);
    EXPECT_FALSE(jni.exceptionPending());
    EXPECT_EQ(jni.liveLocalReferences(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
  }
}

bool share(FakeJni& jni) { return android::openShareChooser(&jni, jni.activity(), "Gravadrome", "Hi\n link"); }

}  // namespace

// SDL's two Android functions, standing in for the real ones in this test program.
extern "C" void* SDL_AndroidGetJNIEnv(void) { return sdlJni ? static_cast<JNIEnv*>(sdlJni) : nullptr; }
extern "C" void* SDL_AndroidGetActivity(void) { return sdlJni ? sdlJni->newActivityReference() : nullptr; }

TEST(AndroidShareIntentTest, SendsPlainTextThroughAChooserStartedByTheActivity) {
  FakeJni jni;
  EXPECT_TRUE(share(jni));
  EXPECT_THAT(jni.calls(), Contains("FindClass android/content/Intent"));
  EXPECT_THAT(jni.java(), ElementsAre("new Intent()",                                 //
                                      "intent.setAction(Intent.ACTION_SEND)",         //
                                      "intent.setType(\"text/plain\")",               //
                                      "intent.putExtra(Intent.EXTRA_SUBJECT, \"Gravadrome\")",
                                      "intent.putExtra(Intent.EXTRA_TEXT, \"Hi\n link\")",
                                      "Intent.createChooser(intent, \"Share Via\")",  //
                                      "activity.startActivity(chooser)"));
  EXPECT_THAT(jni.calls(), testing::Not(Contains("ExceptionClear")));
}

TEST(AndroidShareIntentTest, AJavaExceptionAtAnyStepIsClearedAndEndsTheCall) {
  expectEveryThrowToStopTheCall(share);
}

TEST(AndroidAppIdentityTest, ReadsThePackageNameFromTheActivity) {
  FakeJni jni("org.example.stunts");
  EXPECT_EQ(android::readPackageName(&jni, jni.activity()), "org.example.stunts");
  EXPECT_THAT(jni.java(), ElementsAre("activity.getPackageName()"));
  EXPECT_THAT(jni.calls(), Contains("ReleaseStringUTFChars \"org.example.stunts\""));
  expectEveryThrowToStopTheCall(
      [](FakeJni& each) { return android::readPackageName(&each, each.activity()).has_value(); });
}

TEST(JavaStringTest, TextReachesJavaAsUtf16WithMalformedBytesReplaced) {
  FakeJni jni;
  android::newJavaString(&jni, "Caf\xC3\xA9 \xF0\x9F\x8F\x8E \xFF end");
  EXPECT_THAT(jni.strings(), ElementsAre(u"Caf\u00E9 \U0001F3CE \uFFFD end"));
}

TEST(SdlActivityTest, ReleasesTheActivitySdlHandsOverAndCopesWithoutOne) {
  FakeJni jni;
  sdlJni = &jni;
  {
    const android::SdlActivity sdl;
    ASSERT_TRUE(sdl.available());
    EXPECT_TRUE(android::openShareChooser(sdl.env(), sdl.activity(), "subject", "body"));
  }
  EXPECT_EQ(jni.calls().back(), "DeleteLocalRef activity");
  EXPECT_EQ(jni.liveLocalReferences(), 0);

  sdlJni = nullptr;  // a thread SDL never attached to Java
  engine::LogCapture log;
  const android::SdlActivity none;
  EXPECT_FALSE(none.available());
  EXPECT_EQ(log.lines().size(), 1u);
}

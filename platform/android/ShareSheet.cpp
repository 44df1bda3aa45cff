/*
 * Routes a share request to Android's chooser or, in other builds, to SDL's clipboard, and
 * remembers it with its outcome. share() decides whether anything is really delivered, while
 * deliver() has its route fixed at compile time and turns a failure into an outcome the caller can
 * act on.
 */
#include "platform/android/ShareSheet.h"

#ifdef __ANDROID__
#include "platform/android/jni/AndroidShareIntent.h"
#include "platform/android/jni/SdlActivity.h"
#else
#include <SDL.h>

#include "platform/engine/Log.h"
#endif

namespace android {

ShareOutcome ShareSheet::share(const std::string& subject, const std::string& body) {
  const ShareOutcome outcome = sharesForReal_ ? deliver(subject, body) : ShareOutcome::Recorded;
  lastRequest_ = Request{subject, body, outcome};
  return outcome;
}

ShareOutcome ShareSheet::deliver(const std::string& subject, const std::string& body) const {
#ifdef __ANDROID__
  const SdlActivity sdl;
  // The order of the && matters: openShareChooser() requires a non-null environment and activity,
  // so availability is tested first.
  return sdl.available() && openShareChooser(sdl.env(), sdl.activity(), subject, body) ? ShareOutcome::ChooserOpened
                                                                                        : ShareOutcome::Failed;
#else
  // The clipboard belongs to SDL's video system; without it there is nowhere to put the text.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    engine::Log::warning("share: no clipboard without the video system; nothing shared");
    return ShareOutcome::Failed;
  }
  if (SDL_SetClipboardText(body.c_str()) != 0) {
    engine::Log::warning(std::string("share: could not copy to the clipboard: ") + SDL_GetError());
    return ShareOutcome::Failed;
  }
  return ShareOutcome::CopiedToClipboard;
#endif
}

}  // namespace android

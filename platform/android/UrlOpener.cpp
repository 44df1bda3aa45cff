#include "platform/android/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/engine/Log.h"

namespace android {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // std::tolower is undefined for negative values other than EOF, and a plain char can be
           // negative, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool isWebAddress(std::string_view url) {
  return startsWithIgnoringCase(url, "https://") || startsWithIgnoringCase(url, "http://");
}

}  // namespace

void UrlOpener::open(const std::string& url) {
  lastOpened_ = url;
  if (!isWebAddress(url)) {
    engine::Log::warning("not opening \"" + url + "\": only http and https addresses are opened");
    return;
  }
  if (!opensForReal_) return;
  if (SDL_OpenURL(url.c_str()) != 0)
    engine::Log::warning("could not open \"" + url + "\": " + SDL_GetError());
}

}  // namespace android

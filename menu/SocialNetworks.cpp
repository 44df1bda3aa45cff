/*
 * Hands the text to the share sheet service; true means it was copied to the clipboard instead.
 */
#include "menu/SocialNetworks.h"

#include "platform/android/ShareSheet.h"
#include "platform/engine/Engine.h"

bool SocialNetworks::ShareText(engine::Engine& engine, const std::string& subject, const std::string& body) {
  return engine.service<android::ShareSheet>().share(subject, body) == android::ShareOutcome::CopiedToClipboard;
}

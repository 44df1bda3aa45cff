#pragma once
// The share sheet: a plain-text message with a subject, offered to whatever
// app the player picks (on a desktop the text goes to the clipboard).
#include <string>

namespace engine {
class Engine;
}

class SocialNetworks {
 public:
  // True when the text went to the clipboard rather than to a share sheet, so
  // the menu can say so.
  static bool ShareText(engine::Engine& engine, const std::string& subject, const std::string& body);
};

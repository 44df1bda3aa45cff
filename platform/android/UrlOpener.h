#pragma once
// Opens the store listing, the publisher's page and the privacy policy with
// the system's URL handler. The addresses are built from settings, which a
// player can edit, so only http and https addresses are handed on: anything
// else could start a local program or a file. Headless runs switch real
// opening off and read back what the game asked for.
#include <string>

namespace android {

class UrlOpener {
 public:
  // Remembers `url`, then opens it unless real opening is off. A refused or
  // failed address is logged; the game carries on either way.
  void open(const std::string& url);
  // The address of the last call; empty until the first one.
  const std::string& lastOpened() const { return lastOpened_; }

  bool opensForReal() const { return opensForReal_; }
  void setOpensForReal(bool forReal) { opensForReal_ = forReal; }

 private:
  std::string lastOpened_;
  bool opensForReal_ = true;
};

}  // namespace android

#pragma once
// Hands a short text to whatever the player wants to share it with. On
// Android that is the system's share chooser; a desktop has none, so the body
// goes to the clipboard and the caller tells the player it is there. Headless
// runs switch real sharing off and read back the last request.
#include <optional>
#include <string>

namespace android {

enum class ShareOutcome {
  Recorded,           // real sharing is off: only remembered
  ChooserOpened,      // Android's share chooser was started
  CopiedToClipboard,  // desktop: the body is on the clipboard, worth a notice on screen
  Failed,             // nothing happened; the reason is in the log
};

class ShareSheet {
 public:
  struct Request {
    std::string subject;
    std::string body;
    ShareOutcome outcome = ShareOutcome::Recorded;
  };

  // Shares `body` under `subject` (the subject is dropped by the clipboard).
  ShareOutcome share(const std::string& subject, const std::string& body);
  // The last request and how it ended; empty until the first one.
  const std::optional<Request>& lastRequest() const { return lastRequest_; }

  bool sharesForReal() const { return sharesForReal_; }
  void setSharesForReal(bool forReal) { sharesForReal_ = forReal; }

 private:
  ShareOutcome deliver(const std::string& subject, const std::string& body) const;

  std::optional<Request> lastRequest_;
  bool sharesForReal_ = true;
};

}  // namespace android

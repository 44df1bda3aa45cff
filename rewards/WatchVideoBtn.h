#pragma once
// A watch-video button: usable only while a video is ready, labelled "Video
// not available" otherwise; a click starts the video, asking for a continue
// of the race instead of coins when it is not a coins button.
#include <string>

#include "platform/engine/Component.h"

namespace ui {
class Button;
}

class WatchVideoBtn : public engine::Component {
 public:
  static constexpr const char* kUnavailable = "Video not available";

  ui::Button* myButton = nullptr;
  bool isForCoins = true;
  std::string myTxt;

  void WatchRewardedVideo();

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void setLabel(const std::string& text);
};

/*
 * Feeds web and other addresses to one opener that is kept from really opening them. Each address
 * must be remembered, refused or not, and a refusal is recognised by the log line it leaves.
 */
#include "platform/android/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"

namespace {

struct AddressCase {
  std::string url;
  bool opened;
};

TEST(UrlOpenerTest, RemembersEveryAddressAndRefusesAllButWebOnes) {
  android::UrlOpener opener;
  opener.setOpensForReal(false);
  EXPECT_EQ(opener.lastOpened(), "");

  const AddressCase cases[] = {
      {"https://store.example/store/apps/developer?id=Night Owl Games", true},  // spaces go as they are
      {"HTTP://store.example/store/apps/details?id=org.example.gravadrome", true},
      {"file:///etc/passwd", false},
      {"--help", false},  // would read as an option to the desktop's opener
      {"", false},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.url);
    // A new capture for each case, so a refusal logged for one address cannot be counted against
    // the next.
    engine::LogCapture log;
    opener.open(c.url);
    EXPECT_EQ(opener.lastOpened(), c.url);
    EXPECT_EQ(log.lines().empty(), c.opened);
  }
}

}  // namespace

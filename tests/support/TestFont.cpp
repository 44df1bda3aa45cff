/*
 * Builds the font in a function-local static on the first call, so later calls share one object
 * that lives until the program exits.
 */
#include "tests/support/TestFont.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "platform/ui/Font.h"

namespace testing_support {

const ui::Font& testFont() {
  static const std::unique_ptr<ui::Font> loaded = [] {
    std::string error;
    auto font = ui::Font::load(ui::Font::kDefaultFile, error);
    if (!font) {
      std::cerr << "these tests need the DejaVu font: " << error << "\n";
      std::abort();
    }
    return font;
  }();
  return *loaded;
}

}  // namespace testing_support

#pragma once
// The game's own font for the tests that lay out or draw text: loaded once
// per test program; a test program without it cannot mean anything, so a
// missing font stops it with the reason.
namespace ui {
class Font;
}

namespace testing_support {

const ui::Font& testFont();

}  // namespace testing_support

#pragma once
// `gravadrome --level-pictures DIR [N...]`: each level seen straight down
// through the mini-map's camera (its field of view, north up), over the
// middle of the level, as levelNN.png in DIR. The camera stands at the
// level's map ceiling (350 m, 2000 m on level 9) or, where that shows less
// than the whole level, as high as it must to show all of it; the fog is
// left out, since a view from that high would be all fog. Needs a GL ES 3
// context: headless it draws through SDL's offscreen driver.
#include <filesystem>
#include <ostream>
#include <vector>

#include "scenes/levels/LevelRoster.h"

namespace trials {

class LevelPictures {
 public:
  // Exit code 0; 1 when a picture cannot be drawn or written; 2 for a broken or unknown level.
  static int run(const levels::LevelRoster& roster, const std::vector<int>& numbers,
                 const std::filesystem::path& folder, std::ostream& out, std::ostream& errors);
};

}  // namespace trials

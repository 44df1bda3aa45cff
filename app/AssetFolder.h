#pragma once
// Where the game's files (level files) are: $GRAVADROME_ASSETS, then an
// "assets" folder beside the program or one level up, then the source tree
// the program was built from. Empty when none has a levels folder.
#include <filesystem>

std::filesystem::path findAssetFolder();

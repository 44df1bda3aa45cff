#pragma once
// Where a script may write its dumps and screenshots. The parser already keeps
// the names relative and free of "..", but a symbolic link inside the working
// folder could still carry a write elsewhere, so at the moment of writing the
// real path is resolved and must lie inside the working folder.
#include <string>

namespace automation {

// Empty when `file` may be written, else why not. A file name that is itself
// a symbolic link is refused, wherever it points: a dangling one would have
// the write create its target.
std::string outputFileProblem(const std::string& file);

}  // namespace automation

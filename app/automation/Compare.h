#pragma once
// Evaluates a condition's operator on the live value and the expected one.
#include <string_view>

#include "app/automation/ScriptCommand.h"

namespace automation {

// Exact comparison as doubles; a value that drifts is checked with a range
// (two conditions), not with ==.
bool compare(double left, CompareOp op, double right);

// Text is only equal or not: ordering operators give false (the parser never
// produces them for text).
bool compare(std::string_view left, CompareOp op, std::string_view right);

}  // namespace automation

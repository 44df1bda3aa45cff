/*
 * Overloaded comparisons for script conditions, one for numbers and one for text, picked by the
 * type of the operands.
 */
#include "app/automation/Compare.h"

namespace automation {

// A NaN on either side makes each operator false except NotEqual, which is true.
bool compare(double left, CompareOp op, double right) {
  switch (op) {
    case CompareOp::Equal: return left == right;
    case CompareOp::NotEqual: return left != right;
    case CompareOp::Less: return left < right;
    case CompareOp::LessEqual: return left <= right;
    case CompareOp::Greater: return left > right;
    case CompareOp::GreaterEqual: return left >= right;
  }
  return false;
}

bool compare(std::string_view left, CompareOp op, std::string_view right) {
  if (op == CompareOp::Equal) return left == right;
  if (op == CompareOp::NotEqual) return left != right;
  return false;
}

}  // namespace automation

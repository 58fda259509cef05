#pragma once
// The localized line of a goal: the key's translation with one number filled in.
#include <string>

namespace GoalText {

std::string Describe(const std::string& key, int number);

}  // namespace GoalText

#pragma once
// What a player calls a piece: the localization key of a template's everyday name ("the small
// L"), found from the template's name in the content file. Turned forms share a name.
#include <string>
#include <string_view>

namespace PieceNames {

// "a piece" for a template of no known family.
std::string Key(std::string_view templateName);

}  // namespace PieceNames

#pragma once
#include <string_view>

// The kinds of booster; a kind's booster index is its value minus 1.
enum class BoosterType {
    NONE = 0,
    ONE_BLOCK_DESTROY = 1,
    UNDO = 2,
    ROTATE_BLOCK = 3,
    REMOVE_BLOCK = 4
};

// The enumerator's own name, which is also the preference key of the kind's stock.
constexpr std::string_view BoosterTypeName(BoosterType type) {
    switch (type) {
        case BoosterType::NONE:
            return "NONE";
        case BoosterType::ONE_BLOCK_DESTROY:
            return "ONE_BLOCK_DESTROY";
        case BoosterType::UNDO:
            return "UNDO";
        case BoosterType::ROTATE_BLOCK:
            return "ROTATE_BLOCK";
        case BoosterType::REMOVE_BLOCK:
            return "REMOVE_BLOCK";
    }
    return "NONE";
}

#pragma once
// What a popup is opened with and what it hands back when it closes.
#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace Quillon::Common {

using PopupData = std::vector<std::any>;
using PopupClosed = std::function<void(bool cancelled, const std::optional<PopupData>& outData)>;

}  // namespace Quillon::Common

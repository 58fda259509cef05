/*
 * Keeps at most one pending change per key, plus a flag that everything stored before is to be
 * deleted. Sets and deletes both go through Change, and Append merges a later group into an
 * earlier one.
 */
#include "platform/services/PreferenceWrites.h"

namespace platform {

void PreferenceWrites::Set(std::string_view key, PreferenceValue value) {
    Change(key, std::move(value));
}

void PreferenceWrites::Delete(std::string_view key) {
    Change(key, std::nullopt);
}

void PreferenceWrites::DeleteAll() {
    deletesAll_ = true;
    changes_.clear();
}

void PreferenceWrites::Append(PreferenceWrites&& later) {
    // A later delete-all makes the earlier changes pointless, so the later group replaces them
    // whole. Otherwise this group's own delete-all flag stays set.
    if (later.deletesAll_ || Empty()) {
        *this = std::move(later);
        return;
    }
    for (auto& [key, value] : later.changes_) changes_.insert_or_assign(key, std::move(value));
}

void PreferenceWrites::Change(std::string_view key, std::optional<PreferenceValue> value) {
    auto found = changes_.find(key);
    if (found != changes_.end()) {
        found->second = std::move(value);
    } else {
        changes_.emplace(std::string(key), std::move(value));
    }
}

}  // namespace platform

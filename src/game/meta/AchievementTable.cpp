/*
 * Turns the content text into checked records. Load fetches the resource and hands it to Parse,
 * which checks the outer shape and then each entry: its objects, its id, its goal and its reward.
 * The readers fill a record in place and give the reason for a refusal, which Parse logs with the
 * entry's index before going on. A bad entry costs only itself, while a text of the wrong shape
 * gives an empty list.
 */
#include "game/meta/AchievementTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"

namespace {
using json = nlohmann::json;

void Skip(size_t index, const std::string& why) {
    platform::Log::Warning("[AchievementTable] Skipping achievement " + std::to_string(index) +
                           ": " + why);
}

// A positive whole number under `key`, else 0.
int PositiveInt(const json& node, const char* key) {
    auto it = node.find(key);
    if (it == node.end()) return 0;
    // A missing, negative or unconvertible value ends as 0, so one test for <= 0 in the callers
    // refuses them all.
    return std::max(0, platform::Json::ToInteger<int>(*it).value_or(0));
}

// A missing or non-string value gives an empty string, which matches no known kind and so gets the
// entry refused.
std::string Text(const json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The record may be partly written when this returns false, so the caller must drop it.
bool ReadGoal(const json& goal, AchievementRecord& out, std::string& why) {
    const std::string kind = Text(goal, "kind");
    if (kind == "CompleteGameGoal") {
        out.goalKind = AchievementRecord::GoalKind::CompleteGame;
        out.threshold = PositiveInt(goal, "gameCount");
    } else if (kind == "ReachHighScoreGoal") {
        out.goalKind = AchievementRecord::GoalKind::ReachHighScore;
        out.threshold = PositiveInt(goal, "score");
    } else {
        why = "unknown goal kind \"" + kind + "\"";
        return false;
    }
    if (out.threshold <= 0) {
        why = "the goal needs a positive threshold";
        return false;
    }
    return true;
}

bool ReadReward(const json& reward, AchievementRecord& out, std::string& why) {
    if (Text(reward, "kind") != "BoosterReward") {
        why = "unknown reward kind \"" + Text(reward, "kind") + "\"";
        return false;
    }
    out.boosterType = AchievementTable::BoosterTypeFromName(Text(reward, "boosterType"));
    if (out.boosterType == 0) {
        why = "the reward needs one of the four booster kinds";
        return false;
    }
    // An absent num means 1, but a num that is present and invalid becomes 0 and is refused below
    // instead of falling back to 1.
    out.boosterCount = reward.contains("num") ? PositiveInt(reward, "num") : 1;
    if (out.boosterCount <= 0) {
        why = "the reward needs a positive num";
        return false;
    }
    return true;
}
}  // namespace

int AchievementTable::BoosterTypeFromName(std::string_view name) {
    if (name == "ONE_BLOCK_DESTROY") return 1;
    if (name == "UNDO") return 2;
    if (name == "ROTATE_BLOCK") return 3;
    if (name == "REMOVE_BLOCK") return 4;
    return 0;
}

std::vector<AchievementRecord> AchievementTable::Parse(const std::string& text) {
    std::vector<AchievementRecord> out;
    const std::optional<json> parsed = platform::Json::Parse(text, kMaxTextBytes);
    // The order of the tests matters: the const operator[] needs an existing key, so contains has
    // to come before it.
    if (!parsed || !parsed->is_object() || !parsed->contains("achievements") ||
        !(*parsed)["achievements"].is_array()) {
        platform::Log::Error(
            "[AchievementTable] No achievements: the text is not {\"achievements\": [...]}");
        return out;
    }
    std::set<int> ids;
    const json& list = (*parsed)["achievements"];
    for (size_t i = 0; i < list.size(); ++i) {
        // The limit counts records kept, not entries read. If 3 of the first 67 entries are
        // skipped, all 64 others are kept, and the error appears only when a 68th entry follows.
        if (out.size() == kMaxAchievements) {
            platform::Log::Error("[AchievementTable] Only the first " +
                                 std::to_string(kMaxAchievements) + " achievements are kept");
            break;
        }
        const json& entry = list[i];
        if (!entry.is_object() || !entry.contains("goal") || !entry["goal"].is_object() ||
            !entry.contains("reward") || !entry["reward"].is_object()) {
            Skip(i, "an entry needs an id, a goal object and a reward object");
            continue;
        }
        auto idNode = entry.find("id");
        // A missing id and one that cannot be read as an int both end as nullopt and share the
        // refusal below.
        const std::optional<int> id =
            idNode == entry.end() ? std::nullopt : platform::Json::ToInteger<int>(*idNode);
        if (!id) {
            Skip(i, "the id must be an integer");
            continue;
        }
        AchievementRecord record;
        record.id = *id;
        std::string why;
        if (ids.count(record.id)) {
            Skip(i, "the id " + std::to_string(record.id) + " is used twice");
            continue;
        }
        // The reward is read only after the goal passes, so the reason logged is that of the first
        // failure.
        if (!ReadGoal(entry["goal"], record, why) || !ReadReward(entry["reward"], record, why)) {
            Skip(i, why);
            continue;
        }
        // The id is recorded only once the whole entry has passed, so a refused entry does not
        // block a later valid one with the same id.
        ids.insert(record.id);
        out.push_back(record);
    }
    return out;
}

std::vector<AchievementRecord> AchievementTable::Load() {
    const auto text = platform::Resources::LoadText(resourcePath);
    // A missing resource gives the same empty list as a text with no usable entries; only the log
    // tells them apart.
    if (!text) {
        platform::Log::Error(std::string("[AchievementTable] Missing resource ") + resourcePath);
        return {};
    }
    return Parse(*text);
}

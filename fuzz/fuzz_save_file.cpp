// save.json: the document and the sections its owners read, with the members they read.
#include "FuzzInput.h"
#include "common/framework/SaveManager.h"
#include "common/framework/SaveSection.h"

using namespace Quillon::Common;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const std::optional<nlohmann::json> document =
        SaveManager::ReadDocument(lattix_fuzz::Text(data, size), &why);
    if (!document) return 0;
    const nlohmann::json none = nlohmann::json::object();
    // Gives the named section, or the empty object when it is missing or not an object, so the
    // readers below are always handed an object. It returns a reference, so document and none must
    // outlive its use.
    auto section = [&](const char* id) -> const nlohmann::json& {
        const auto found = document->find(id);
        return found != document->end() && found->is_object() ? *found : none;
    };
    const nlohmann::json& game = section("game");
    SaveSection::Int32(game, "game_count");
    // The entries are passed on unchecked, so the member readers also meet records that are not
    // objects.
    for (const nlohmann::json& record : SaveSection::Array(game, "play_records")) {
        SaveSection::Int32(record, "ts");
        SaveSection::Int(record, "best");
    }
    for (const nlohmann::json& id : SaveSection::Array(section("achievement"), "claimed")) {
        (void)id.is_number_integer();
    }
    SaveSection::Int(section("localization_manager"), "language");
    SaveSection::Bool(section("sound_manager"), "is_music_on");
    // Read as a number, unlike the music switch above, which is read as a bool.
    SaveSection::Number(section("sound_manager"), "is_sound_effects_on");
    return 0;
}

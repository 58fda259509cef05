// settings.json and --set values, against settings of every kind.
#include "FuzzInput.h"
#include "platform/services/Settings.h"

// Registers five settings of different JSON kinds, loads the input as the settings text, then
// applies its start as an override and reads the values back. The last two reads ask for a type
// other than the registered one. No result is checked, so a run fails only by crashing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lattix_fuzz::QuietLogs();
    const std::string_view text = lattix_fuzz::Text(data, size);
    platform::Settings settings;
    settings.Register("count", 4, "");
    settings.Register("volume", 0.5, "");
    settings.Register("name", "default", "");
    settings.Register("flag", false, "");
    settings.Register("list", nlohmann::json::array({1}), "");
    settings.LoadText(text);
    settings.ApplyOverride(std::string("count=").append(text.substr(0, 64)));
    settings.GetInt("count");
    settings.GetFloat("volume");
    settings.GetString("name");
    settings.GetBool("flag");
    settings.Get("list");
    settings.GetInt("name");
    settings.GetFloat("count");
    return 0;
}

/*
 * Checks where the data folder and the settings file end up for a given choice and environment.
 * ScopedEnv points HOME and the XDG variables into a TempFolder, so the user's own folders stay
 * out of it, and restores them at the end of its scope. The chosen folder is state of the whole
 * process and has no such guard, so the case that sets it clears it itself.
 */
#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/services/Settings.h"
#include "platform/services/TempFolder.h"

namespace platform {
namespace {

using testing::TempFolder;

// Sets or clears an environment variable for the scope, then puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied, because a later setenv may change the buffer getenv points to. The
    // name is kept as a bare pointer and must outlive the object, as a literal does.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // No value removes the variable, which is not the same as setting it to an empty string.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, ChosenFolderThenXdgDataHomeThenHomeAndIsCreated) {
    TempFolder temp;
    struct Case {
        const char* name;
        std::string chosen;
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"--data-dir wins", (temp / "chosen").string(), (temp / "xdg").string(), temp / "chosen"},
        {"xdg", "", (temp / "xdg").string(), temp / "xdg" / "lattix"},
        {"no xdg", "", std::nullopt, temp / "home" / ".local" / "share" / "lattix"},
        {"relative xdg is ignored", "", "relative", temp / "home" / ".local" / "share" / "lattix"},
    };
    ScopedEnv home("HOME", (temp / "home").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the value of one case is undone before the next begins.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        DataFolder::Set(c.chosen);
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    DataFolder::Set("");
}

TEST(UserFolders, SettingsFileFollowsXdgConfigHome) {
    TempFolder temp;
    ScopedEnv home("HOME", (temp / "home").string());
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", (temp / "config").string());
        EXPECT_EQ(Settings::DefaultFilePath(), temp / "config" / "lattix" / "settings.json");
    }
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(Settings::DefaultFilePath(), temp / "home" / ".config" / "lattix" / "settings.json");
}

}  // namespace
}  // namespace platform

#pragma once
// The per-user base folders of the XDG convention, from the environment.
#include <filesystem>

namespace platform {

class XdgFolders {
  public:
    // $HOME, else the home folder of the account; "." when neither is known.
    static std::filesystem::path Home();
    // $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path DataHome();
    // $XDG_CONFIG_HOME, else ~/.config.
    static std::filesystem::path ConfigHome();

  private:
    static std::filesystem::path FromEnvironment(const char* variable,
                                                 const std::filesystem::path& fallback);
};

}  // namespace platform

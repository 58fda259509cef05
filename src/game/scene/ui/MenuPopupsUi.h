#pragma once

struct InterfaceContext;
class SettingsPopup;
namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// The home screen's popups: the settings ("settings"), the mode selection ("select_mode"), the
// language list ("language") and the question before a game is thrown away ("confirm").
class MenuPopupsUi {
  public:
    static void Build(InterfaceContext& context);

  private:
    static void BuildSettings(InterfaceContext& context);
    static void BuildPlayingGroup(InterfaceContext& context, SettingsPopup& popup,
                                  platform::Transform* body, float top);
    // Returns an entry of the publisher's games, which follow a day rule.
    static platform::GameObject* BuildMainMenuGroup(InterfaceContext& context, SettingsPopup& popup,
                                                    platform::Transform* body, float top);
    static void BuildSelectMode(InterfaceContext& context);
    static void BuildLanguage(InterfaceContext& context);
    static void BuildConfirm(InterfaceContext& context);
};

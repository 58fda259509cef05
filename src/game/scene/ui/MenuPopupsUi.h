#pragma once

struct InterfaceContext;

// The home screen's popups: the settings ("settings") and the mode selection ("select_mode").
class MenuPopupsUi {
  public:
    static void Build(InterfaceContext& context);

  private:
    static void BuildSettings(InterfaceContext& context);
    static void BuildSelectMode(InterfaceContext& context);
};

#pragma once
// The game's collaborators, handed to its components when GameScene::Build makes the scene.
//
// Order: Build makes the managers under an inactive root, fills the manager members, connects the
// components that use them and only then activates the root. So every manager's Awake sees the
// whole context, and the order in which the managers are created carries no weight. The interface
// members are filled when the interface is built, later in Build and before the first frame: they
// are for play (Start on), never for an Awake. Once Build returns every member is set (Build
// asserts it), except `sound`, which a scene built without sound does not have.
//
// At teardown the managers are destroyed one by one: an OnDestroy must not count on another
// manager and asks its singleton (`Exists()`) instead.
namespace Quillon::Common {
class AnalyticsManager;
class LocalizationManager;
class MobileAdsManager;
class PopupManager;
class SaveManager;
class SoundManager;
}  // namespace Quillon::Common
class BoosterManager;
class EffectManager;
class GameManager;
class NotifyPanel;
class PieceManager;
class PlayManager;
class SpriteManager;
class TemplatesManager;
class TutorialManager;

struct GameContext {
    // Managers: set before any of them awakes.
    Quillon::Common::SaveManager* save = nullptr;
    Quillon::Common::LocalizationManager* localization = nullptr;
    Quillon::Common::AnalyticsManager* analytics = nullptr;
    Quillon::Common::MobileAdsManager* ads = nullptr;
    Quillon::Common::SoundManager* sound = nullptr;  // none in a scene built without sound
    SpriteManager* sprites = nullptr;
    TemplatesManager* templates = nullptr;
    GameManager* game = nullptr;
    PlayManager* play = nullptr;
    PieceManager* pieces = nullptr;
    TutorialManager* tutorial = nullptr;
    BoosterManager* boosters = nullptr;
    // Interface: set when the interface is built.
    Quillon::Common::PopupManager* popups = nullptr;
    EffectManager* effects = nullptr;
    NotifyPanel* notices = nullptr;

    bool ManagersSet() const {
        return save && localization && analytics && ads && sprites && templates && game && play &&
               pieces && tutorial && boosters;
    }
    bool InterfaceSet() const { return popups && effects && notices; }
};

// A component that works with the game's collaborators: connected by the scene before it awakes
// (managers) or before its first frame (pieces and the board).
class UsesGameContext {
  public:
    void Connect(const GameContext& context) { context_ = &context; }
    bool Connected() const { return context_ != nullptr; }

  protected:
    const GameContext& context() const;

  private:
    const GameContext* context_ = nullptr;
};

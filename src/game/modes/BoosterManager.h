#pragma once
#include <array>
#include <vector>

#include "game/flow/GameContext.h"
#include "common/framework/SingletonComponent.h"
#include "game/modes/BoosterType.h"
#include "game/modes/HintInfor.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

class PieceManager;
class PlayManager;
namespace Quillon::Common {
class AnalyticsManager;
}

class BlockBoard;
class Piece;

// The four boosters under the board: their buttons and counts, the stocks, and the booster the
// player has armed until it is applied to a cell or a piece or cancelled.
class BoosterManager : public Quillon::Common::SingletonComponent<BoosterManager>, public UsesGameContext {
  public:
    using BoosterType = ::BoosterType;
    using HintInfor = ::HintInfor;

    static constexpr int maxAdsGetBoosterOneGame = 3;
    static constexpr int kBoosterCount = 4;
    static constexpr float kArmedScale = 1.12f;

    std::vector<HintInfor> hintInfors;  // by booster index
    std::array<platform::Ref<platform::UI::Text>, kBoosterCount> textBooster;
    std::array<platform::Ref<platform::Transform>, kBoosterCount> rectButtonsBooster;
    platform::Ref<platform::GameObject> hammerObj;
    platform::Ref<platform::Animation> hammerAnimation;
    std::vector<platform::Ref<platform::GameObject>> rotationIcons;
    std::vector<platform::Ref<platform::GameObject>> removeIcons;
    platform::Ref<platform::UI::Button> btnUndo;

    BoosterType GetBoosterType() const { return boosterType_; }
    int CurrentBoosterIndex() const { return static_cast<int>(boosterType_) - 1; }

    void OnEventUseBooster(int booster);
    bool ActiveEffectBooster(BlockBoard* blockBoard);
    bool ActiveEffectBooster(Piece* piece);
    void CompleteUsedBooster();
    void OnEventBoosterCancel();
    void SetBoosterType(BoosterType boosterType);
    void EnableButtonUndo();
    void IncreaseBoosterNum(int boosterIndex);
    void AddBoosterReward(BoosterType boosterType, int num);
    void UpdateTexNumberBooster();
    void AnimationScale(platform::Transform* rect, bool scale, float duration);
    platform::SpritePtr GetIconSprite(BoosterType type) const;
    void SetupPlayGame();
    // The marks of the armed piece booster on the tray slots that hold a piece; none otherwise.
    void ShowTrayMarks();

    // Whether the button of this booster now offers a rewarded video (its stock is spent and ads
    // are left in this game) rather than the booster itself.
    bool OffersVideo(int boosterIndex) const;

    // The text a count shows: the stock, else "AD" while ads are left, else "0".
    static std::string CountText(const HintInfor& hint);
    // Uses of a kind the player can have now: the stock, plus the videos left when one is ready;
    // none while its button is hidden.
    int UsesAvailable(int boosterIndex) const;

    void Start() override;
    void OnDestroy() override;

  private:
    Quillon::Common::AnalyticsManager* Analytics() const;
    PlayManager* Play() const;
    PieceManager* Dealer() const;
    HintInfor* Hint(int boosterIndex);
    platform::Transform* Rect(int boosterIndex) const;
    void ShowAdOffer(int boosterIndex);
    void StrikeHammer(BlockBoard* cell);
    void ShowOnPieces(const std::vector<platform::Ref<platform::GameObject>>& marks,
                      bool visible) const;

    BoosterType boosterType_ = BoosterType::NONE;
    platform::EventToken setupToken_ = 0;
    platform::EventToken homeToken_ = 0;
};

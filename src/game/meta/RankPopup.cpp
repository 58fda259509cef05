/*
 * Runs the rank popup: picks a board by tab, fetches it through ServerManager in a coroutine and
 * rebuilds the rows from the manager's current board. Showing, a tab change and a changed player
 * name each start a refresh. While the popup is open, Update compares the player's row with the
 * viewport and shows or hides the pinned copy. Hiding undoes what showing set up: it brings back
 * the popup it came from and drops the name subscription.
 */
#include "game/meta/RankPopup.h"

#include <any>

#include "common/framework/PopupManager.h"
#include "game/flow/GameManager.h"
#include "game/meta/RectExtensions.h"
#include "game/meta/ServerManager.h"
#include "game/meta/VerticalListLayout.h"
#include "platform/services/Log.h"

using namespace platform;
using Quillon::Common::PopupData;
using Quillon::Common::PopupManager;

void RankPopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    if (inData && !inData->empty()) {
        // The pointer form of any_cast gives null for another type instead of throwing, so other
        // data is ignored.
        if (const auto* id = std::any_cast<std::string>(&inData->front())) {
            fromPopupId = *id;
            if (PopupManager* popups = PopupManager::Instance()) popups->Hide(*id);
        }
    }
    // Silently: the one refresh below is enough.
    if (UI::Toggle* toggle = ToggleOf(currentRankBoard)) toggle->SetIsOnWithoutNotify(true);
    SetPinnedVisible(false);
    ShowDemoNotice(ServerManager::Exists() && ServerManager::Instance()->IsDemoMode());
    StartRefresh();
    // The manager subscribed to is kept, so that OnHiding unsubscribes the token from that same
    // object.
    nameSource_ = ServerManager::Instance();
    if (nameSource_)
        nameToken_ = nameSource_->PlayerNameChanged.Subscribe([this] { OnPlayerNameChanged(); });
}

void RankPopup::OnHiding() {
    Popup::OnHiding();
    if (fromPopupId) {
        // Copied and cleared before Show, so the field is already empty whatever showing the other
        // popup sets off.
        const std::string id = *fromPopupId;
        fromPopupId.reset();
        if (PopupManager* popups = PopupManager::Instance()) popups->Show(id);
    }
    if (nameSource_) nameSource_->PlayerNameChanged.Unsubscribe(nameToken_);
    nameSource_.reset();
}

UI::Toggle* RankPopup::ToggleOf(RankBoardType type) const {
    switch (type) {
        case RankBoardType::Today:
            return todayButton.get();
        case RankBoardType::Week:
            return weekButton.get();
        case RankBoardType::Month:
            return monthButton.get();
    }
    return nullptr;
}

void RankPopup::SetPinnedVisible(bool visible) {
    // Update calls this over and over, so SetActive runs only when the state really changes.
    if (selfRankItem && selfRankItem->gameObject().activeSelf() != visible) {
        selfRankItem->gameObject().SetActive(visible);
    }
}

void RankPopup::ShowDemoNotice(bool demo) {
    GameObject* notice = demoNotice.get();
    Transform* view = listScrollRect ? &listScrollRect->transform() : nullptr;
    if (!notice || !view) return;
    notice->SetActive(demo);
    // The edge is recorded once, before the first shift, and later calls start from it. With a top
    // of -100 and a notice 60 high, demo mode gives -160 however often the popup opens, and
    // leaving it gives -100 again.
    if (!listTop_) listTop_ = view->offsetMax().y;
    const float room = demo ? notice->transform().sizeDelta().y : 0.f;
    view->SetOffsetMax({view->offsetMax().x, *listTop_ - room});
}

void RankPopup::StartRefresh() {
    StartCoroutine(Refresh());
}

Routine RankPopup::Refresh() {
    if (rankLoadingIndicator) rankLoadingIndicator->SetActive(true);
    // Remembered before the wait, because the player can change tabs while the request runs;
    // comparing it afterwards tells whether this reply is still wanted.
    const RankBoardType wanted = currentRankBoard;
    Ref<ServerManager> server(ServerManager::Instance());
    GameManager* game = GameManager::Instance();
    if (server) {
        const int score = game ? game->GetBestScore(GameMode::CLASSIC) : 0;
        co_await server->GetServerRanks(wanted, score);
    }
    if (wanted != currentRankBoard) {
        // The reply of a tab left meanwhile fills the cache only; the shown tab's board stays
        // current, and the shown tab's own refresh hides the indicator.
        if (server) server->UseCachedBoard(currentRankBoard);
        co_return;
    }
    // Also reached without a server, in which case the list is simply emptied.
    if (rankLoadingIndicator) rankLoadingIndicator->SetActive(false);
    PopulateRankList();
}

void RankPopup::PopulateRankList() {
    if (!listContent) return;
    const std::vector<Transform*> rows = listContent->children();
    for (Transform* row : rows) {
        row->gameObject().SetActive(false);
        row->gameObject().Destroy();
    }
    // It pointed to one of the rows just destroyed. Until a new own row is found, Update returns
    // early and the pinned copy stays hidden.
    selfRankItemInList.reset();
    SetPinnedVisible(false);

    const RankBoard* board =
        ServerManager::Exists() ? ServerManager::Instance()->CurrentRankBoard() : nullptr;
    if (board) {
        for (const RankInfo& line : board->ranks) {
            RankItem* item = Instantiate<RankItem>(rankItem, listContent.get());
            if (!item) continue;
            item->transform().SetLocalScale({1, 1, 1});
            item->transform().SetLocalPosition({0, 0, 0});
            item->SetRankInfo(line);
            if (line.rank == board->playerRank.rank) {
                selfRankItemInList = item;
                // The pinned copy takes the same line as the row in the list, so both show the
                // same values.
                if (selfRankItem) selfRankItem->SetRankInfo(line);
            }
        }
    }
    // Laid out once, after the last row is in.
    if (auto* layout = listContent->gameObject().GetComponent<VerticalListLayout>())
        layout->Rebuild();
}

void RankPopup::OnToggleButtonValueChanged(bool /*value*/) {
    RankBoardType selected = currentRankBoard;
    if (todayButton && todayButton->isOn()) {
        selected = RankBoardType::Today;
    } else if (weekButton && weekButton->isOn()) {
        selected = RankBoardType::Week;
    } else if (monthButton && monthButton->isOn()) {
        selected = RankBoardType::Month;
    }
    // A tab change reaches here twice, from the toggle turned off and the one turned on.
    if (selected == currentRankBoard) return;
    // Set before the refresh starts, since Refresh reads the wanted board from here.
    currentRankBoard = selected;
    StartRefresh();
}

void RankPopup::OnPlayerNameChanged() {
    Log::Info("OnPlayerNameChanged");
    StartRefresh();
}

void RankPopup::Update() {
    if (!selfRankItemInList || !listScrollRect) return;
    const Rect row = RectExtensions::GetWorldRect(selfRankItemInList->transform());
    const Rect view = RectExtensions::GetWorldRect(*listScrollRect->viewport());
    // A row that is only partly in view still overlaps, so the pinned copy appears once the row is
    // wholly outside.
    SetPinnedVisible(!row.Overlaps(view));
}

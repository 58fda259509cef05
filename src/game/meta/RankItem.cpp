/*
 * Fills one row from a RankInfo and switches its parts on or off. SetRankInfo stores the line and
 * Refresh redraws from it, asking ServerManager whether the row is the player's own.
 */
#include "game/meta/RankItem.h"

#include <string>

#include "game/meta/ServerManager.h"
#include "platform/engine/GameObject.h"

bool RankItem::IsSelfRank() const {
    // Rows are matched by rank number, not by name.
    if (!rankInfo || !ServerManager::Exists()) return false;
    const RankInfo* player = ServerManager::Instance()->CurrentPlayerRank();
    return player && rankInfo->rank == player->rank;
}

void RankItem::SetRankInfo(const RankInfo& value) {
    rankInfo = value;
    Refresh();
}

void RankItem::Refresh() {
    const bool self = IsSelfRank();
    if (background) background->gameObject().SetActive(!self);
    if (backgroundSelf) backgroundSelf->gameObject().SetActive(self);
    // A row without info takes -1 for both numbers, which hides the rank, the score and the mark
    // below.
    const int rank = rankInfo ? rankInfo->rank : -1;
    const int score = rankInfo ? rankInfo->score : -1;
    if (nameText) nameText->SetText(rankInfo ? rankInfo->name : std::string());
    if (rankText) {
        rankText->SetText(std::to_string(rank));
        rankText->gameObject().SetActive(rank >= 0);
    }
    if (scoreText) {
        scoreText->SetText(std::to_string(score));
        scoreText->gameObject().SetActive(score >= 0);
    }
    // The score test must come first: it fails when rankInfo is empty, so the dereference is not
    // reached.
    if (verifiedMark) verifiedMark->gameObject().SetActive(score >= 0 && rankInfo->verified);
}

/*
 * Passes a score and two visibility switches on to whichever widgets are assigned, and turns a tap
 * into the button sound followed by Clicked; the score is stored even when there is no label.
 */
#include "game/meta/ScorePoint.h"

#include <string>

#include "common/presentation/SoundManager.h"
#include "platform/engine/GameObject.h"

void ScorePoint::SetScore(int value) {
    scoreValue = value;
    if (scoreText) scoreText->SetText(std::to_string(value));
}

void ScorePoint::SetSelected(bool on) {
    if (selectedImage) selectedImage->gameObject().SetActive(on);
}

void ScorePoint::SetScoreVisible(bool on) {
    if (scoreText) scoreText->gameObject().SetActive(on);
}

void ScorePoint::OnPointerClick(platform::UI::PointerEventData& /*data*/) {
    if (Quillon::Common::SoundManager::Exists())
        Quillon::Common::SoundManager::Instance()->Play("button");
    Clicked.Invoke();
}

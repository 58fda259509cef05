/*
 * Keeps a booster's stock in the preferences; with nothing stored, loading falls back to the
 * authored start.
 */
#include "game/modes/HintInfor.h"

#include "platform/services/Preferences.h"

void HintInfor::SaveHintInfor() const {
    platform::Preferences::Instance().SetInt(BoosterTypeName(boosterType), current);
}

void HintInfor::LoadHintInfor() {
    current = platform::Preferences::Instance().GetInt(BoosterTypeName(boosterType), start);
}

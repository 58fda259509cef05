#pragma once
// Tells the player once a run, through the notice panel, that progress cannot be saved: the
// preferences could not be opened for writing (a full disk, a read-only data folder) or a
// commit failed. The stored progress itself is still played on; only changes stay in memory.
#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"

class NotifyPanel;

class StorageNotice : public Quillon::Common::ComponentBase {
  public:
    static constexpr const char* kText = "Progress cannot be saved right now";
    // Longer than an everyday notice: it may come up before the player looks.
    static constexpr float kShowSeconds = 4.f;

    platform::Ref<NotifyPanel> panel;

    bool shown() const { return shown_; }
    void Update() override;

  private:
    bool shown_ = false;
};

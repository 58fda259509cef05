#pragma once

struct InterfaceContext;

// The notice strip (NotifyPanel) on the overlay layer: a rounded dark strip with a line of white
// text, over the upper part of the board, that takes no touches; and the watcher that puts the
// notice that progress cannot be saved on it.
class NoticeUi {
  public:
    static void Build(InterfaceContext& context);
};

#pragma once
// Paints, on a thread of its own, the pictures the first frame shows (the home screen's and the
// backdrop), so that they are ready by the time the window is: the window takes tens of
// milliseconds to open, and the first frame would otherwise paint them all.
// Painting is deterministic and changes nothing but the pictures' pixels; a picture the first
// frame reaches while it is being painted here is waited for. The thread ends by itself.
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/Texture.h"

struct GameScene;

class FirstFramePainter {
  public:
    explicit FirstFramePainter(const GameScene& scene);
    ~FirstFramePainter();
    FirstFramePainter(const FirstFramePainter&) = delete;
    FirstFramePainter& operator=(const FirstFramePainter&) = delete;

    // The pictures of the home screen's active images and the backdrop.
    static std::vector<std::shared_ptr<const platform::Texture>> FirstPictures(
        const GameScene& scene);

  private:
    std::thread thread_;
};

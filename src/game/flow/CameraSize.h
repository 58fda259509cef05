#pragma once
#include "common/framework/ComponentBase.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

// Sets the orthographic size of the play camera from the screen's aspect at every game set-up.
class CameraSize : public Quillon::Common::ComponentBase {
public:
    platform::Ref<platform::Camera> cameraObj;
    float sizeCamera = 1;
    float aspect = 1;
    platform::Vector3 originPosition;
    float sizeCameraInBoard = 0;

    // The orthographic size for a screen of that height / width and the given extra size.
    static float OrthographicSize(float sizeCamera, float aspect, float sizeCameraInBoard);
    // Height / width to two decimals, halves to the even neighbour.
    static float RoundedAspect(int width, int height);
    // The aspect the game is laid out for: a window wider than 3:4 shows the game in its largest
    // centred 3:4 area, so that area's aspect counts.
    static float FrameAspect(int width, int height);

    void SetupPlayGame();
    void Initialize();
    void Start() override;
    void OnDestroy() override;

private:
    platform::EventToken setupToken_ = 0;
};

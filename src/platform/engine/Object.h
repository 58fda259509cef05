#pragma once
// Base of everything that lives in a scene and can be destroyed. A destroyed object's lifeline goes
// dead at once, so every Ref to it reads empty from then on, even before its memory is freed.
#include <memory>
#include <string>

namespace platform {

struct Lifeline {
    bool alive = true;
};

class Object {
public:
    Object();
    explicit Object(std::shared_ptr<Lifeline> sharedLifeline);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    bool IsAlive() const { return lifeline_->alive; }
    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

protected:
    void MarkDestroyed() { lifeline_->alive = false; }

private:
    std::shared_ptr<Lifeline> lifeline_;
    int instanceId_;
};

// True when the object exists and has not been destroyed.
inline bool IsAlive(const Object* o) { return o != nullptr && o->IsAlive(); }

}  // namespace platform

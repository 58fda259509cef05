#pragma once
// Base of the long-lived managers: one registered instance per class T, reached through
// T::Instance(). T derives from SingletonComponent<T>.
//
// Instance() resolves on demand: when no live instance is registered it takes the first component
// of class T, in creation order, among the objects active in the hierarchy of the current world.
// Inactive objects are not searched: their components have not had their creation step yet, and
// handing one out would let callers use a manager that has not set itself up.
#include <string>

#include "common/framework/ComponentBase.h"
#include "common/framework/TypeName.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace Quillon::Common {

namespace SingletonLog {
void NullInstance(const std::string& typeName);
void AlreadySet(const std::string& typeName);
}  // namespace SingletonLog

template <class T>
class SingletonComponent : public ComponentBase {
  public:
    // The registered instance, or null (with a warning) when there is none to be found.
    static T* Instance();
    // True when a live instance is registered; never searches.
    static bool Exists() { return static_cast<bool>(instance); }

    // Registers this component unless another live one already is.
    bool SetInstance();

    // The default creation step. A class that overrides Awake does not register at creation
    // unless it calls SetInstance() itself.
    void Awake() override { SetInstance(); }

  protected:
    SingletonComponent() = default;

  private:
    static inline platform::Ref<T> instance;
};

template <class T>
T* SingletonComponent<T>::Instance() {
    if (!instance) {
        if (platform::World* world = platform::World::Current()) {
            if (T* found = world->template FindObjectOfType<T>()) instance = found;
        }
    }
    if (!instance) SingletonLog::NullInstance(TypeName<T>());
    return instance.get();
}

template <class T>
bool SingletonComponent<T>::SetInstance() {
    T* self = static_cast<T*>(this);
    if (instance && instance.get() != self) {
        SingletonLog::AlreadySet(TypeName<T>());
        return false;
    }
    instance = self;
    return true;
}

}  // namespace Quillon::Common

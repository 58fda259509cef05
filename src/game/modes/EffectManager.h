#pragma once
#include <string>
#include <vector>

#include "common/framework/SingletonComponent.h"
#include "game/board/TemplatesManager.h"
#include "game/modes/EffectObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/services/Log.h"

class BlockBoard;
class BombItem;

// Pools the short-lived objects of play. A used object is deactivated, never destroyed; the next
// request takes the first inactive member of its pool, else a new one from the template, made
// under this object. Pools never shrink.
class EffectManager : public Quillon::Common::SingletonComponent<EffectManager> {
  public:
    std::vector<platform::Ref<EffectObj>> destroyBlocks;
    std::vector<platform::Ref<platform::Rigidbody2D>> scoresTextEffect;
    std::vector<platform::Ref<EffectObj>> effectsTime;
    std::vector<platform::Ref<BombItem>> bombItems;

    EffectObj* RegisterEffectDestroyBlock();
    // A pooled burst in the colour of the cell's block, played over it (before the block goes).
    static void BurstAt(const BlockBoard& cell);
    // The floating score label's body; its first child shows the points, its second the praise.
    platform::Rigidbody2D* RegisterScoreTextEffect();
    EffectObj* RegisterEffectTime();
    // Instantiated where it is called, so that this header needs no bomb; the bomb mode includes
    // BombItem.h before calling it.
    template <class Bomb = BombItem>
    Bomb* RegisterBombItem() {
        return Take<Bomb>(bombItems, Templates() ? &Templates()->bombItemTemplate : nullptr);
    }

  private:
    static TemplatesManager* Templates() { return TemplatesManager::Instance(); }
    template <class T>
    T* Take(std::vector<platform::Ref<T>>& pool, const platform::Prefab* prefab);
};

template <class T>
T* EffectManager::Take(std::vector<platform::Ref<T>>& pool, const platform::Prefab* prefab) {
    for (auto& member : pool) {
        T* item = member.get();
        if (!item || item->gameObject().activeInHierarchy()) continue;
        item->gameObject().SetActive(true);
        return item;
    }
    if (!prefab || !*prefab) {
        platform::Log::Error("EffectManager: no template to make a pooled object from");
        return nullptr;
    }
    T* made = platform::Instantiate<T>(*prefab, &transform(), false);
    if (!made) {
        platform::Log::Error("EffectManager: template " + prefab->name +
                             " makes no pooled component");
        return nullptr;
    }
    if constexpr (requires { made->Setup(); }) made->Setup();
    made->gameObject().SetActive(true);
    pool.emplace_back(made);
    return made;
}

#pragma once
#include <vector>

#include "common/framework/SingletonComponent.h"
#include "platform/engine/Prefab.h"

// Holds the authored templates from which other components make their objects.
class TemplatesManager : public Quillon::Common::SingletonComponent<TemplatesManager> {
public:
    platform::Prefab effDestroyBlockTemplate;
    platform::Prefab scoreTextEffect;
    platform::Prefab bombItemTemplate;
    platform::Prefab effectTime;
    std::vector<platform::Prefab> piecesClassicTemplates;
};

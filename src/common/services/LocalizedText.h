#pragma once
// Tags one text element: its key is the text authored on the element when this component is
// created, and the element shows that key's translation, filled with the parameters.
#include <string>
#include <vector>

#include "common/framework/ComponentBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

namespace Quillon::Common {

class LocalizedText : public ComponentBase {
  public:
    // False keeps the authored wording until the next full refresh or SetParameters.
    bool refreshOnStart = true;

    const std::string& Key() const { return key; }
    const std::vector<std::string>& Parameters() const { return parameters; }
    platform::UI::Text* uiText() const { return uiText_.get(); }

    void InitComponents();
    void RefreshText();
    void SetText(const std::string& text);
    void SetParameters(std::vector<std::string> strings);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Ref<platform::UI::Text> uiText_;
    std::string key;
    std::vector<std::string> parameters;
};

}  // namespace Quillon::Common

/*
 * Builds the scene in a given World and returns plain pointers to its main parts. Build() makes
 * the managers, then the canvas with its dialogs, then the promotion icon; each helper hangs new
 * objects under the parent it gets and returns the component that its owner must hold. Dialogs and
 * the icon stay inactive until their fields are set, so wiring has to come before SetActive(true).
 * Nothing here frees an object: the pointers are good only while the world lives.
 */
#pragma once
// A bare SDK scene for the tests: the managers and the SDK canvas with every dialog, wired as the
// game's layout wires them but without its looks. Dialogs fade in 0.1 s.
#include <string>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "sdk/consent/ConsentManager.h"
#include "sdk/manager/SdkCanvas.h"
#include "sdk/manager/SdkManager.h"
#include "sdk/promotion/PromotionAppIcon.h"

namespace sdktest {

// Borrowed pointers into one scene, null until Build() has filled them. A new launch makes a new
// world, so pointers copied from an earlier run must not be kept.
struct TestSdk {
    Quillon::Sdk::SdkManager* manager = nullptr;
    Quillon::Sdk::ConsentManager* consent = nullptr;
    Quillon::Sdk::SdkCanvas* canvas = nullptr;
    Quillon::Sdk::PromotionAppIcon* promotionIcon = nullptr;
    platform::ParticleSystem* particle = nullptr;
};

// Can be a temporary, as in the fixture: it holds nothing but a reference to the world, and the
// prefabs it leaves behind do not point back to it.
class TestLayout {
  public:
    explicit TestLayout(platform::World& world) : world_(world) {}

    TestSdk Build() {
        using namespace Quillon::Sdk;
        TestSdk sdk;
        platform::GameObject* managers = world_.CreateGameObject("SdkManager");
        // Both managers share one object. It is active already, so their fields are set after the
        // components exist; what counts is that the wiring is complete before the caller runs the
        // first frame.
        sdk.consent = managers->AddComponent<ConsentManager>();
        sdk.manager = managers->AddComponent<SdkManager>();
        sdk.manager->consentManager = sdk.consent;
        sdk.manager->defaultIconTexture =
            std::make_shared<platform::Texture>("default_icon", platform::Image(2, 2));

        platform::GameObject* root = world_.CreateUIObject("SdkCanvas");
        sdk.canvas = root->AddComponent<SdkCanvas>();
        sdk.manager->sdkCanvas = sdk.canvas;
        platform::GameObject* modal = Node(&root->transform(), "ModalPanel");
        // Added ahead of ModalPanel, so the image is already on the object when the panel is
        // created.
        modal->AddComponent<platform::UI::Image>();
        sdk.canvas->modalPanel = modal->AddComponent<ModalPanel>();
        sdk.canvas->consentPopup = Dialog<ConsentPopup>(root, "ConsentPopup");
        sdk.canvas->rateInStorePopup = Dialog<RateInStorePopup>(root, "RateInStorePopup");
        sdk.canvas->ratePopup = Rate(root);
        sdk.canvas->supportPopup = Support(root);
        sdk.canvas->moreGamesPopup = MoreGames(root);
        sdk.canvas->promotionPopup = Promotion(root);
        sdk.canvas->exitGamePopup = Exit(root);
        // Each dialog was left inactive by its helper. This waits until all of them are stored in
        // the canvas, so none starts while another is still missing. A dialog that NamedDialogs()
        // does not list would stay inactive, and a null one would be dereferenced here.
        for (const auto& [name, dialog] : sdk.canvas->NamedDialogs()) {
            dialog->gameObject().SetActive(true);
        }

        platform::GameObject* iconObject = Node(&root->transform(), "PromotionAppIcon");
        // Off while the icon image and the particle are assigned, for the same reason as the
        // dialogs; it goes on again as the last step.
        iconObject->SetActive(false);
        sdk.promotionIcon = iconObject->AddComponent<PromotionAppIcon>();
        sdk.promotionIcon->icon = iconObject->AddComponent<platform::UI::Image>();
        sdk.particle =
            Node(&iconObject->transform(), "Particle")->AddComponent<platform::ParticleSystem>();
        // Has to be cleared before the icon object is switched on below, so that the switch alone
        // does not start the particles and a test can tell when the icon's own code plays them.
        sdk.particle->playOnAwake = false;
        sdk.promotionIcon->particle = sdk.particle;
        iconObject->SetActive(true);
        return sdk;
    }

    // An entry prefab: a rectangle with the item component and an icon image.
    template <class Item>
    static platform::Prefab ItemPrefab(const std::string& name) {
        platform::Prefab prefab;
        prefab.name = name;
        prefab.isRect = true;
        // Runs once for each instance made from the prefab, not here. It captures nothing and
        // takes the world from the item itself, so the prefab can be copied and used after this
        // layout object has gone.
        prefab.build = [](platform::GameObject& item) {
            auto* view = item.AddComponent<Item>();
            view->icon = item.AddComponent<platform::UI::Image>();
            // Decided at compile time from the item type: one without a nameText field gets the
            // icon alone. One that has it must also have the other fields set in this block, or
            // the template does not compile.
            if constexpr (requires { view->nameText; }) {
                platform::World& world = item.world();
                view->nameText = world.CreateUIObject("Name", &item.transform())
                                     ->AddComponent<platform::UI::Text>();
                view->description = world.CreateUIObject("Description", &item.transform())
                                        ->AddComponent<platform::UI::Text>();
                view->status = world.CreateUIObject("Status", &item.transform())
                                   ->AddComponent<platform::UI::Text>();
                view->banner1 = world.CreateUIObject("Banner1", &item.transform())
                                    ->AddComponent<platform::UI::Image>();
                view->banner2 = world.CreateUIObject("Banner2", &item.transform())
                                    ->AddComponent<platform::UI::Image>();
                // Three distinct colours, white, red and green, so a test can tell which of them
                // an entry has taken.
                view->defaultColor = platform::Color::white();
                view->color1 = platform::Color::Hex(0xFF0000);
                view->color2 = platform::Color::Hex(0x00FF00);
            }
        };
        return prefab;
    }

  private:
    platform::GameObject* Node(platform::Transform* parent, const std::string& name) {
        return world_.CreateUIObject(name, parent);
    }

    // Built inactive so that its creation step sees the wired fields.
    template <class P>
    P* Dialog(platform::GameObject* root, const std::string& name) {
        platform::GameObject* object = Node(&root->transform(), name);
        object->SetActive(false);
        // The popup goes back to the caller still inactive. The caller adds child objects and sets
        // fields, and Build() switches it on; activating it here would run its creation step with
        // those fields unset.
        P* popup = object->AddComponent<P>();
        popup->animType = Quillon::Common::AnimType::Fade;
        popup->hideAnimType = Quillon::Common::AnimType::Fade;
        popup->animDuration = 0.1f;
        return popup;
    }

    platform::UI::Button* Button(platform::Transform* parent, const std::string& name) {
        platform::GameObject* object = Node(parent, name);
        // The image sits on the same object as the button and is there before it; there is no
        // label.
        object->AddComponent<platform::UI::Image>();
        return object->AddComponent<platform::UI::Button>();
    }

    Quillon::Sdk::RatePopup* Rate(platform::GameObject* root) {
        auto* popup = Dialog<Quillon::Sdk::RatePopup>(root, "RatePopup");
        // The order of the pushes is the order of the stars: stars[0] is Star1 and stars[4] is
        // Star5. The "Filled" image is stored in no field here, so it can be reached only as a
        // child of its star.
        for (int i = 1; i <= 5; ++i) {
            platform::UI::Button* star = Button(&popup->transform(), "Star" + std::to_string(i));
            Node(&star->transform(), "Filled")->AddComponent<platform::UI::Image>();
            popup->stars.push_back(star);
        }
        popup->yesButton = Button(&popup->transform(), "YesButton");
        popup->noButton = Button(&popup->transform(), "NoButton");
        return popup;
    }

    Quillon::Sdk::SupportPopup* Support(platform::GameObject* root) {
        auto* popup = Dialog<Quillon::Sdk::SupportPopup>(root, "SupportPopup");
        popup->subject =
            Node(&popup->transform(), "Subject")->AddComponent<platform::UI::InputField>();
        popup->content =
            Node(&popup->transform(), "Content")->AddComponent<platform::UI::InputField>();
        popup->sendButton = Button(&popup->transform(), "SendButton");
        return popup;
    }

    Quillon::Sdk::MoreGamesPopup* MoreGames(platform::GameObject* root) {
        auto* popup = Dialog<Quillon::Sdk::MoreGamesPopup>(root, "MoreGamesPopup");
        // A window ten entries tall over the list.
        platform::GameObject* view = Node(&popup->transform(), "View");
        view->transform().SetSizeDelta({600, 1000});
        // The viewport is the parent of the list, so the list can move inside a window of fixed
        // size.
        popup->viewport = &view->transform();
        platform::GameObject* list = Node(&view->transform(), "List");
        popup->listContent = &list->transform();
        popup->appItemPrefab = ItemPrefab<Quillon::Sdk::MoreGamesAppItem>("MoreGamesAppItem");
        // The template is a real instance of the same prefab and a child of the list, so the list
        // has a child before any app is known.
        popup->templateAppItem = platform::Instantiate<Quillon::Sdk::MoreGamesAppItem>(
            popup->appItemPrefab, &list->transform());
        // Tied to the view's height: 1000 / 100 = 10 entries. Changing one without the other
        // changes how many entries are in sight.
        popup->itemSpacing = 100;
        return popup;
    }

    Quillon::Sdk::PromotionPopup* Promotion(platform::GameObject* root) {
        auto* popup = Dialog<Quillon::Sdk::PromotionPopup>(root, "PromotionPopup");
        popup->icon = Node(&popup->transform(), "Icon")->AddComponent<platform::UI::Image>();
        popup->text = Node(&popup->transform(), "Text")->AddComponent<platform::UI::Text>();
        // A pattern with one slot, {0}. The words around it let a test see that the slot was
        // filled and the rest kept.
        popup->text->SetText("Try {0}!");
        return popup;
    }

    Quillon::Sdk::ExitGamePopup* Exit(platform::GameObject* root) {
        auto* popup = Dialog<Quillon::Sdk::ExitGamePopup>(root, "ExitGamePopup");
        platform::GameObject* panelObject = Node(&popup->transform(), "PromotionPanel");
        // The panel's own object is not switched off, but it lies under the popup, which stays
        // inactive until Build() turns it on; the fields below are set by then.
        auto* panel = panelObject->AddComponent<Quillon::Sdk::PromotionPanel>();
        platform::GameObject* list = Node(&panelObject->transform(), "List");
        panel->listContent = &list->transform();
        panel->appItemPrefab = ItemPrefab<Quillon::Sdk::PromotionPanelItem>("PromotionPanelItem");
        panel->templateAppItem = platform::Instantiate<Quillon::Sdk::PromotionPanelItem>(
            panel->appItemPrefab, &list->transform());
        // Twice the spacing of the other list, and no viewport is set for this one.
        panel->itemSpacing = 200;
        popup->promotionPanel = panel;
        return popup;
    }

    platform::World& world_;
};

}  // namespace sdktest

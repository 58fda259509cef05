/*
 * Assembles the playable scene in one pass: content and pictures, then the managers, camera,
 * board, tray, tutorial and interface. Each stage feeds the next: the catalog's size decides how
 * many block pictures are made, those go into the piece prefabs, and the board must exist before
 * ghosts, hint and tutorial can refer to it. Managers find each other through the shared
 * GameContext, which is filled while their root object is inactive and handed out by Connect
 * before the root is switched on. The screen size must be set beforehand, because picture sizes
 * are derived from it.
 */
#include "game/scene/GameScene.h"

#include <cassert>
#include <initializer_list>

#include "common/ads/MobileAdsManager.h"
#include "common/framework/SaveManager.h"
#include "common/services/AnalyticsManager.h"
#include "common/services/AppConfigManager.h"
#include "common/services/LocalizationManager.h"
#include "common/services/SocialSdkAdapter.h"
#include "common/presentation/InvokeOnMainThread.h"
#include "common/presentation/SoundManager.h"
#include "game/board/BoardContainer.h"
#include "game/board/KeyboardPlay.h"
#include "game/board/PieceManager.h"
#include "game/board/PlayManager.h"
#include "game/board/SpriteManager.h"
#include "game/board/TemplatesManager.h"
#include "game/flow/AccessibilityManager.h"
#include "game/flow/BackgroundCover.h"
#include "game/flow/CameraSize.h"
#include "game/flow/EmptyMode.h"
#include "game/flow/GameManager.h"
#include "game/flow/TutorialManager.h"
#include "game/modes/BombMode.h"
#include "game/modes/BoosterManager.h"
#include "game/modes/TimeMode.h"
#include "game/scene/BlockLook.h"
#include "game/scene/BoardBuilder.h"
#include "game/scene/PieceTemplates.h"
#include "game/scene/SortingOrders.h"
#include "game/scene/TutorialContent.h"
#include "game/scene/art/AccessArt.h"
#include "game/scene/art/PaintedSprite.h"
#include "game/scene/sound/SoundTable.h"
#include "game/board/BestMoveHint.h"
#include "game/board/GhostLine.h"
#include "game/modes/GameReview.h"
#include "game/scene/ui/InterfaceScene.h"
#include "sdk/consent/ConsentManager.h"
#include "sdk/manager/SdkManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/services/Resources.h"

using namespace platform;
using namespace Quillon::Common;

namespace {
// Fills the manager's list from the content file. Without that file the list stays as it was and
// the game goes on without these sounds.
void AddSounds(SoundManager& sound) {
    auto text = Resources::LoadText("content/sounds.json");
    if (!text) return;
    const std::vector<SoundRecord> records = SoundTable::Parse(*text);
    const std::vector<AudioClipPtr> clips = SoundTable::Clips(records);
    for (size_t i = 0; i < records.size(); ++i) {
        const SoundRecord& record = records[i];
        SoundManager::SoundInfo info;
        info.id = record.id;
        // Clips is read by the record's index, so it must return one entry per record, in the same
        // order.
        info.audioClip = clips[i];
        // The number from the file is cast unchecked, so the content file and the SoundType enum
        // must keep the same numbering.
        info.type = static_cast<SoundManager::SoundType>(record.type);
        info.playAndLoopOnStart = record.playAndLoopOnStart;
        info.clipVolume = record.clipVolume;
        sound.soundInfos.push_back(std::move(info));
    }
}

// Pixels of one world unit: the view is 2 * ortho units high, so a 960 pixel screen with an
// orthographic size of 10 gives 48. Adding 0.5 before the cast rounds to the nearest pixel. The 2
// passed here is the value Build also gives the camera as sizeCameraInBoard; change both together,
// or the pictures are painted for another zoom than the camera uses.
int CellPixels(float sizeCamera) {
    const float aspect = CameraSize::FrameAspect(Screen::width(), Screen::height());
    const float ortho = CameraSize::OrthographicSize(sizeCamera, aspect, 2);
    return static_cast<int>(Screen::height() / (2 * ortho) + 0.5f);
}
}  // namespace

// The scene is on the heap from the start because components keep pointers to its catalog and
// context. Those addresses survive the return of the unique_ptr, but not a copy or move of the
// struct itself, and the scene has to be destroyed after the world.
std::unique_ptr<GameScene> GameScene::Build(World& world, Options options) {
    auto scene = std::make_unique<GameScene>();
    world.MakeCurrent();
    scene->catalog = PieceTemplates::Load();
    const rules::PieceCatalog& catalog = scene->catalog;
    scene->art = SceneArt::Build(ArtFactory(), CellPixels(options.sizeCamera), catalog.size(), Screen::width(),
                                 Screen::height());

    // Managers first, under a root that stays inactive until the context is complete: no Awake
    // runs before every manager exists, so their creation order carries no weight.
    GameContext& context = scene->context;
    GameObject* managers = world.CreateGameObject("Managers");
    managers->SetActive(false);
    context.save = managers->AddComponent<SaveManager>();
    InvokeOnMainThread::CreateInstance();
    context.localization = managers->AddComponent<LocalizationManager>();
    context.analytics = managers->AddComponent<AnalyticsManager>();
    managers->AddComponent<AppConfigManager>();
    managers->AddComponent<SocialSdkAdapter>();
    // Children of the managers object are held back by its inactive state too, so the single
    // SetActive(true) below releases them together with the managers.
    GameObject* ads = world.CreateGameObject("MobileAdsManager", &managers->transform());
    context.ads = ads->AddComponent<MobileAdsManager>();
    GameObject* sdk = world.CreateGameObject("SdkManager", &managers->transform());
    auto* consent = sdk->AddComponent<Quillon::Sdk::ConsentManager>();
    sdk->AddComponent<Quillon::Sdk::SdkManager>()->consentManager = consent;
    auto* sprites = context.sprites = managers->AddComponent<SpriteManager>();
    sprites->blocksContainer2D = {scene->art.blockNormal, scene->art.blockGrey};
    sprites->SetupImage();
    sprites->pieceImages = scene->art.templateBlocks;
    // With sound off no SoundManager is created and this build leaves context.sound unassigned, so
    // users of it must allow for that.
    if (options.withSound) AddSounds(*(context.sound = managers->AddComponent<SoundManager>()));
    auto* templatesManager = context.templates = managers->AddComponent<TemplatesManager>();
    // The prefab at position i carries piece id i, which is also its catalog index and picks its
    // block colour. Keep the three in step: skipping an entry here would shift every later piece.
    for (int i = 0; i < catalog.size(); ++i) {
        templatesManager->piecesClassicTemplates.push_back(
            PieceTemplates::MakePrefab(catalog.Template(i), i, scene->art));
    }
    auto* gm = context.game = managers->AddComponent<GameManager>();
    gm->SetCatalog(catalog);
    gm->SeedGameStream(options.seed);
    auto* play = context.play = managers->AddComponent<PlayManager>();
    auto* dealer = context.pieces = managers->AddComponent<PieceManager>();
    auto* tutorial = context.tutorial = managers->AddComponent<TutorialManager>();
    GameObject* classic = world.CreateGameObject("ClassicMode", &managers->transform());
    classic->AddComponent<EmptyMode>()->gameMode = GameMode::CLASSIC;
    auto* timed = world.CreateGameObject("TimedMode", &managers->transform())->AddComponent<TimeMode>();
    auto* bomb = world.CreateGameObject("BombMode", &managers->transform())->AddComponent<BombMode>();
    context.boosters = managers->AddComponent<BoosterManager>();
    scene->review = managers->AddComponent<GameReview>();
    auto* keyboard = managers->AddComponent<KeyboardPlay>();
    auto* access = managers->AddComponent<AccessibilityManager>();
    assert(context.ManagersSet());
    // Every component here that works with the context gets it before activation. A new manager of
    // this kind belongs in the list as well; the board is connected separately because it is built
    // later.
    for (UsesGameContext* user : std::initializer_list<UsesGameContext*>{
             gm, play, dealer, tutorial, context.boosters, timed, bomb, keyboard, access}) {
        user->Connect(context);
    }
    managers->SetActive(true);

    GameObject* cameraObject = world.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor(ArtFactory().theme().backgroundBottom);
    auto* fit = cameraObject->AddComponent<CameraSize>();
    fit->cameraObj = camera;
    // The fit's inputs have to be in place before Initialize is called.
    fit->sizeCamera = options.sizeCamera;
    fit->sizeCameraInBoard = 2;
    fit->Initialize();

    GameObject* background = world.CreateGameObject("Background");
    auto* bg = background->AddComponent<SpriteRenderer>();
    bg->SetSprite(scene->art.background);
    bg->SetSortingOrder(SortingOrders::Background);
    background->AddComponent<BackgroundCover>();

    GameObject* playRoot = world.CreateGameObject("PlayBoard");
    BoardContainer* board = BoardBuilder::BuildBoard(world, scene->art, &playRoot->transform());
    board->Connect(context);
    BoardBuilder::BuildTray(world, *dealer, &playRoot->transform());
    GameObject* anchor = world.CreateGameObject("PlaceBlockPoint", &playRoot->transform());
    anchor->transform().SetLocalScale({BoardBuilder::kSlotScale, BoardBuilder::kSlotScale, 1});
    board->placeBlockPoint = anchor;
    play->currentBoard = board;
    scene->ghostLine = BoardBuilder::BuildGhosts(world, scene->art, *board);
    // Added after the other managers because it needs the ghosts, which in turn need the finished
    // board.
    auto* hint = managers->AddComponent<BestMoveHint>();
    hint->review = scene->review;
    hint->ghosts = scene->ghostLine;
    TutorialContent::Build(world, *tutorial, *board, scene->art, &playRoot->transform());
    GameObject* cursor = world.CreateGameObject("KeyboardCursor", &playRoot->transform());
    keyboard->cursor = cursor->AddComponent<SpriteRenderer>();
    const int ringPx = scene->art.cellPixels;
    // Pixels per unit equal the picture's width, so the ring covers exactly one board cell. Its
    // border is a quarter of that, with a floor of 3: a 48 pixel cell gets 12, an 8 pixel cell
    // gets 3 instead of 2.
    keyboard->cursor->SetSprite(
        PaintedSprite("keyboard_cursor", ringPx, ringPx, static_cast<float>(ringPx),
                      [ringPx] { return AccessArt::FocusRing(ringPx, std::max(3, ringPx / 4)); }));
    // Order 59 keeps the ring above a held piece, whose blocks reach 30 and their lit pictures 31,
    // and just below the tutorial hand at 60.
    keyboard->cursor->SetSortingOrder(SortingOrders::Hand - 1);
    cursor->SetActive(false);
    access->board = board;
    // The callback owns a copy of the SceneArt, which copies sprite pointers and not pictures, so
    // it refers to the same sprites the scene shows without depending on the GameScene object.
    access->paintBlocks = [art = scene->art](bool colourSafe) {
        PaintBlockLook(art, ArtFactory(), colourSafe);
    };
    scene->access = access;

    // The handles are filled in before the interface is built, since InterfaceScene::Build
    // receives the whole scene and can read them.
    scene->camera = camera;
    scene->board = board;
    scene->gameManager = gm;
    scene->playManager = play;
    scene->pieceManager = dealer;
    InterfaceScene::Build(world, *scene);
    assert(context.InterfaceSet());
    return scene;
}

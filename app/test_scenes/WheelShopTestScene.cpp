/*
 * Builds a screen from which the lucky wheel, the skin shop and a ticket pair can be tried, and
 * adds script steps that set gold and tickets. BuildWheelShopTest creates the player data first,
 * since the shop is configured from it, then the host, the buttons and a layer of balances on top.
 * The host starts the ads after consent and copies the stored gold into its label on every update,
 * so what the set_gold step writes appears there.
 */
#include "app/test_scenes/WheelShopTestScene.h"

#include <string>

#include "app/test_scenes/ShapeCharacter.h"
#include "core/data/FrameworkData.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/Profile.h"
#include "engine/core/Scene.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/ui/Canvas.h"
#include "lobby/lucky_wheel/LuckyWheel.h"
#include "lobby/lucky_wheel/LuckyWheelView.h"
#include "lobby/skin_shop/ShopCharacter.h"
#include "lobby/skin_shop/ShopCharacterView.h"
#include "lobby/tickets/TicketViews.h"
#include "lobby/tickets/Tickets.h"
#include "services/ads/TalmorAdManager.h"
#include "services/consent/UMPSdkManager.h"
#include "ui/Theme.h"
#include "ui/UiBuild.h"

namespace {
namespace Colors = UiBuild::Colors;

// Starts the ads once consent is settled, and shows the balances.
struct WheelShopTestHost : engine::Behaviour {
    // Must be assigned before Start, which uses it directly.
    engine::Ref<UMPSdkManager> consent;
    engine::Ref<engine::Text> txtState, txtGold;

    void Start() override {
        // The consent callback can come after the host is gone, so it holds a Ref and tests it
        // before touching the label; the ads start either way.
        engine::Ref<WheelShopTestHost> self(this);
        consent->InitDone = [self] {
            TalmorAdManager::Init();
            if (self && self->txtState) self->txtState->text = "ready";
        };
        consent->CheckGDPR();
    }
    void Update() override {
        PlayerDataManager* store = PlayerDataManager::Instance.get();
        // Polled on each update, so a change to the stored gold shows without its source knowing
        // this label.
        if (store && txtGold) txtGold->text = "GOLD " + std::to_string(store->GetGold());
    }
};

void BuildPlayerData() {
    auto* data = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    // These tables must be in place before BuildHostButtons, which hands DataTextureSkin to the
    // shop; ShapeCharacter also takes its icon names from that table.
    data->DataTexture = LoadDataTexture();
    data->DataTextureSkin = LoadDataTextureSkin();
    data->DataLuckyWheel = LoadDataLuckyWheel();
}

// The wheel, the shop with its character and the ticket pair, each reached from the host's screen.
void BuildHostButtons(engine::Transform* canvas) {
    LuckyWheel* wheel = BuildLuckyWheel(canvas);
    UiBuild::LabelledButton(
        "btnOpenWheel", canvas,
        {.caption = "LUCKY WHEEL", .anchor = {0.5f, 0.72f}, .size = {560, 150}, .color = Colors::kAccent})
        ->onClick.AddListener(wheel, [wheel] { wheel->Show(true, true); });

    // Dereferenced below, so BuildPlayerData must have run and Instance must be set before this
    // point.
    PlayerDataManager* store = PlayerDataManager::Instance.get();
    BuiltShopCharacter built = BuildShopCharacter(canvas, LoadDataShopSkin());
    // The shop's builder makes the stage, so the character can only come after it; skinChanger is
    // set before Configure runs.
    built.shop->skinChanger = BuildShapeCharacter(built.characterStage);
    built.shop->Configure(store, store->DataTextureSkin);
    ShopCharacter* shop = built.shop;
    UiBuild::LabelledButton(
        "btnOpenShop", canvas,
        {.caption = "SKIN SHOP", .anchor = {0.5f, 0.6f}, .size = {560, 150}, .color = Colors::kMint})
        ->onClick.AddListener(shop, [shop] { shop->Show(true, true); });

    UiBuild::Label("txtTicketPair", canvas,
                   {.text = "GET 50 GOLD",
                    .anchor = {0.5f, 0.47f},
                    .size = {900, 80},
                    .fontSize = 50,
                    .color = Colors::kPaper,
                    .bold = true});
    BuildAdsTicketGroup(canvas, {0.5f, 0.39f}, "+50")
        ->SetUp([] { Profile().AddGold(50, "ticket_gold"); }, "gold");
}

void BuildWheelShopTest(engine::Scene&) {
    engine::BuildScope scope;
    BuildPlayerData();
    engine::GameObject* root = engine::ui::CreateUIObject("WheelShopTestCanvas");
    root->AddComponent<engine::Canvas>();
    engine::Transform* canvas = root->transform();
    UiBuild::Backdrop("background", canvas, {0.22f, 0.26f, 0.4f, 1})->raycastTarget = false;
    auto* host = root->AddComponent<WheelShopTestHost>();
    host->consent = root->AddComponent<UMPSdkManager>();
    host->txtState = UiBuild::Label("txtState", canvas,
                                    {.text = "waiting",
                                     .anchor = {0.5f, 0.88f},
                                     .size = {1000, 90},
                                     .fontSize = 48,
                                     .color = Colors::kPaper,
                                     .bold = true});
    BuildHostButtons(canvas);

    // The balances stay readable over every screen the host opens.
    engine::GameObject* balances = UiBuild::Stretched("Balances", canvas);
    auto* balancesCanvas = balances->AddComponent<engine::Canvas>();
    // Without this a nested canvas would follow its parent's order and the 100 below would have no
    // effect.
    balancesCanvas->overrideSorting = true;
    balancesCanvas->sortingOrder = 100;
    host->txtGold = UiBuild::Label("txtGold", balances->transform(),
                                   {.text = "GOLD 0",
                                    .anchor = {0.45f, 0.955f},
                                    .size = {420, 90},
                                    .fontSize = 56,
                                    .color = Theme::kGold,
                                    .bold = true});
    // The label lies over the other screens and must not take clicks meant for them.
    host->txtGold->raycastTarget = false;

    BuildTicketDisplay(balances->transform(), {0.83f, 0.955f});
}

engine::StepTick SetGold(const engine::ScriptLine& line, std::string& error) {
    long long gold = 0;
    // The ceiling of 1000000000 is below the 32-bit int limit of 2147483647, so the later cast
    // keeps the value. 0 passes; -1 and 1000000001 are refused with the same error.
    if (line.args.size() != 1 || !engine::ParseIntArg(line.args[0], gold) || gold < 0 || gold > 1000000000) {
        error = "set_gold needs an amount of gold from 0";
        return nullptr;
    }
    return [gold] {
        // Looked up when the step runs, not when the line is parsed, since an earlier step may be
        // the one that loads the scene creating the store.
        PlayerDataManager* store = PlayerDataManager::Instance.get();
        if (!store)
            return engine::StepResult::Fail("no player data store (is the WheelShopTest scene loaded?)");
        store->SetGold(static_cast<int>(gold));
        return engine::StepResult::Ok();
    };
}

engine::StepTick SetTickets(const engine::ScriptLine& line, std::string& error) {
    long long tickets = 0;
    // The same pattern as SetGold with a lower ceiling: 1000000 passes, 1000001 does not.
    if (line.args.size() != 1 || !engine::ParseIntArg(line.args[0], tickets) || tickets < 0 ||
        tickets > 1000000) {
        error = "set_tickets needs a number of tickets from 0";
        return nullptr;
    }
    return [tickets] {
        TicketManager* manager = TicketManager::Instance();
        if (!manager) return engine::StepResult::Fail("no ticket manager");
        manager->SetTicket(static_cast<int>(tickets));
        return engine::StepResult::Ok();
    };
}
}  // namespace

// The steps are registered beside the scene but not bound to it: each acts on the store or manager
// that exists when it runs, and fails if there is none.
void RegisterWheelShopTestScene() {
    engine::ScriptSteps::Register("set_gold", SetGold);
    engine::ScriptSteps::Register("set_tickets", SetTickets);
    engine::SceneManager::RegisterScene(kWheelShopTestSceneKey, BuildWheelShopTest);
}

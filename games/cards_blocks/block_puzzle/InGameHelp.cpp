/*
 * Shows a hand that moves along an authored path over the board to teach the first moves.
 * HelpHandPaths reads the paths and timings from JSON, HelpClassic loops the hand along the path
 * of the current tutorial board, and InGameHelp creates, shows and removes the window holding it.
 * InGameHelp also keeps the rules' isHelpOnScreen flag in step and records that the help was
 * shown.
 */
#include "games/cards_blocks/block_puzzle/InGameHelp.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/prefs/Prefs.h"
#include "games/cards_blocks/block_puzzle/ExtentionMethods.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"

// ---------------- the authored paths ----------------

HelpHandPaths HelpHandPaths::Read(const nlohmann::json& json, const std::string& source) {
    HelpHandPaths paths;
    engine::JsonReader reader(json, source);
    const float move = reader.Float("moveSeconds", paths.moveSeconds);
    // Move divides by this value, so zero or less is reported and the default kept. The hold may
    // be 0, which just means no pause.
    if (move > 0)
        paths.moveSeconds = move;
    else
        reader.Report("moveSeconds: must be above 0");
    const float hold = reader.Float("holdSeconds", paths.holdSeconds);
    if (hold >= 0)
        paths.holdSeconds = hold;
    else
        reader.Report("holdSeconds: must be 0 or more");
    const nlohmann::json* boards = reader.Array("boards");
    if (!boards) return paths;
    for (size_t i = 0; i < boards->size(); ++i) {
        std::vector<engine::Vector2> points;
        const nlohmann::json& path = (*boards)[i];
        const std::string where = "boards[" + std::to_string(i) + "]";
        bool ok = path.is_array() && path.size() >= 2;
        for (size_t p = 0; ok && p < path.size(); ++p) {
            const nlohmann::json& point = path[p];
            ok = point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number();
            if (ok) points.push_back({point[0].get<float>(), point[1].get<float>()});
        }
        if (!ok) {
            reader.Report(where + ": a path is two or more points [x, y]");
            points.clear();
        }
        // A bad path is stored as an empty one, not skipped, so that the paths after it keep their
        // index and still match their boards.
        paths.boards.push_back(std::move(points));
    }
    return paths;
}

HelpHandPaths HelpHandPaths::Load(const std::string& file) {
    if (auto json = engine::LoadJson(file)) return Read(*json, file);
    // Without a readable file there are no paths, and PointAt answers (0, 0) for every board.
    return {};
}

// Finds the point at share t of the path's whole length, so the hand keeps an even speed over long
// and short pieces. For (0,0), (30,0), (30,10) the length is 40; t = 0.875 gives 35, the first
// piece takes 30, and the 5 left is half of the second, so the result is (30,5).
engine::Vector2 HelpHandPaths::PointAt(int index, float t) const {
    if (index < 0 || index >= static_cast<int>(boards.size()) || boards[static_cast<size_t>(index)].empty())
        return {0, 0};
    const auto& points = boards[static_cast<size_t>(index)];
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += engine::Vector2::Distance(points[i - 1], points[i]);
    float along = std::clamp(t, 0.f, 1.f) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        const float piece = engine::Vector2::Distance(points[i - 1], points[i]);
        // The test for a length above zero avoids dividing by zero when two neighbouring points
        // are equal.
        if (along <= piece && piece > 0)
            return engine::Vector2::Lerp(points[i - 1], points[i], along / piece);
        along -= piece;
    }
    // Reached when all points coincide or rounding leaves a small remainder.
    return points.back();
}

// ---------------- the hand ----------------

namespace {
// The board on screen: the tutorial has loaded `indexTutorial` boards, the last of them showing.
int BoardOnScreen() {
    const GamePlay* rules = GamePlay::Instance();
    // With one board loaded this gives path 0; the lower bound keeps 0 before the first board has
    // loaded.
    return rules ? std::max(rules->indexTutorial - 1, 0) : 0;
}
}  // namespace

void HelpClassic::StartHelp() {
    // Any earlier loop is stopped first, or two routines would both set the hand's position.
    moving_.Stop();
    if (!hand || !paths || !gameObject()->activeInHierarchy()) return;
    moving_ = StartRoutine(Move());
}

void HelpClassic::OnDisable() {
    moving_.Stop();
}

// Loops until StartHelp or OnDisable stops it, and relies on StartHelp having checked `hand` and
// `paths`.
engine::Routine HelpClassic::Move() {
    while (true) {
        // Read once per round, so a new board changes the path only when the hand starts over.
        const int board = BoardOnScreen();
        float elapsed = 0;
        hand->SetAnchoredPosition(paths->PointAt(board, 0));
        auto before = engine::WaitForSeconds(paths->holdSeconds);
        co_await before;
        while (elapsed < paths->moveSeconds) {
            auto frame = engine::NextFrame();
            co_await frame;
            elapsed += engine::Time::deltaTime;
            // The last frame can carry `elapsed` past moveSeconds; PointAt limits the share to 1,
            // so the hand ends on the last point.
            hand->SetAnchoredPosition(paths->PointAt(board, elapsed / paths->moveSeconds));
        }
        auto after = engine::WaitForSeconds(paths->holdSeconds);
        co_await after;
    }
}

// ---------------- the help on the play field ----------------

void InGameHelp::ShowBasicHelp() {
    if (!helpObject) {
        StackManager* stack = StackManager::Instance();
        engine::GameObject* window = stack ? stack->SpawnUIScreen(HelpClassic::kHelpName) : nullptr;
        if (!window) return;  // no hand to show; the tutorial goes on without it
        // Parented first, because sibling order, scale and position below are all relative to the
        // parent.
        window->transform()->SetParent(transform(), false);
        window->transform()->SetAsLastSibling();
        window->transform()->SetLocalScale({1, 1, 1});
        if (auto* rect = window->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({0, 0});
        window->transform()->SetLocalPosition({0, 0, 0});
        helpObject = window;
    }
    if (GamePlay* rules = gameObject()->GetComponent<GamePlay>()) rules->isHelpOnScreen = true;
    Show(true);
}

void InGameHelp::Show(bool isShow) {
    if (!helpObject) return;
    if (isShow) {
        // Activated before StartHelp, which does nothing while its object is inactive.
        ExtentionMethods::Activate(helpObject.get());
        if (auto* help = helpObject->GetComponent<HelpClassic>()) help->StartHelp();
    } else {
        ExtentionMethods::Deactivate(helpObject.get());
    }
}

void InGameHelp::StopHelp() {
    if (helpObject && helpObject->name.find(HelpClassic::kHelpName) != std::string::npos) {
        engine::Destroy(helpObject.get());
        helpObject = nullptr;
        // Recorded only when a help window was there to remove, so a run that showed no hand does
        // not count as shown.
        engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 1);
    }
    if (GamePlay* rules = gameObject()->GetComponent<GamePlay>()) rules->isHelpOnScreen = false;
    // The component removes itself last, so callers must not use it after StopHelp.
    engine::Destroy(this);
}

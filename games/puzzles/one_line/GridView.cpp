/*
 * Builds a scrolling grid in code and fills it with pooled items, either as a vertical list or as
 * a one-row carousel. AddContent builds the hierarchy on first use, then spawns an item into the
 * content panel; removal parks the item under the inactive pool object and drops it from the list.
 * In carousel mode Update enlarges items near the centre, remembers the nearest as selectedId and,
 * once dragging has settled, eases the scroll toward it.
 */
#include "games/puzzles/one_line/GridView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "games/puzzles/one_line/OneLinePool.h"

// Rounds to the nearest count rather than down: width 620 with cells of 200 and spacing 20 gives
// 2.8, so 3 columns, which take 640. At least one column is returned, also for a zero width or
// pitch.
int GridView::ColumnsFor(float width, float cellWidth, float spacing) {
    const float pitch = cellWidth + spacing;
    if (pitch <= 0) return 1;
    return std::max(1, static_cast<int>(std::nearbyint(width / pitch)));
}

// Distance is counted in cells: 1.8 at the centre, 1.4 half a cell away, 1 from one cell on, with
// no jump at the border.
float GridView::CarouselScale(float distance) {
    return distance < 1 ? 1.8f - 0.8f * distance : 1.f;
}

void GridView::Build() {
    // The content panel doubles as the mark that building is done, so repeated calls cost nothing.
    if (content_) return;
    auto* self = gameObject()->GetComponent<engine::RectTransform>();
    pools_ = engine::GameObject::CreateWith<engine::RectTransform>("Pools", transform());
    pools_->SetActive(false);
    if (!itemTemplate.empty())
        OnelineGame::SimplePool::Preload(itemTemplate, kPooledItems, pools_->transform());
    gameObject()->AddComponent<engine::RectMask2D>();

    engine::GameObject* scrollObject =
        engine::GameObject::CreateWith<engine::RectTransform>("Scroll", transform());
    auto* scrollRect = scrollObject->GetComponent<engine::RectTransform>();
    scrollRect->SetAnchors({0, 0}, {1, 1});
    scrollRect->SetSizeDelta({0, 0});
    scroll_ = scrollObject->AddComponent<engine::ScrollRect>();
    scroll_->movementType = engine::ScrollRect::MovementType::Elastic;
    scroll_->elasticity = 0.1f;
    scroll_->viewport = scrollRect;

    engine::GameObject* panel =
        engine::GameObject::CreateWith<engine::RectTransform>("ContentPanel", scrollObject->transform());
    content_ = panel->GetComponent<engine::RectTransform>();
    engine::Image* image = panel->AddComponent<engine::Image>();
    image->color = engine::Color::clear();
    auto* grid = panel->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = cellSize;
    grid->spacing = Spacing;
    auto* fitter = panel->AddComponent<engine::ContentSizeFitter>();
    const float width = self ? self->rect().width : 0;
    if (axis == Axis::Vertical) {
        content_->SetAnchors({0.5f, 1}, {0.5f, 1});
        content_->SetPivot({0.5f, 1});
        columns = ColumnsFor(width, cellSize.x, Spacing.x);
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        // The last column has no spacing after it: 3 columns of 200 with spacing 20 make 640. The
        // height starts at 0 and is left to the fitter.
        content_->SetSizeDelta({columns * (cellSize.x + Spacing.x) - Spacing.x, 0});
        fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll_->horizontal = false;
        scroll_->vertical = true;
    } else {
        content_->SetAnchors({0, 0.5f}, {0, 0.5f});
        content_->SetPivot({0, 0.5f});
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        // A single row makes the strip grow sideways only, with its width set by the fitter.
        grid->constraintCount = 1;
        grid->childAlignment = engine::TextAlign::MiddleLeft;
        fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll_->horizontal = true;
        scroll_->vertical = false;
    }
    scroll_->content = content_;
}

void GridView::OnEnable() {
    // Before Build there is no scroll view, so an early enable leaves the position alone.
    if (scroll_) scroll_->SetNormalizedPosition(top);
}

engine::GameObject* GridView::AddContent() {
    Build();
    engine::GameObject* item =
        OnelineGame::SimplePool::Spawn(itemTemplate, content_->position(), engine::Quaternion::identity());
    if (!item) return nullptr;
    item->transform()->SetParent(content_.get(), false);
    // A pooled item may still carry the carousel scale from its last use.
    item->transform()->SetLocalScale({1, 1, 1});
    items.emplace_back(item);
    return item;
}

// Needs Build to have run, since the pool object is created there. The item leaves the layout
// before it is despawned, and the list entry is matched by address.
void GridView::RemoveContent(engine::GameObject* contentObj) {
    if (!contentObj) return;
    contentObj->transform()->SetParent(pools_->transform(), false);
    OnelineGame::SimplePool::Despawn(contentObj);
    std::erase_if(items, [contentObj](const engine::Ref<engine::GameObject>& item) {
        return item.get() == contentObj;
    });
}

void GridView::ClearAllContent() {
    // RemoveContent erases from the list, so this takes the last item each time instead of
    // iterating. Entries whose object was destroyed elsewhere are simply popped.
    while (!items.empty()) {
        engine::GameObject* item = items.back().get();
        if (!item) {
            items.pop_back();
            continue;
        }
        RemoveContent(item);
    }
}

void GridView::Update() {
    if (!scroll_) return;
    if (scroll_->isDragging()) {
        isDraging = true;
        // A new drag cancels the pending timer; otherwise a second release within half a second
        // would find it running and settle too early.
        dragEnd_.Stop();
        dragEnd_ = {};
    } else if (isDraging && !dragEnd_.IsRunning()) {
        // The flag outlives the release by 0.5 seconds, leaving the scroll its own motion before
        // centring starts. The running check keeps this from starting a timer every frame.
        dragEnd_ = Invoke(0.5f, [this] { isDraging = false; });
    }
    if (!isTargetToCenter || items.empty()) return;
    const engine::Vector3 centre = transform()->position();
    const float pitch = (axis == Axis::Horizontal ? cellSize.x + Spacing.x : cellSize.y + Spacing.y);
    // Starting at one pitch means an item further away cannot be selected; if none is closer, the
    // previous selectedId stays.
    float nearest = pitch;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        const float d =
            engine::Vector3::Distance(items[i]->transform()->position(), centre) / std::max(pitch, 1.f);
        const float scale = CarouselScale(d);
        items[i]->transform()->SetLocalScale({scale, scale, 1});
        if (d * pitch < nearest) {
            nearest = d * pitch;
            selectedId = static_cast<int>(i);
        }
    }
    // Scaling above goes on during a drag; only the pull to the centre waits.
    if (isDraging) return;
    // At 0.02 seconds per frame a tenth of the remaining way is covered; the clamp stops a long
    // frame from overshooting.
    const float step = std::clamp(engine::Time::deltaTime * 5, 0.f, 1.f);
    // Normalized position runs from 0 at the first item to 1 at the last: index 2 of 5 gives 0.5.
    // A single item would divide by zero, so it uses 0.
    const float target = items.size() > 1 ? static_cast<float>(selectedId) / (items.size() - 1) : 0;
    const float x = scroll_->horizontalNormalizedPosition();
    const float y = scroll_->verticalNormalizedPosition();
    scroll_->SetNormalizedPosition({x + (target - x) * step, y + (0 - y) * step});
}

#pragma once
// The scrolling grid of the level buttons, built in code: 200 pooled items under "Pools", a masked
// "Scroll" view, and a "ContentPanel" laid out as a grid that fills rows left to right (or one row,
// for the horizontal axis). The carousel switch scales items by their distance from the centre.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class GridView : public engine::Behaviour {
public:
    static constexpr int kPooledItems = 200;
    enum class Axis { Vertical, Horizontal };

    std::string itemTemplate;  // the item's template name
    engine::Vector2 cellSize{200, 200};
    engine::Vector2 Spacing{40, 40};
    Axis axis = Axis::Vertical;
    engine::Vector2 top{0, 1};
    bool isTargetToCenter = false;
    bool isDraging = false;
    int selectedId = 0;
    int columns = 1;  // vertical grids: items per row
    std::vector<engine::Ref<engine::GameObject>> items;

    void Awake() override { Build(); }
    // Makes the pools, the scroll view and the content the first time (AddContent may come first).
    void Build();
    void OnEnable() override;
    void Update() override;

    engine::GameObject* AddContent();
    void RemoveContent(engine::GameObject* contentObj);
    void ClearAllContent();
    engine::ScrollRect* scroll() const { return scroll_.get(); }
    engine::RectTransform* content() const { return content_.get(); }
    // Items per row of a grid this wide: rounded to the nearest whole number, halves to even.
    static int ColumnsFor(float width, float cellWidth, float spacing);
    // The carousel's scale of an item at distance d (in cell pitches) from the centre.
    static float CarouselScale(float distance);

private:
    engine::Ref<engine::GameObject> pools_;
    engine::Ref<engine::ScrollRect> scroll_;
    engine::Ref<engine::RectTransform> content_;
    engine::RoutineHandle dragEnd_;
};

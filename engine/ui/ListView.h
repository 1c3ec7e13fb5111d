#pragma once
// A vertical list of many rows that builds only the rows in view (at most the visible ones plus one)
// and reuses them as they scroll out: a row view is filled by the data source each time it shows a
// row. Sits on (or points at) a ScrollRect whose content it sizes and fills; the list makes that
// scroll rect vertical.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class RectTransform;
class ScrollRect;

class ListViewDataSource {
public:
    virtual ~ListViewDataSource() = default;
    virtual int RowCount() = 0;
    // The row's height in reference pixels.
    virtual float RowSize(int row) = 0;
    // Fills a (possibly reused) view to show this row.
    virtual void RowView(int row, GameObject& view) = 0;
};

class ListView : public Behaviour {
public:
    Ref<ScrollRect> scrollRect;  // defaults to the ScrollRect on this object
    // Where row views come from: a registered template (built under a UI holder, see ui::InstantiateUI),
    // or else a factory building one, with a RectTransform, under `parent`.
    std::string rowTemplate;
    std::function<GameObject*(Transform* parent)> rowFactory;
    float spacing = 0;

    // Not owned. A data source that is a scene object is dropped once it is destroyed.
    void SetDataSource(ListViewDataSource* source);
    ListViewDataSource* dataSource() const;

    // Reads the row count and sizes again and shows the list from the top.
    void ReloadData() { ReloadData(false); }
    // keepPosition: stays where it was (as far as the new length allows).
    void ReloadData(bool keepPosition);
    // Scrolls so the row is at the top (or as near as the list's end allows).
    void JumpToRow(int row);

    int rowCount() const { return static_cast<int>(offsets_.empty() ? 0 : offsets_.size() - 1); }
    // Top of a row, downwards from the content's top.
    float RowOffset(int row) const;
    // The views built so far (shown or waiting for reuse).
    int createdViewCount() const { return createdViews_; }
    // The rows shown now and their views, in row order.
    std::vector<std::pair<int, GameObject*>> VisibleRows() const;
    GameObject* ViewForRow(int row) const;

    // After the scroll rect has moved the content this frame.
    int ExecutionOrder() const override { return 100; }
    void Awake() override;
    void LateUpdate() override;

private:
    RectTransform* Content() const;
    float ViewHeight() const;
    void ComputeOffsets();
    void UpdateVisibleRows();
    GameObject* AcquireView();
    void ReleaseView(int row);
    void PlaceView(GameObject* view, int row);
    int RowAt(float y) const;

    ListViewDataSource* source_ = nullptr;
    Ref<Object> sourceObject_;  // set when the data source is a scene object
    bool sourceIsObject_ = false;
    std::vector<float> offsets_;  // offsets_[i]: top of row i; the last entry: the content height
    std::unordered_map<int, Ref<GameObject>> shown_;
    std::vector<Ref<GameObject>> pool_;
    int createdViews_ = 0;
    bool loaded_ = false;
    bool updating_ = false;
    bool viewsFailed_ = false;
    int generation_ = 0;  // bumped by every reload
};

}  // namespace engine

/*
 * A reload turns the data source's row heights into running offsets, sizes the scroll content to
 * their sum and puts the shown views aside. The visibility pass then compares the content's scroll
 * position with those offsets, releases views whose rows left the window and fills views for rows
 * that entered it. The pass runs after a reload or a jump and in LateUpdate, and it needs offsets_
 * to be filled first, which loaded_ guards. Views move between shown_, keyed by row, and pool_,
 * where they wait inactive.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/util/Log.h"

namespace engine {

void ListView::Awake() {
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
}

void ListView::SetDataSource(ListViewDataSource* source) {
    // The pointer is not owned. A source that is an Object is also held by a Ref so its
    // destruction can be noticed; any other source must be cleared here before its owner deletes
    // it.
    source_ = source;
    auto* object = dynamic_cast<Object*>(source);
    sourceIsObject_ = object != nullptr;
    sourceObject_ = object;
}

ListViewDataSource* ListView::dataSource() const {
    // The flag tells a source that was never an Object, whose Ref is null from the start, from one
    // that has been destroyed and left source_ dangling.
    if (sourceIsObject_ && !sourceObject_) return nullptr;  // destroyed
    return source_;
}

RectTransform* ListView::Content() const {
    ScrollRect* scroll = scrollRect.get();
    return scroll ? scroll->content.get() : nullptr;
}

float ListView::ViewHeight() const {
    ScrollRect* scroll = scrollRect.get();
    RectTransform* view = scroll ? scroll->viewRect() : nullptr;
    return view ? view->rect().height : 0;
}

float ListView::RowOffset(int row) const {
    if (offsets_.empty()) return 0;
    row = std::clamp(row, 0, static_cast<int>(offsets_.size()) - 1);
    return offsets_[row];
}

void ListView::ComputeOffsets() {
    // There is one entry more than there are rows, starting at 0. Heights 50 and 30 with spacing
    // 10 give 0, 60, 90: the gap belongs to the row above it and the last row has none. Without a
    // source only the 0 remains, so the list is empty.
    offsets_.assign(1, 0.f);
    ListViewDataSource* source = dataSource();
    int n = source ? std::max(0, source->RowCount()) : 0;
    offsets_.reserve(n + 1);
    float y = 0;
    for (int i = 0; i < n; ++i) {
        y += std::max(0.f, source->RowSize(i)) + (i + 1 < n ? spacing : 0);
        offsets_.push_back(y);
    }
}

int ListView::RowAt(float y) const {
    // The last row whose top is at or above y.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end() - 1, y);
    // The final entry, the content height, is left out of the search. With offsets 0, 60, 90, y =
    // 55 gives row 0 and y = 60 gives row 1.
    return std::max(0, static_cast<int>(it - offsets_.begin()) - 1);
}

void ListView::ReloadData(bool keepPosition) {
    RectTransform* content = Content();
    if (!content) {
        Log::Warn("ListView '{}': no scroll rect with a content to fill", gameObject()->name);
        return;
    }
    // Tells a fill loop further up the call stack, if RowView called this, that its row range is
    // out of date.
    ++generation_;
    float previous = content->anchoredPosition().y;
    ComputeOffsets();
    float total = offsets_.back();
    // The list owns its content's geometry: the full width, growing down from the top.
    scrollRect->horizontal = false;
    scrollRect->vertical = true;
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, total});
    float maxScroll = std::max(0.f, total - ViewHeight());
    content->SetAnchoredPosition({0, keepPosition ? std::clamp(previous, 0.f, maxScroll) : 0.f});
    scrollRect->StopMovement();
    // The row numbers are copied first because ReleaseView erases from shown_, which must not
    // happen while iterating over it. Releasing even rows that stay in view makes the source fill
    // them again with the new data.
    std::vector<int> rows;
    for (auto& [row, view] : shown_) rows.push_back(row);
    for (int row : rows) ReleaseView(row);
    loaded_ = true;
    viewsFailed_ = false;
    UpdateVisibleRows();
}

void ListView::JumpToRow(int row) {
    if (!loaded_) ReloadData();
    RectTransform* content = Content();
    if (!content || rowCount() == 0) return;
    float maxScroll = std::max(0.f, offsets_.back() - ViewHeight());
    // Near the end the row cannot reach the top: with a content of 1000, a view of 300 and a row
    // at 900, the list scrolls to 700.
    float y = std::clamp(RowOffset(std::clamp(row, 0, rowCount() - 1)), 0.f, maxScroll);
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
    scrollRect->StopMovement();
    UpdateVisibleRows();
}

void ListView::LateUpdate() {
    // The position is checked anew here, so scrolling needs no notification from the scroll rect.
    if (loaded_) UpdateVisibleRows();
}

void ListView::UpdateVisibleRows() {
    ListViewDataSource* source = dataSource();
    RectTransform* content = Content();
    // RowView can call back into the list; updating_ keeps such a call from starting a second pass
    // inside this one. A nested reload therefore fills nothing itself, and its rows appear at the
    // next pass.
    if (!source || !content || updating_) return;
    updating_ = true;
    int generation = generation_;
    float top = content->anchoredPosition().y;
    float total = offsets_.back();
    float from = std::max(top, 0.f), to = std::min(top + ViewHeight(), total);
    // This is an empty range: with nothing in view, the shown rows all leave and none is filled.
    int first = 0, last = -1;
    if (rowCount() > 0 && to > from) {
        first = RowAt(from);
        // The last row starting above the view's bottom edge (a row starting on it is not in view).
        auto it = std::lower_bound(offsets_.begin(), offsets_.end() - 1, to);
        last = std::max(first, static_cast<int>(it - offsets_.begin()) - 1);
    }
    std::vector<int> leaving;
    for (auto& [row, view] : shown_)
        if (row < first || row > last || !view) leaving.push_back(row);
    // Releasing comes before acquiring, so a row scrolling in can reuse the view of one scrolling
    // out. Rows whose view was destroyed elsewhere are released too and get another view below.
    for (int row : leaving) ReleaseView(row);
    for (int row = first; row <= last && row < rowCount(); ++row) {
        if (shown_.count(row)) continue;
        GameObject* view = viewsFailed_ ? nullptr : AcquireView();
        if (!view) {
            viewsFailed_ = true;  // said once; tried again at the next reload
            break;
        }
        // Registered before RowView runs, so a reload made from there finds this view and releases
        // it.
        shown_[row] = view;
        PlaceView(view, row);
        source->RowView(row, *view);
        if (generation != generation_ || !dataSource()) break;  // the data source reloaded the list
    }
    updating_ = false;
}

GameObject* ListView::AcquireView() {
    while (!pool_.empty()) {
        Ref<GameObject> ref = pool_.back();
        pool_.pop_back();
        // A pooled view may have been destroyed while it waited; such entries are dropped and the
        // next one is tried.
        if (GameObject* view = ref.get(); view && !view->IsDestroyPending()) {
            view->SetActive(true);
            return view;
        }
    }
    RectTransform* content = Content();
    GameObject* view = nullptr;
    if (!rowTemplate.empty())
        view = ui::InstantiateUI(rowTemplate, content);
    else if (rowFactory)
        view = rowFactory(content);
    if (!view) {
        Log::Error("ListView '{}': no row view (template '{}')", gameObject()->name, rowTemplate);
        return nullptr;
    }
    // A factory may have ignored the parent it was given. Passing false keeps the local layout
    // values.
    if (view->transform()->parent() != content) view->transform()->SetParent(content, false);
    if (!ui::GetRectTransform(view)) {
        Log::Error("ListView '{}': a row view needs a RectTransform", gameObject()->name);
        Destroy(view);
        return nullptr;
    }
    ++createdViews_;
    view->SetActive(true);
    return view;
}

void ListView::ReleaseView(int row) {
    auto it = shown_.find(row);
    if (it == shown_.end()) return;
    if (GameObject* view = it->second.get()) {
        view->SetActive(false);
        pool_.push_back(it->second);
    }
    shown_.erase(it);
}

void ListView::PlaceView(GameObject* view, int row) {
    RectTransform* rt = ui::GetRectTransform(view);
    int n = rowCount();
    // Takes back the gap that the offsets include: with offsets 0, 60, 90 and spacing 10, row 0 is
    // 60 - 10 = 50 high and row 1, the last, is 30.
    float height = offsets_[row + 1] - offsets_[row] - (row + 1 < n ? spacing : 0);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, -offsets_[row]});
}

std::vector<std::pair<int, GameObject*>> ListView::VisibleRows() const {
    std::vector<std::pair<int, GameObject*>> out;
    for (auto& [row, view] : shown_)
        if (GameObject* v = view.get()) out.emplace_back(row, v);
    // The map has no order. Row numbers are unique, so the pointers in the pairs never decide the
    // sort.
    std::sort(out.begin(), out.end());
    return out;
}

GameObject* ListView::ViewForRow(int row) const {
    auto it = shown_.find(row);
    return it == shown_.end() ? nullptr : it->second.get();
}

}  // namespace engine

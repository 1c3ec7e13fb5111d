#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
Vector2 Measure(const std::string& utf8, float size, bool bold) {
    return UISystem::MeasureText(utf8, size, bold);
}
}  // namespace

std::vector<TextRun> Text::Runs() const {
    return ParseRichText(text, fontSize, color, bold, supportRichText);
}

TextBlock Text::LayoutAt(float size, float maxWidth) const {
    float scale = fontSize > 0 ? size / fontSize : 1.f;
    auto runs = ParseRichText(text, size, color, bold, supportRichText, scale);
    return LayoutTextRuns(runs, maxWidth, lineSpacing, Measure);
}

bool Text::Fits(const TextBlock& block, const Rect& r) const {
    return block.height <= r.height + 0.5f && block.width <= r.width + 0.5f;
}

float Text::EffectiveFontSize() const {
    RectTransform* rt = rectTransform();
    if (!resizeTextForBestFit || !rt) return fontSize;
    Rect r = rt->rect();
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    if (!Fits(LayoutAt(static_cast<float>(lo), wrap ? r.width : 0), r)) return static_cast<float>(lo);
    // The largest size that fits; layout height grows with the size.
    while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (Fits(LayoutAt(static_cast<float>(mid), wrap ? r.width : 0), r))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

TextBlock Text::Layout() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    TextBlock block = LayoutAt(EffectiveFontSize(), wrap ? r.width : 0);
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        // Only whole lines that fit the rect are shown.
        size_t keep = 0;
        while (keep < block.lines.size() &&
               block.lines[keep].top + block.lines[keep].height <= r.height + 0.5f)
            ++keep;
        if (keep < block.lines.size()) {
            block.lines.resize(keep);
            block.height = keep ? block.lines.back().top + block.lines.back().height : 0;
            block.width = 0;
            for (auto& l : block.lines) block.width = std::max(block.width, l.width);
        }
    }
    return block;
}

float Text::preferredWidth() const {
    return LayoutAt(fontSize, 0).width;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt;
    return LayoutAt(fontSize, wrap ? rt->rect().width : 0).height;
}

void Text::Draw(UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Rect r = rt->rect();
    TextBlock block = Layout();
    int index = static_cast<int>(alignment);
    int column = index % 3, row = index / 3;
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block.height / 2 : r.y + block.height;
    float pxPerUnit = ctx.toScreen.UniformScale();
    for (const TextLine& line : block.lines) {
        float left = column == 0 ? r.x : column == 1 ? r.center().x - line.width / 2 : r.xMax() - line.width;
        for (const TextSegment& seg : line.segments) {
            // Segments of different sizes share the line's bottom.
            Vector2 topLeft{left + seg.x, top - line.top - (line.height - seg.height)};
            Color c = seg.color * stateTint();
            c.a *= ctx.alpha;
            if (c.a <= 0) continue;
            ctx.painter.DrawText(seg.text, ctx.Point(topLeft), seg.size * pxPerUnit, c, seg.bold);
        }
    }
}

}  // namespace engine

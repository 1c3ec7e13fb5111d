/*
 * Lays text out inside its rect, picks a best-fit size when asked, and draws the result segment by
 * segment. Drawing and size queries go through one mutable cache, keyed on the inputs that affect
 * layout; colour is tracked separately next to the cached block. When the text measure cannot be
 * relied on to stay the same, the cache is bypassed and results are computed on each call. The
 * layout itself is done by ParseRichText and LayoutTextRuns, which LayoutAt joins together.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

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
    // Explicit size tags shrink in step with the base size: with fontSize 40 tried at 30 the scale
    // is 0.75, so a size tag of 20 becomes 15. A fontSize of zero would divide by zero, so it uses
    // 1.
    float scale = fontSize > 0 ? size / fontSize : 1.f;
    auto runs = ParseRichText(text, size, color, bold, supportRichText, scale);
    return LayoutTextRuns(runs, maxWidth, lineSpacing, Measure);
}

bool Text::Fits(const TextBlock& block, const Rect& r) const {
    // Half a unit of slack lets a block 50.4 high pass in a rect 50 high.
    return block.height <= r.height + 0.5f && block.width <= r.width + 0.5f;
}

Text::LayoutCache* Text::CacheFor(const Rect& r) const {
    uint64_t metrics = UISystem::TextMetricsVersion();
    float scale = UISystem::ScaleFactor();
    // Callers must handle null by computing the value themselves.
    if (metrics == 0) return nullptr;
    LayoutKey& key = cache_.key;
    if (cache_.valid && key.metrics == metrics && key.scale == scale && key.width == r.width &&
        key.height == r.height && key.fontSize == fontSize && key.text == text && key.bold == bold &&
        key.supportRichText == supportRichText && key.lineSpacing == lineSpacing &&
        key.horizontalOverflow == horizontalOverflow && key.verticalOverflow == verticalOverflow &&
        key.resizeTextForBestFit == resizeTextForBestFit && key.resizeTextMinSize == resizeTextMinSize &&
        key.resizeTextMaxSize == resizeTextMaxSize)
        return &cache_;
    // Replacing the whole cache also clears the block and preferred-size flags, so nothing laid
    // out under the old key survives. The returned pointer refers to the member, whose contents
    // change at the next mismatch.
    cache_ = LayoutCache{};
    cache_.key = {text,
                  fontSize,
                  bold,
                  supportRichText,
                  lineSpacing,
                  horizontalOverflow,
                  verticalOverflow,
                  resizeTextForBestFit,
                  resizeTextMinSize,
                  resizeTextMaxSize,
                  r.width,
                  r.height,
                  metrics,
                  scale};
    cache_.valid = true;
    cache_.effectiveSize = BestFitSize(r);
    return &cache_;
}

float Text::BestFitSize(const Rect& r) const {
    if (!resizeTextForBestFit) return fontSize;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // The minimum is raised to 1 and a maximum below the minimum is raised to it, so the range is
    // never empty.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    auto fits = [&](int size) { return Fits(LayoutAt(static_cast<float>(size), wrap ? r.width : 0), r); };
    // The largest size that fits; layout height grows with the size. Most texts fit at their largest
    // size, and one layout tells (each size tried costs a text measurement at a new size).
    TextBlock largest = LayoutAt(static_cast<float>(hi), wrap ? r.width : 0);
    if (Fits(largest, r)) return static_cast<float>(hi);
    // When even the smallest size is too big it is used anyway, and the overflow modes decide what
    // shows.
    if (!fits(lo)) return static_cast<float>(lo);
    --hi;  // lo fits and hi does not: the answer is in [lo, hi - 1]
    // An unwrapped text grows about in proportion to its size: start where that puts the answer and
    // look at its neighbour, then search what is left.
    float shrink = largest.width > 0 && largest.height > 0
                       ? std::min(r.width / largest.width, r.height / largest.height)
                       : 0.f;
    // Say size 40 came out 200 wide in a rect 100 wide: shrink is 0.5, hi is now 39, and the
    // estimate is 40 * 0.5 = 20. If 20 fits and 21 does not, the search ends there.
    if (!wrap && std::isfinite(shrink) && shrink > 0 && lo < hi) {
        float estimate =
            std::clamp(static_cast<float>(hi + 1) * shrink, static_cast<float>(lo), static_cast<float>(hi));
        int guess = static_cast<int>(estimate);
        if (fits(guess)) {
            if (guess == hi || !fits(guess + 1)) return static_cast<float>(guess);
            lo = guess + 1;
        } else {
            hi = guess - 1;
            // If nothing is left above lo, lo is the answer, as it is already known to fit.
            if (hi <= lo || fits(hi)) return static_cast<float>(hi <= lo ? lo : hi);
            --hi;
        }
    }
    while (lo < hi) {
        // Rounds up so the range shrinks on each pass: with lo 10 and hi 11, rounding down would
        // try 10 again and never end.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

float Text::EffectiveFontSize() const {
    RectTransform* rt = rectTransform();
    if (!resizeTextForBestFit || !rt) return fontSize;
    Rect r = rt->rect();
    if (LayoutCache* cache = CacheFor(r)) return cache->effectiveSize;
    return BestFitSize(r);
}

TextBlock Text::LayoutInRect(const Rect& r, float size) const {
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    TextBlock block = LayoutAt(size, wrap ? r.width : 0);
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

const TextBlock& Text::DrawnBlock(const Rect& r) const {
    LayoutCache* cache = CacheFor(r);
    if (!cache) {
        // Kept in a member because the method returns a reference; the next uncached call
        // overwrites it.
        uncachedBlock_ = LayoutInRect(r, EffectiveFontSize());
        return uncachedBlock_;
    }
    // The colour rides in the segments: a colour change alone (a fade) lays out again too.
    if (!cache->hasBlock || !(cache->blockColor == color)) {
        cache->block = LayoutInRect(r, cache->effectiveSize);
        cache->blockColor = color;
        cache->hasBlock = true;
    }
    return cache->block;
}

TextBlock Text::Layout() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    return DrawnBlock(rt->rect());
}

float Text::preferredWidth() const {
    RectTransform* rt = rectTransform();
    LayoutCache* cache = rt ? CacheFor(rt->rect()) : nullptr;
    // The preferred size is taken at fontSize, not at the best-fit size, and the width is that of
    // the unwrapped text.
    if (!cache) return LayoutAt(fontSize, 0).width;
    if (!cache->hasPreferred[0]) {
        cache->preferred[0] = LayoutAt(fontSize, 0).width;
        cache->hasPreferred[0] = true;
    }
    return cache->preferred[0];
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // The preferred height depends on the current rect width when wrapping, so the width has to be
    // settled first.
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt;
    LayoutCache* cache = rt ? CacheFor(rt->rect()) : nullptr;
    if (!cache) return LayoutAt(fontSize, wrap ? rt->rect().width : 0).height;
    if (!cache->hasPreferred[1]) {
        cache->preferred[1] = LayoutAt(fontSize, wrap ? rt->rect().width : 0).height;
        cache->hasPreferred[1] = true;
    }
    return cache->preferred[1];
}

void Text::Draw(UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return;
    Rect r = rt->rect();
    const TextBlock& block = DrawnBlock(r);
    int index = static_cast<int>(alignment);
    // Relies on TextAlign being ordered row by row, three columns each: index 5 gives column 2,
    // row 1, which is right-aligned at mid height.
    int column = index % 3, row = index / 3;
    // Rect y grows upwards while line offsets run down, so the block's top edge is needed. A block
    // 40 high centred in a rect from 0 to 100 starts at 70.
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

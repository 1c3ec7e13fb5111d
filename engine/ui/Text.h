#pragma once
// UTF-8 text inside its rect: font size in reference pixels, nine alignments, bold, word wrap, vertical
// truncation, rich tags (see TextLayout.h) and best fit. Glyphs are drawn upright: a rotation of the
// object moves the lines but does not turn the letters.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    float fontSize = 40;
    TextAlign alignment = TextAlign::UpperLeft;
    bool bold = false;
    bool supportRichText = true;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Best fit: the largest size in [min, max] at which the whole text fits the rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The runs of the text as written (rich tags applied) at the font size.
    std::vector<TextRun> Runs() const;
    // The lines as they are drawn in the current rect: best fit applied, truncated lines dropped.
    TextBlock Layout() const;
    // The font size used (best fit applied).
    float EffectiveFontSize() const;
    float preferredWidth() const;
    float preferredHeight() const;

    void Draw(UIDrawContext& ctx) override;
    const ILayoutElement* AsLayoutElement() const override { return this; }
    float LayoutMin(int /*axis*/) const override { return 0; }
    float LayoutPreferred(int axis) const override {
        return axis == 0 ? preferredWidth() : preferredHeight();
    }

private:
    // Everything a layout depends on besides the colour. Layouts and best-fit searches are redone only
    // when one of these changed (they measure every word, so doing them every frame is not cheap).
    struct LayoutKey {
        std::string text;
        float fontSize = 0;
        bool bold = false, supportRichText = false;
        float lineSpacing = 0;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        bool resizeTextForBestFit = false;
        int resizeTextMinSize = 0, resizeTextMaxSize = 0;
        float width = 0, height = 0;  // the rect
        uint64_t metrics = 0;         // which text measure answers (0: one that may change any time)
        float scale = 0;              // screen pixels per reference pixel: fonts are hinted at screen size
        bool operator==(const LayoutKey&) const = default;
    };
    struct LayoutCache {
        LayoutKey key;
        bool valid = false;
        float effectiveSize = 0;
        bool hasBlock = false;
        Color blockColor;
        TextBlock block;
        bool hasPreferred[2] = {false, false};
        float preferred[2] = {0, 0};
    };
    // The cache, emptied when the key no longer matches; null when the measure may change any time.
    LayoutCache* CacheFor(const Rect& r) const;
    TextBlock LayoutAt(float size, float maxWidth) const;
    TextBlock LayoutInRect(const Rect& r, float size) const;
    const TextBlock& DrawnBlock(const Rect& r) const;
    float BestFitSize(const Rect& r) const;
    bool Fits(const TextBlock& block, const Rect& r) const;
    mutable LayoutCache cache_;
    mutable TextBlock uncachedBlock_;
};

}  // namespace engine

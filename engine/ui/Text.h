#pragma once
// UTF-8 text inside its rect: font size in reference pixels, nine alignments, bold, word wrap, vertical
// truncation, rich tags (see TextLayout.h) and best fit. Glyphs are drawn upright: a rotation of the
// object moves the lines but does not turn the letters.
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
    float LayoutMin(int /*axis*/) const override { return 0; }
    float LayoutPreferred(int axis) const override {
        return axis == 0 ? preferredWidth() : preferredHeight();
    }

private:
    TextBlock LayoutAt(float size, float maxWidth) const;
    bool Fits(const TextBlock& block, const Rect& r) const;
};

}  // namespace engine

#pragma once
// Rich text and line layout for Text. Sizes are reference pixels; y runs down from the block's top.
//
// Tags: <color=#RRGGBB> and <color=#RRGGBBAA> ... </color>, <size=N> ... </size>, <b> ... </b>, <br>.
// A tag that is not one of these, or is malformed, stays in the text as written. A tag colour's alpha is
// multiplied by the base colour's, so fading the text fades its coloured runs too.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    float size = 0;
    Color color;
    bool bold = false;
    bool lineBreak = false;  // a <br> or a newline; `text` is empty
    bool operator==(const TextRun&) const = default;
};

// `tagSizeScale` scales <size=N> values (best fit shrinks them along with the base size).
std::vector<TextRun> ParseRichText(const std::string& source, float baseSize, Color baseColor, bool baseBold,
                                   bool richText = true, float tagSizeScale = 1.f);

struct TextSegment {
    std::string text;
    float x = 0;  // from the line's left edge
    float width = 0;
    float height = 0;
    float size = 0;
    Color color;
    bool bold = false;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float top = 0;  // from the block's top
    float width = 0;
    float height = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // all lines
};

using TextMeasure = std::function<Vector2(const std::string& utf8, float size, bool bold)>;

// Breaks runs into lines no wider than maxWidth (at spaces; a word longer than a line is cut between
// characters). maxWidth <= 0 means no wrapping.
TextBlock LayoutTextRuns(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing,
                         const TextMeasure& measure);

}  // namespace engine

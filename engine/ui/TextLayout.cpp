/*
 * Converts marked-up text into positioned lines in two stages. ParseRichText walks the source
 * once, keeping stacks of open styles, and emits runs of uniform style plus separate line-break
 * runs. LayoutTextRuns splits those runs into words and spaces, gathers words that cross run
 * borders, and hands fragments to a LineBuilder, which closes lines into segments. A last pass
 * sets the tops of the lines and the block's size, since line heights are known only once lines
 * are closed.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool ParseHexColor(const std::string& hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha is preset to 255, so six digits give an opaque colour: FF8000 becomes 255, 128, 0,
    // 255. On failure the output is left untouched.
    unsigned value[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char ch = hex[k];
            int digit = (ch >= '0' && ch <= '9')   ? ch - '0'
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                                   : -1;
            if (digit < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(digit);
        }
        value[i / 2] = byte;
    }
    out = {value[0] / 255.f, value[1] / 255.f, value[2] / 255.f, value[3] / 255.f};
    return true;
}

bool ParseSize(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // The number must use up the whole text, so "12px" is refused. Writing the test as !(v > 0)
    // also refuses NaN, and the upper limit refuses infinity.
    if (end != text.c_str() + text.size() || !(v > 0) || v > 10000) return false;
    out = v;
    return true;
}

// The bottom entry of both stacks is the base style and is never popped, so back() always has
// something to return. Bold is a depth count, so nested bold tags need as many closing tags.
struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& source, float baseSize, Color baseColor, bool baseBold,
                                   bool richText, float tagSizeScale) {
    std::vector<TextRun> runs;
    Style style{{baseColor}, {baseSize}, baseBold ? 1 : 0};
    std::string pending;
    // Has to run before the style changes, or the collected text would take on the new style.
    // Joining onto an equal previous run means that a refused tag, which also flushes, does not
    // split the text in two.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run{pending, style.sizes.back(), style.colors.back(), style.bold > 0, false};
        if (!runs.empty() && !runs.back().lineBreak && runs.back().size == run.size &&
            runs.back().color == run.color && runs.back().bold == run.bold)
            runs.back().text += pending;
        else
            runs.push_back(run);
        pending.clear();
    };
    auto lineBreak = [&] {
        // The text before the break must be emitted first to keep the runs in source order.
        flush();
        runs.push_back({"", style.sizes.back(), style.colors.back(), style.bold > 0, true});
    };
    // Applies a tag; false when it is not one we know (it then stays as text).
    auto apply = [&](const std::string& tag) -> bool {
        if (tag == "b") {
            ++style.bold;
            return true;
        }
        if (tag == "br") {
            lineBreak();
            return true;
        }
        // A closing tag with nothing open is not a tag.
        if (tag == "/b") {
            // Base bold counts as one level that a closing tag cannot remove.
            if (style.bold <= (baseBold ? 1 : 0)) return false;
            --style.bold;
            return true;
        }
        if (tag == "/color") {
            if (style.colors.size() <= 1) return false;
            style.colors.pop_back();
            return true;
        }
        if (tag == "/size") {
            if (style.sizes.size() <= 1) return false;
            style.sizes.pop_back();
            return true;
        }
        // Finding the prefix at position 0 is a starts-with test; the 7 below is the length of
        // that prefix.
        if (tag.rfind("color=#", 0) == 0) {
            Color c;
            if (!ParseHexColor(tag.substr(7), c)) return false;
            c.a *= baseColor.a;  // fading the text fades its coloured runs too
            style.colors.push_back(c);
            return true;
        }
        if (tag.rfind("size=", 0) == 0) {
            float v;
            if (!ParseSize(tag.substr(5), v)) return false;
            style.sizes.push_back(v * tagSizeScale);
            return true;
        }
        return false;
    };
    for (size_t i = 0; i < source.size();) {
        char ch = source[i];
        if (ch == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        // Carriage returns are dropped, so a "\r\n" pair makes one break.
        if (ch == '\r') {
            ++i;
            continue;
        }
        if (richText && ch == '<') {
            // After a refused tag only the '<' is consumed and scanning goes on from the next
            // character. In "1 < 2 <b>x</b>" the first candidate is " 2 <b", which is refused, yet
            // the real bold tag is still found afterwards.
            size_t close = source.find('>', i + 1);
            if (close != std::string::npos) {
                std::string tag = source.substr(i + 1, close - i - 1);
                flush();
                if (apply(tag)) {
                    i = close + 1;
                    continue;
                }
                // Not a tag we know: the '<' and what follows stay as text.
            }
        }
        pending += ch;
        ++i;
    }
    flush();
    return runs;
}

namespace {

// A piece of a word or a stretch of spaces; `run` is an index into the run list, from which the
// style is looked up.
struct Fragment {
    size_t run;
    std::string text;
    float width;
    bool space;
};

// Collects fragments for the line being filled. It holds references to the caller's lines, runs
// and measure, so those must outlive it.
struct LineBuilder {
    LineBuilder(std::vector<TextLine>& l, const std::vector<TextRun>& r, const TextMeasure& m)
        : lines(l), runs(r), measure(m) {}
    std::vector<TextLine>& lines;
    const std::vector<TextRun>& runs;
    const TextMeasure& measure;
    std::vector<Fragment> current;
    float width = 0;
    float emptyLineSize = 0;
    bool emptyLineBold = false;

    void Add(const Fragment& p) {
        current.push_back(p);
        width += p.width;
    }
    bool HasContent() const {
        return std::any_of(current.begin(), current.end(), [](const Fragment& p) { return !p.space; });
    }
    void End() {
        // Trailing spaces are removed so that they do not shift centred or right-aligned lines.
        while (!current.empty() && current.back().space) {
            width -= current.back().width;
            current.pop_back();
        }
        TextLine line;
        float x = 0;
        for (auto& p : current) {
            const TextRun& run = runs[p.run];
            // Fragments of the same run are joined into one segment, so a run normally takes one
            // segment per line. Widths are added up, not measured again.
            if (!line.segments.empty() && line.segments.back().size == run.size &&
                line.segments.back().color == run.color && line.segments.back().bold == run.bold &&
                lastRun == p.run) {
                line.segments.back().text += p.text;
                line.segments.back().width += p.width;
            } else {
                // The height comes from measuring a space, so it does not vary with the letters.
                // If the measure gives none, size 20 falls back to 23.4.
                float h = measure(" ", run.size, run.bold).y;
                line.segments.push_back(
                    {p.text, x, p.width, h > 0 ? h : run.size * 1.17f, run.size, run.color, run.bold});
            }
            lastRun = p.run;
            x += p.width;
        }
        line.width = x;
        for (auto& s : line.segments) line.height = std::max(line.height, s.height);
        // A blank line still needs height, taken from the style remembered in emptyLineSize and
        // emptyLineBold.
        if (line.segments.empty()) {
            float h = measure(" ", emptyLineSize, emptyLineBold).y;
            line.height = h > 0 ? h : emptyLineSize * 1.17f;
        }
        lines.push_back(std::move(line));
        current.clear();
        width = 0;
        lastRun = static_cast<size_t>(-1);
    }
    // The largest size_t value stands for "no run yet".
    size_t lastRun = static_cast<size_t>(-1);
};

// Splits a run's text into words and runs of spaces.
std::vector<std::pair<std::string, bool>> Tokens(const std::string& text) {
    std::vector<std::pair<std::string, bool>> out;
    for (size_t i = 0; i < text.size();) {
        // Only spaces and tabs separate words; the other bytes, including those of multi-byte
        // characters, stay together.
        bool space = text[i] == ' ' || text[i] == '\t';
        size_t j = i;
        while (j < text.size() && ((text[j] == ' ' || text[j] == '\t') == space)) ++j;
        out.push_back({text.substr(i, j - i), space});
        i = j;
    }
    return out;
}

}  // namespace

TextBlock LayoutTextRuns(const std::vector<TextRun>& runs, float maxWidth, float lineSpacing,
                         const TextMeasure& measure) {
    TextBlock block;
    LineBuilder line(block.lines, runs, measure);
    if (!runs.empty()) {
        line.emptyLineSize = runs.front().size;
        line.emptyLineBold = runs.front().bold;
    }
    bool wrap = maxWidth > 0;
    // A word may span runs ("<b>Bo</b>ld"): gather its fragments and place them together.
    std::vector<Fragment> word;
    float wordWidth = 0;
    auto placeWord = [&] {
        if (word.empty()) return;
        // With maxWidth 100, a line at 70 and a word of 40, the sum of 110 closes the line first.
        // A line holding only spaces is not closed, which avoids a blank line before the word.
        if (wrap && line.width + wordWidth > maxWidth && line.HasContent()) line.End();
        if (wrap && wordWidth > maxWidth) {
            // Longer than a whole line: cut between characters.
            for (auto& fragment : word) {
                const TextRun& run = runs[fragment.run];
                for (size_t i = 0; i < fragment.text.size();) {
                    size_t len = utf8::SequenceLength(fragment.text, i);
                    std::string glyph = fragment.text.substr(i, len);
                    float w = measure(glyph, run.size, run.bold).x;
                    // A character wider than the whole line is still placed when the line has no
                    // content, so narrow widths cannot produce endless empty lines.
                    if (line.width + w > maxWidth && line.HasContent()) line.End();
                    line.Add({fragment.run, glyph, w, false});
                    i += len;
                }
            }
        } else {
            for (auto& fragment : word) line.Add(fragment);
        }
        word.clear();
        wordWidth = 0;
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        if (run.lineBreak) {
            // The gathered word belongs before the break. The break's own style is then stored
            // before End, which needs it if the line is blank.
            placeWord();
            line.emptyLineSize = run.size;
            line.emptyLineBold = run.bold;
            line.End();
            continue;
        }
        for (auto& [token, space] : Tokens(run.text)) {
            float w = measure(token, run.size, run.bold).x;
            if (!space) {
                word.push_back({r, token, w, false});
                wordWidth += w;
                continue;
            }
            // Only a space, a break or the end of input completes a word; the end of a run does
            // not.
            placeWord();
            // Spaces at the start of a wrapped line are dropped; those the author put first stay.
            if (wrap && line.current.empty() && !block.lines.empty()) continue;
            line.Add({r, token, w, true});
        }
    }
    placeWord();
    // Empty input still yields one line, and text ending in a break gets a blank last one: "a"
    // plus a newline makes two lines.
    if (!line.current.empty() || block.lines.empty() || (!runs.empty() && runs.back().lineBreak)) line.End();

    float top = 0;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        auto& l = block.lines[i];
        l.top = top;
        block.width = std::max(block.width, l.width);
        bool last = i + 1 == block.lines.size();
        top += last ? l.height : l.height * lineSpacing;
    }
    block.height = top;
    return block;
}

}  // namespace engine

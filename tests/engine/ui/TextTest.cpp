/*
 * Checks text from markup to drawn output: parsing tags into runs, wrapping, alignment,
 * truncation, best fit, screen scaling and the reuse of a finished layout. Most tests set fields
 * on a Text in a 200 x 100 rect, draw a frame through UISystem into a RecordingPainter and inspect
 * the recorded text calls. The fixture also gives UISystem a measurer that uses the painter's own
 * rule, so layout and drawing agree on widths. Two tests replace that measurer to watch which
 * sizes are measured or how often.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/RecordingPainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

using Kind = PaintCall::Kind;

struct RunCase {
    const char* source;
    std::vector<TextRun> expected;
};

// Compares whole run lists, so splitting, order, style and line breaks are all checked. Closing a
// tag restores the style around it: in the nested case "s" keeps size 50 after the colour ends.
// Tags that are unknown, malformed, unmatched or of size 0 stay in the text as plain characters.
TEST(RichTextTest, TagsAreParsedIntoRuns) {
    const Color base = Color::white();
    const Color red{1, 0, 0, 1};
    // The two extra hex digits are alpha: 80 in hex is 128 of 255.
    const Color halfGreen{0, 1, 0, 128 / 255.f};
    const Color blue{0, 0, 1, 1};
    auto run = [&](std::string text, float size = 40, Color c = Color::white(), bool bold = false) {
        return TextRun{std::move(text), size, c, bold, false};
    };
    // A line break is a run of its own with empty text and the last flag set; it still carries a
    // size.
    auto br = [&](float size = 40) { return TextRun{"", size, base, false, true}; };
    const RunCase cases[] = {
        {"plain", {run("plain")}},
        {"a<b>b</b>c", {run("a"), run("b", 40, base, true), run("c")}},
        {"<color=#FF0000>red</color> ok", {run("red", 40, red), run(" ok")}},
        {"<color=#00FF0080>half</color>", {run("half", 40, halfGreen)}},
        {"<size=60>big</size>", {run("big", 60)}},
        {"one<br>two", {run("one"), br(), run("two")}},
        {"line\nnext", {run("line"), br(), run("next")}},
        {"<size=50><color=#0000ff>n</color>s</size>", {run("n", 50, blue), run("s", 50)}},
        {"<unknown>x", {run("<unknown>x")}},
        {"<color=#XYZ>bad", {run("<color=#XYZ>bad")}},
        {"</b>stray <size=0>zero", {run("</b>stray <size=0>zero")}},
        {"a < b", {run("a < b")}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.source, 40, base, false), c.expected) << c.source;

    EXPECT_EQ(ParseRichText("<b>x</b>", 40, base, false, /*richText=*/false),
              (std::vector<TextRun>{run("<b>x</b>")}));
    auto faded = ParseRichText("<color=#FF0000>r</color>", 40, {1, 1, 1, 0.5f}, false);
    EXPECT_FLOAT_EQ(faded[0].color.a, 0.5f) << "the text's alpha fades coloured runs too";
}

class TextTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        go = ui::CreateUIObject("Label", canvas->transform());
        Place(go, 100, 100, 200, 100);
        text = go->AddComponent<Text>();
        text->fontSize = 40;  // the recording painter measures 20 px per character, 40 px per line
        // Layout between draws measures as the painter does.
        UISystem::SetTextMeasurer([this](const std::string& s, float size, bool bold) {
            // Reads the fixture's painter through this, so the measurer is valid only while the
            // fixture lives.
            return painter.MeasureText(s, size, bold);
        });
    }
    std::vector<PaintCall> Draw() {
        // Dropping the earlier entries makes the result describe this frame alone.
        painter.calls.clear();
        UISystem::Draw(painter);
        return painter.OfKind(Kind::Text);
    }
    GameObject* canvas = nullptr;
    GameObject* go = nullptr;
    Text* text = nullptr;
    RecordingPainter painter;
};

TEST_F(TextTest, WrapsAtSpacesInsideItsRect) {
    // At 20 px a character, "aaaa bbbb" takes 180 of the 200 px and a third word would bring it to
    // 280. The space at the break belongs to neither line.
    text->text = "aaaa bbbb cccc";
    auto texts = Draw();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "aaaa bbbb");
    EXPECT_EQ(texts[1].text, "cccc");
    // Points are the top-left of a line with y growing upwards, so the first line starts at the
    // rect's top, 200, and the next 40 px lower.
    EXPECT_EQ(texts[0].points[0], (Vector2{100, 200}));
    EXPECT_EQ(texts[1].points[0], (Vector2{100, 160}));

    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    texts = Draw();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "aaaa bbbb cccc");

    text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    text->text = "abcdefghijkl";  // 240 px, longer than the line: cut between letters
    texts = Draw();
    ASSERT_EQ(texts.size(), 2u);
    // Ten letters fill the 200 px exactly, and an exact fit still counts as fitting.
    EXPECT_EQ(texts[0].text, "abcdefghij");
    EXPECT_EQ(texts[1].text, "kl");
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
    struct Case {
        TextAlign align;
        Vector2 topLeft;  // of "ab": 40 x 40 in the rect (100,100)-(300,200)
    } cases[] = {
        // clang-format off
        {TextAlign::UpperLeft,  {100, 200}}, {TextAlign::UpperCenter,  {180, 200}}, {TextAlign::UpperRight,  {260, 200}},
        {TextAlign::MiddleLeft, {100, 170}}, {TextAlign::MiddleCenter, {180, 170}}, {TextAlign::MiddleRight, {260, 170}},
        {TextAlign::LowerLeft,  {100, 140}}, {TextAlign::LowerCenter,  {180, 140}}, {TextAlign::LowerRight,  {260, 140}},
        // clang-format on
    };
    text->text = "ab";
    // The spare room is 160 px across and 60 px down. Centring takes half of each, giving x 100 +
    // 80 = 180 and a top edge at 200 - 30 = 170; right and lower alignment take all of it, giving
    // 260 and 140.
    for (auto& c : cases) {
        text->alignment = c.align;
        auto texts = Draw();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].points[0], c.topLeft) << static_cast<int>(c.align);
    }
}

TEST_F(TextTest, TruncatesLinesThatDoNotFitUnlessOverflowing) {
    text->text = "a<br>b<br>c";
    // Three lines would need 120 px. The third is left out whole, not cut.
    EXPECT_EQ(Draw().size(), 2u) << "a 100 px rect holds two 40 px lines";
    text->verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_EQ(Draw().size(), 3u);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    ui::GetRectTransform(go)->SetSizeDelta({200, 60});
    text->text = "aaaa bbbb cccc dddd";
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 60;
    // Two lines of "aaaa bbbb" fit 60 px up to size 30; at 31 they are 62 px tall.
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(), 30);
    auto texts = Draw();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FLOAT_EQ(texts[0].size, 30);

    // At size 20 all 19 characters fit on one 190 px line, so the upper limit decides the size and
    // not the rect.
    text->resizeTextMaxSize = 20;
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(), 20);
    // Without best fit the plain fontSize applies again, whether or not the text fits at it.
    text->resizeTextForBestFit = false;
    EXPECT_FLOAT_EQ(text->EffectiveFontSize(), 40);
}

// However a font's widths grow with its size, the best fit is the largest size that fits, as trying
// every size from the largest down finds it; a text that fits at its largest size is measured at
// that size alone.
TEST_F(TextTest, BestFitFindsWhatTryingEverySizeFinds) {
    struct Measurer {
        const char* name;
        std::function<Vector2(const std::string&, float)> measure;
    } measurers[] = {
        {"in proportion",
         [](const std::string& s, float size) {
             return Vector2{0.5f * size * static_cast<float>(s.size()), size};
         }},
        {"in steps",
         [](const std::string& s, float size) {
             // The floor makes widths jump at multiples of 9: a character is 11.95 px wide at size
             // 17 but 18.3 px at 18. A search that scales one measured width in proportion would
             // miss the right size here.
             float step = 6 * std::floor(size / 9);
             return Vector2{(0.35f * size + step) * static_cast<float>(s.size()), 1.2f * size + 3};
         }},
    };
    struct Case {
        const char* text;
        Vector2 rect;
        bool wrap;
        int min, max;
    } cases[] = {
        {"ab", {200, 100}, false, 10, 40},             // fits at its largest
        {"a long caption", {200, 60}, false, 10, 60},  // narrower than the text
        {"a long caption", {700, 30}, false, 10, 60},  // lower than the text
        {"abc", {61, 200}, false, 20, 200},
        {"aaaa bbbb cccc dddd", {200, 60}, true, 10, 60},
        {"aaaa bbbb cccc dddd", {90, 300}, true, 5, 90},
        {"wide", {3, 3}, false, 10, 40},  // fits at no size: the smallest
        {"x", {50, 50}, false, 30, 30},
    };
    // The reference answer comes from a second label, so laying it out size by size leaves the
    // label under test untouched.
    GameObject* probeObject = ui::CreateUIObject("Probe", canvas->transform());
    Text* probe = probeObject->AddComponent<Text>();
    for (const Measurer& m : measurers) {
        std::vector<float> sizes;
        UISystem::SetTextMeasurer([&](const std::string& s, float size, bool) {
            // Records each size asked for, which later shows whether the search looked at more
            // than the largest one.
            sizes.push_back(size);
            return m.measure(s, size);
        });
        for (const Case& c : cases) {
            for (GameObject* object : {go, probeObject}) ui::GetRectTransform(object)->SetSizeDelta(c.rect);
            auto mode = c.wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow;
            probe->text = c.text;
            probe->horizontalOverflow = mode;
            // Lines that do not fit must stay in the block, or a truncated block would look low
            // enough to fit.
            probe->verticalOverflow = Text::VerticalWrapMode::Overflow;
            // Stays at the smallest size when no size fits, as for "wide" in a 3 x 3 rect.
            int expected = c.min;
            // Counting down and stopping at the first fit yields the largest fitting size even
            // where widths grow unevenly.
            for (int size = c.max; size >= c.min; --size) {
                probe->fontSize = static_cast<float>(size);
                TextBlock block = probe->Layout();
                // Half a pixel of excess is allowed. In proportion, "abc" at size 41 is 61.5 px
                // wide and so still fits the 61 px rect, while 42 gives 63 and does not.
                if (block.height <= c.rect.y + 0.5f && block.width <= c.rect.x + 0.5f) {
                    expected = size;
                    break;
                }
            }
            text->text = c.text;
            text->horizontalOverflow = mode;
            text->resizeTextForBestFit = true;
            text->resizeTextMinSize = c.min;
            text->resizeTextMaxSize = c.max;
            // Forgets the sizes the probe measured, so the list holds only what EffectiveFontSize
            // asks for.
            sizes.clear();
            EXPECT_FLOAT_EQ(text->EffectiveFontSize(), static_cast<float>(expected))
                << m.name << ": " << c.text;
            // Only a fit at the largest size promises a search without further sizes; in other
            // cases smaller ones have to be measured.
            if (expected == c.max) {
                EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [&](float s) { return s == c.max; }))
                    << m.name << ": " << c.text << " is measured at its largest size only";
            }
        }
    }
}

TEST_F(TextTest, RunsDrawWithTheirOwnColourSizeAndWeight) {
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    text->text = "<color=#FF0000>A</color><b>B</b><size=20>c</size>";
    auto texts = Draw();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(texts[1].bold);
    EXPECT_FLOAT_EQ(texts[2].size, 20);
    // "A" is one 20 px character, so "B" starts at 100 + 20.
    EXPECT_EQ(texts[1].points[0].x, 120) << "runs follow each other on the line";
    // The line is 40 px tall with its bottom at 160, so a 20 px run has its top edge at 180.
    EXPECT_EQ(texts[2].points[0].y, 200 - 20) << "a smaller run sits on the line's bottom";
}

TEST_F(TextTest, FontSizeScalesWithTheScreen) {
    // Half of 1080 x 1920, so drawing halves both lengths and positions: size 40 becomes 20, and
    // the top-left (100, 200) becomes (50, 100).
    UISystem::SetScreenSize(540, 960);
    text->text = "ab";
    auto texts = Draw();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].size, 20);
    EXPECT_EQ(texts[0].points[0], (Vector2{50, 100}));
}

// A text keeps its lines and best-fit size while nothing they depend on changes: a still label
// measures nothing, and after any change it draws what a text laid out from scratch draws.
TEST_F(TextTest, KeepsItsLayoutUntilSomethingItDependsOnChanges) {
    int measured = 0;
    // Replaces the fixture's measurer with one that gives the same sizes but counts the calls.
    UISystem::SetTextMeasurer([this, &measured](const std::string& s, float size, bool bold) {
        ++measured;
        return painter.MeasureText(s, size, bold);
    });
    text->text = "aaaa bbbb cccc";
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 10;
    text->resizeTextMaxSize = 60;
    Draw();
    // Shows that layout really goes through this measurer; otherwise the zero count below would
    // prove nothing.
    ASSERT_GT(measured, 0);
    measured = 0;
    Draw();
    EXPECT_EQ(measured, 0) << "a still text measures nothing";

    auto drawn = [](const std::vector<PaintCall>& calls) {
        // Reduces a call to values that can be compared and that the changes below affect. Of the
        // colour, green and alpha are enough, because the colour case changes both.
        std::vector<std::tuple<std::string, float, float, float, bool, float, float>> out;
        for (const PaintCall& c : calls)
            out.emplace_back(c.text, c.points[0].x, c.points[0].y, c.size, c.bold, c.color.g, c.color.a);
        return out;
    };
    // The changes add up: each is applied on top of those before it, so their order matters. Best
    // fit is turned off before the font size changes, since fontSize does not decide the size
    // until then, and markup is set before rich text is switched off, so that the switch has tags
    // to act on.
    struct Case {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"the text", [&] { text->text = "aaaa bbbb cccc dddd eeee"; }},
        {"the rect", [&] { Place(go, 100, 100, 320, 60); }},
        {"the best-fit range", [&] { text->resizeTextMaxSize = 20; }},
        {"best fit off", [&] { text->resizeTextForBestFit = false; }},
        {"the font size", [&] { text->fontSize = 30; }},
        {"bold", [&] { text->bold = true; }},
        {"the line spacing", [&] { text->lineSpacing = 1.5f; }},
        {"wrapping", [&] { text->horizontalOverflow = Text::HorizontalWrapMode::Overflow; }},
        {"truncation", [&] { text->verticalOverflow = Text::VerticalWrapMode::Overflow; }},
        {"the colour",
         [&] {
             text->color = Color{1, 0.5f, 0.25f, 0.75f};
         }},
        {"rich text", [&] { text->text = "<b>aaaa</b> <size=20>bbbb</size>"; }},
        {"rich text off", [&] { text->supportRichText = false; }},
        {"the screen's scale", [&] { UISystem::SetScreenSize(540, 960); }},
    };
    for (const Case& c : cases) {
        c.apply();
        // Drawn first, with caching on and the previous case's layout still held, so a change that
        // goes unnoticed shows up as old output.
        auto kept = drawn(Draw());
        UISystem::SetTextCaching(false);
        auto fresh = drawn(Draw());
        // Must be on again before the next case, or its first draw would also be laid out from
        // scratch and the comparison would test nothing.
        UISystem::SetTextCaching(true);
        EXPECT_EQ(kept, fresh) << "after changing " << c.change;
        // Two empty results would compare equal, so this makes sure that something was drawn.
        EXPECT_FALSE(kept.empty()) << c.change;
    }
}

}  // namespace
}  // namespace engine::testing

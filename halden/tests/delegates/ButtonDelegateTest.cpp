// The touch-panel button delegate: where captions break, checked against a
// Python walk of the same GBK bytes with FreeType's widths of the same face
// (the case of a caption whose characters never pass the room included),
// and the painted button compared pixel for pixel with the same scene drawn
// by direct painter calls: two lines at the positions and in the colours
// of the button's state, nothing without a title, the one-line mend.

#include "UCmdTouchPadButton.h"
#include "UTouchPadButtonUIDel.h"
#include "UTouchPadCaptionWrap.h"
#include "UTouchPadColor.h"

#include "HaldenInit.h"
#include "UTouchImageWidgetCtrl.h"
#include "UTouchPadNewListViewUIDel.h"

#include "FreeTypeTextWidths.h"
#include "PaintedPixels.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedGuiFonts.h"
#include "TouchPadTestSupport.h"

#include "UCharsetCodec.h"
#include "UGlobalCharsetCodec.h"
#include "ScopedGbkCodePage.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UUIDelegateBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kFontPoints = 12;

std::string Hex(const std::string& bytes)
{
    std::string out;
    char two[3];
    for (unsigned char c : bytes)
    {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out.empty() ? "-" : out;
}

const char* KindName(UTouchPadCaptionWrap::Kind kind)
{
    switch (kind)
    {
    case UTouchPadCaptionWrap::Empty: return "empty";
    case UTouchPadCaptionWrap::OneLine: return "one";
    default: return "two";
    }
}

// The walk of the script for each caption, one line each.
std::vector<std::string> ScriptWalk(int buttonWidth, int userArea, const std::vector<std::string>& captions)
{
    std::vector<std::string> args = {"/usr/bin/python3",
                                     std::string(TEST_DATA_DIR) + "/caption/wrap_walk.py",
                                     ScopedGuiFonts::kZenHei,
                                     std::to_string(kFontPoints),
                                     std::to_string(RudevUrudev::GetDisplayHorizontalDPI()),
                                     std::to_string(buttonWidth),
                                     std::to_string(userArea)};
    for (const std::string& c : captions)
        args.push_back(Hex(c) == "-" ? "" : Hex(c));
    std::string output;
    EXPECT_EQ(RunProgram(args, output), 0);
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Describe(const UTouchPadCaptionWrap::Result& r)
{
    if (r.kind != UTouchPadCaptionWrap::TwoLines)
        return std::string(KindName(r.kind)) + " - - 14 0";
    return std::string(KindName(r.kind)) + " " + Hex(r.first) + " " + Hex(r.second) + " " + std::to_string(r.margin) +
           " " + std::to_string(r.lineWidth);
}

class CaptionWrapTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::ZenHei(kFontPoints), &font)); }

    UTouchPadCaptionWrap::Result Split(const std::string& caption, int buttonWidth, int userArea)
    {
        const auto measure = [this](const char* text, int bytes) { return font.GetStringDim(text, bytes).width; };
        return UTouchPadCaptionWrap::Split(caption.c_str(), *font.CharsetCodec(), measure, buttonWidth, userArea);
    }

    ScopedGuiFonts fonts;
    UFontDescriptor font;
};

// Every way a caption breaks, against the script's walk of the same bytes.
TEST_F(CaptionWrapTest, BreaksAsTheScriptWalks)
{
    struct Width
    {
        int button;
        int userArea;
    };
    const std::vector<std::string> captions = {
        "Gain",                       // fits
        "Auto Optimize",              // breaks at the blank
        "Lo\nng caption of the page", // the line feed comes first
        "Supercalifragilistic",       // an over-long first word: hyphen
        "Harmonicx", "Harmonicxy", "Harmonicxyz", "Harmonic xy", // cuts near the word's end
        "Gain \xd4\xf6\xd2\xe6\xb5\xf7\xbd\xda\xb0\xb4\xc5\xa5", // before a multi-byte character
        "\xd6\xd0\xce\xc4\xb1\xea\xcc\xe2\xba\xdc\xb3\xa4\xba\xdc\xb3\xa4", // multi-byte from the start
        "Dual Live Image Mode",       // the second word overflows
        "Lo\r\rng\r words here and there", // carriage returns are skipped
    };
    const Width widths[] = {{100, 80}, {70, 60}, {20, 10}};
    for (const Width& w : widths)
    {
        SCOPED_TRACE("button " + std::to_string(w.button));
        const std::vector<std::string> expected = ScriptWalk(w.button, w.userArea, captions);
        ASSERT_EQ(expected.size(), captions.size());
        for (size_t i = 0; i < captions.size(); ++i)
            EXPECT_EQ(Describe(Split(captions[i], w.button, w.userArea)), expected[i]) << Hex(captions[i]);
    }
}

// The table above reaches the cases the walk tells apart: the hyphen, the
// hyphen-free cut, the whole caption on the first line, the mend.
TEST_F(CaptionWrapTest, TheCasesAreReached)
{
    // The second word overflows: the first line is the text before it.
    const UTouchPadCaptionWrap::Result word = Split("Auto Optimize", 70, 60);
    EXPECT_EQ(word.kind, UTouchPadCaptionWrap::TwoLines);
    EXPECT_EQ(word.first, "Auto ");
    EXPECT_EQ(word.second, "Optimize");
    const UTouchPadCaptionWrap::Result feed = Split("Lo\nng caption of the page", 100, 80);
    EXPECT_EQ(feed.first, "Lo");
    EXPECT_EQ(feed.second, "ng caption of the page");
    const UTouchPadCaptionWrap::Result hyphen = Split("Supercalifragilistic", 70, 60);
    ASSERT_FALSE(hyphen.first.empty());
    EXPECT_EQ(hyphen.first.back(), '-');
    EXPECT_EQ(hyphen.first.substr(0, hyphen.first.size() - 1) + hyphen.second, "Supercalifragilistic");
    const std::string cjk = "\xd6\xd0\xce\xc4";
    const UTouchPadCaptionWrap::Result whole = Split(cjk, 20, 10);
    EXPECT_EQ(whole.first, cjk);
    EXPECT_EQ(whole.second, "");
    bool hyphenFree = false;
    for (const char* word : {"Harmonicx", "Harmonicxy", "Harmonicxyz", "Harmonic xy"})
        for (int w : {70, 72, 74, 76, 78, 80})
            hyphenFree = hyphenFree || Split(word, w, 10).margin == UTouchPadCaptionWrap::kHyphenFreeMargin;
    EXPECT_TRUE(hyphenFree);
    EXPECT_EQ(Split("", 100, 80).kind, UTouchPadCaptionWrap::Empty);
}

// The mend. A face whose whole-text layout is wider than its parts (here
// one pixel of tracking between the characters of a measured run, 8 pixels
// a character): "AB CD EF GH" measures 98 whole but 92 in its words and
// blanks, so with a room of 95 the walk never passes it. The caption stays
// whole on one line, clipped to the room, instead of two empty lines.
TEST(CaptionWrapMendTest, CaptionThatNeverPassesTheRoomStaysOnOneLine)
{
    ScopedGbkCodePage codePage;
    const auto tracked = [](const char*, int bytes) { return 8 * bytes + (bytes > 1 ? bytes - 1 : 0); };
    const UCharsetCodec* codec = UGlobalCharsetCodec::Instance()->CharsetCodec();
    ASSERT_NE(codec, nullptr);
    const UTouchPadCaptionWrap::Result mended = UTouchPadCaptionWrap::Split("AB CD EF GH", *codec, tracked, 109, 80);
    EXPECT_EQ(mended.kind, UTouchPadCaptionWrap::TwoLines);
    EXPECT_EQ(mended.first, "AB CD EF GH");
    EXPECT_EQ(mended.second, "");
    EXPECT_EQ(mended.margin, 14);
    EXPECT_EQ(mended.lineWidth, 95);
    // One more character and the walk passes the room at the last blank.
    const UTouchPadCaptionWrap::Result passes = UTouchPadCaptionWrap::Split("AB CD EF GHIJ", *codec, tracked, 109, 80);
    EXPECT_EQ(passes.first, "AB CD EF ");
    EXPECT_EQ(passes.second, "GHIJ");
}

// The button delegate without its caption step: the background and the
// picture only, for the oracle's first layer.
class NoCaptionDel : public UTouchPadButtonUIDel
{
public:
    void PaintWrapCaption(UTouchPadButton*) override {}
};

class ButtonDelegateTest : public touchtest::TouchPadScene
{
protected:
    static constexpr int kW = 100, kH = 50;

    void SetUp() override
    {
        TouchPadScene::SetUp();
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::ZenHei(kFontPoints), &font));
        button = new UCmdTouchPadButton(TouchAppLayer(), 0, 0, 0, kW, kH);
        button->SetTextFont(&font);
        button->Show();
    }
    void TearDown() override
    {
        button->SetUserDefUIDelegate(nullptr);
        delete button;
        TouchPadScene::TearDown();
    }

    // The button takes the delegate and deletes it when it is replaced.
    std::vector<uint32_t> PaintWith(UAbstractUIDelegate* del)
    {
        button->SetUserDefUIDelegate(del);
        std::vector<uint32_t> px = PaintedPixels(*button, kW, kH);
        button->SetUserDefUIDelegate(nullptr);
        return px;
    }
    // The background layer, then each line written by the painter at the
    // place the rules give, in the colour given.
    std::vector<uint32_t> Oracle(const std::vector<std::string>& lines, int margin, int lineWidth, unsigned colour)
    {
        std::vector<uint32_t> start = PaintWith(new NoCaptionDel);
        UImage image(kW, kH, start.data(), 0);
        UImageDevice device(&image);
        URegion full(URect(0, 0, kW, kH));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        painter.SetFont(&font);
        const int glyph = font.MaxGlyphHeight();
        // Centred both ways with margin 15: the block's top half a glyph
        // above where one centred line would stand.
        int y = (kH - glyph) / 2 - glyph / 2;
        for (const std::string& line : lines)
        {
            const int x = std::max((kW - font.GetStringDim(line.c_str()).width) / 2, margin / 2);
            painter.SetPenColor(colour);
            painter.WriteString(x, y, lineWidth, line.c_str());
            y += glyph;
        }
        return std::vector<uint32_t>(image.Data(), image.Data() + kW * kH);
    }

    ScopedGuiFonts fonts;
    UFontDescriptor font;
    UCmdTouchPadButton* button = nullptr;
};

// A two-word caption breaks at the blank; the lines stand where the rules
// say, in the caption colour of the button's state.
TEST_F(ButtonDelegateTest, TwoLinesInTheColourOfTheState)
{
    struct Row
    {
        const char* name;
        bool selected;
        bool press;
        bool disable;
        unsigned colour;
    };
    const Row rows[] = {
        {"normal", false, false, false, UTouchPadColor::BUTTON_CAPTION_NORMAL},
        {"disabled", false, false, true, UTouchPadColor::BUTTON_CAPTION_DISABLE},
        {"pressed", false, true, false, UTouchPadColor::BUTTON_CAPTION_SINK},
        {"selected", true, false, false, UTouchPadColor::BUTTON_CAPTION_SELECTED},
        {"pressed selected", true, true, false, UTouchPadColor::BUTTON_CAPTION_SINK_SELECTED},
    };
    button->SetCaption("Harmonic Imaging");
    button->AdjustTextPositon();
    const UTouchPadButtonUIDel del;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        button->SetSelected(row.selected);
        if (row.press)
        {
            UMessage down = WidgetMessages::Mouse(0x1001035, 10, 10);
            button->MouseLBDown(&down);
        }
        button->SetEnable(!row.disable);
        EXPECT_EQ(UTouchPadButtonUIDel(del).GetFontColor(button), row.colour);
        const std::vector<uint32_t> actual = PaintWith(new UTouchPadButtonUIDel);
        // The second word overflows: the blank before it stays on the
        // first line.
        const std::vector<uint32_t> expected = Oracle({"Harmonic ", "Imaging"}, 14, kW - 14, row.colour);
        EXPECT_EQ(DiffPictures("pagespanel", "make_panel_refs.py", std::string("two_lines_") + row.name, actual, expected, kW,
                               kH),
                  0);
        button->SetEnable(true);
        if (row.press)
        {
            UMessage up = WidgetMessages::Mouse(0x1001036, 10, 10);
            button->UButton::MouseLBUp(&up);
        }
    }
}

// A button with its own pattern colours paints its caption in the pattern
// colour of its state.
TEST_F(ButtonDelegateTest, PatternColourWins)
{
    button->SetPtnColor(UWidget::STATE_MAX, 0xFF123456u);
    button->EnableUserDefinePtnColor(true);
    UTouchPadButtonUIDel del;
    EXPECT_EQ(del.GetFontColor(button), 0xFF123456u);
    button->SetEnable(false);
    EXPECT_EQ(del.GetFontColor(button), 0xFF123456u);
}

// Without the title the caption is not painted; an empty caption paints
// nothing either.
TEST_F(ButtonDelegateTest, NoTitleNoCaption)
{
    button->SetCaption("Harmonic Imaging");
    const std::vector<uint32_t> bare = PaintWith(new NoCaptionDel);
    EXPECT_NE(PaintWith(new UTouchPadButtonUIDel), bare);
    button->SetTitleVisable(false);
    EXPECT_EQ(PaintWith(new UTouchPadButtonUIDel), bare);
    button->SetTitleVisable(true);
    button->SetCaption("");
    EXPECT_EQ(PaintWith(new UTouchPadButtonUIDel), bare);
}

// A caption that fits paints as the widget delegate paints one line.
TEST_F(ButtonDelegateTest, FittingCaptionIsOneLine)
{
    button->SetCaption("Gain");
    button->AdjustTextPositon();
    const std::vector<uint32_t> actual = PaintWith(new UTouchPadButtonUIDel);
    // One centred line: x centred, y centred on one glyph height.
    std::vector<uint32_t> start = PaintWith(new NoCaptionDel);
    UImage image(kW, kH, start.data(), 0);
    UImageDevice device(&image);
    URegion full(URect(0, 0, kW, kH));
    UPainter painter(&device, &device, &full, 0, 0, &full);
    painter.SetFont(&font);
    painter.SetPenColor(UTouchPadColor::BUTTON_CAPTION_NORMAL);
    painter.WriteString((kW - font.GetStringDim("Gain").width) / 2, (kH - font.MaxGlyphHeight()) / 2,
                        button->UserAreaWidth(), "Gain");
    const std::vector<uint32_t> expected(image.Data(), image.Data() + kW * kH);
    EXPECT_EQ(DiffPictures("pagespanel", "make_panel_refs.py", "one_line", actual, expected, kW, kH), 0);
}

// A GBK caption measured wider than the room before the first paint is
// wrapped onto the same two lines by the button's own paint: painting
// refreshes the font's drivers, which must keep the face it was installed
// with (a lost face measured the caption narrower and painted one line).
TEST_F(ButtonDelegateTest, GbkCaptionKeepsItsTwoLinesThroughTheButtonsPaint)
{
    // "Harmonic imaging" and "tissue harmonic" in GBK, two words.
    const char* const caption = "\xd0\xb3\xb2\xa8\xb3\xc9\xcf\xf1\x20\xd7\xe9\xd6\xaf\xd0\xb3\xb2\xa8";
    button->SetCaption(caption);
    button->AdjustTextPositon();
    const auto measure = [this](const char* text, int bytes) { return font.GetStringDim(text, bytes).width; };
    const UTouchPadCaptionWrap::Result before =
        UTouchPadCaptionWrap::Split(caption, *font.CharsetCodec(), measure, kW, button->UserAreaWidth());
    ASSERT_EQ(before.kind, UTouchPadCaptionWrap::TwoLines);
    ASSERT_FALSE(before.second.empty());

    const std::vector<uint32_t> actual = PaintWith(new UTouchPadButtonUIDel);
    EXPECT_EQ(UTouchPadCaptionWrap::Split(caption, *font.CharsetCodec(), measure, kW, button->UserAreaWidth()).first,
              before.first);
    const std::vector<uint32_t> expected =
        Oracle({before.first, before.second}, before.margin, before.lineWidth, UTouchPadColor::BUTTON_CAPTION_NORMAL);
    EXPECT_EQ(DiffPictures("pagespanel", "make_panel_refs.py", "gbk_two_lines", actual, expected, kW, kH), 0);
}

// After start-up the builder gives touch-panel delegates under the name;
// a second start-up keeps one prototype, the newer.
TEST(HaldenInitTest, RegistersTheListViewDelegate)
{
    UUIDelegateBuilder::Instance()->ResetForTesting();
    UString name("UTouchPadNewListViewUIDel");
    EXPECT_EQ(UUIDelegateBuilder::Instance()->CreateUIDelegate(name), nullptr);
    HaldenInit init;
    init.InitUIDelegateBuilder();
    std::unique_ptr<UAbstractUIDelegate> first(UUIDelegateBuilder::Instance()->CreateUIDelegate(name));
    EXPECT_NE(dynamic_cast<UTouchPadNewListViewUIDel*>(first.get()), nullptr);
    HaldenInit().InitUIDelegateBuilder();
    std::unique_ptr<UAbstractUIDelegate> second(UUIDelegateBuilder::Instance()->CreateUIDelegate(name));
    EXPECT_NE(dynamic_cast<UTouchPadNewListViewUIDel*>(second.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    UUIDelegateBuilder::Instance()->ResetForTesting();
}

// The image widget control answers "not open", ignores its three messages
// and swallows its one child mail.
TEST(TouchImageWidgetCtrlTest, AnswersNotOpen)
{
    UTouchImageWidgetCtrl ctrl(nullptr);
    EXPECT_EQ(ctrl.GetId(), 0x1001046);
    EXPECT_NE(ctrl.GetResApplicant(), nullptr);
    EXPECT_FALSE(ctrl.IsOpen());
    UObject asker(nullptr, 0);
    EXPECT_EQ(asker.SendSyncMessage(0x1001046, UTouchImageWidgetCtrl::MSG_IS_OPEN, 0, 0), 0);
}
} // namespace

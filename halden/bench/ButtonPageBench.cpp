// Painting one page of 24 command buttons, each with an icon and a
// two-line GBK caption, through the touch-panel button delegate: the
// background, the icon, the caption measured and broken onto two lines
// and written in the colour of the state. The peer paints the same
// backgrounds, icons and the same lines, broken beforehand, with direct
// painter calls at the same places; both pictures must be equal. "ratio"
// is the peer's time over ours; "goal" is the least ratio wanted: every
// page turn repaints a full page.

#include "PairedBench.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScreenTestSupport.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UCmdTouchPadButton.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UTouchPadButtonUIDel.h"
#include "UTouchPadCaptionWrap.h"
#include "UUIFontGroup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int kButtons = 24;
constexpr int kColumns = 6;
constexpr short kButtonW = 146, kButtonH = 76;
constexpr int kGap = 8;
// Each button brings its gap along, also the last in a row or column: 6 * 154 = 924 by 4 * 84 =
// 336 pixels.
constexpr int kPageW = kColumns * (kButtonW + kGap), kPageH = (kButtons / kColumns) * (kButtonH + kGap);
constexpr int kIconW = 20, kIconH = 20;
// At 0.67 the delegate may take about one and a half times the peer's time.
constexpr double kPageGoal = 0.67;

// Each caption must break onto two lines at the button's width, or the set-up ends with an error.
const char* const kCaptions[] = {
    "\xd0\xb3\xb2\xa8\xb3\xc9\xcf\xf1\x20\xd7\xe9\xd6\xaf\xd0\xb3\xb2\xa8\xd4\xf6\xc7\xbf",
    "\xb2\xca\xc9\xab\xd1\xaa\xc1\xf7\x20\xc4\xdc\xc1\xbf\xb6\xe0\xc6\xd5\xc0\xd5\xb3\xc9\xcf\xf1",
    "\xc2\xf6\xb3\xe5\xb6\xe0\xc6\xd5\xc0\xd5\x20\xc6\xb5\xc6\xd7\xb7\xd6\xce\xf6\xb2\xe2\xc1\xbf",
    "\xb5\xaf\xd0\xd4\xb3\xc9\xcf\xf1\x20\xbc\xf4\xc7\xd0\xb2\xa8\xcb\xd9\xb6\xc8",
    "\xbf\xed\xbe\xb0\xb3\xc9\xcf\xf1\x20\xcd\xbc\xcf\xf1\xc6\xb4\xbd\xd3\xc4\xa3\xca\xbd",
    "\xc8\xfd\xce\xac\xd6\xd8\xbd\xa8\x20\xc8\xdd\xbb\xfd\xe4\xd6\xc8\xbe\xcf\xd4\xca\xbe",
};

// One line of caption, placed relative to the button's corner, because the peer's painter has its
// origin there.
struct PeerLine
{
    int x, y, width;
    std::string text;
    unsigned colour;
};
// All that the peer needs to paint one button, so that its timed part does no measuring or
// breaking. left and top are page coordinates, the icon's place is relative to them, and the font
// is borrowed from the button.
struct PeerButton
{
    int left, top;
    unsigned background;
    int iconX, iconY;
    std::vector<PeerLine> lines;
    const UFontDescriptor* font;
};

// Multiplying by 31 makes the sum depend on the order of the pixels: 1, 2 gives 33, but 2, 1 gives
// 63. Overflow simply wraps. The image must have the size of the page.
uint64_t Checksum(const UImage& image)
{
    uint64_t sum = 0;
    const uint32_t* px = image.Data();
    for (int i = 0; i < kPageW * kPageH; ++i)
        sum = sum * 31 + px[i];
    return sum;
}

void BM_CommandButtonPagePaint(benchmark::State& state)
{
    const uint32_t savedMainTask = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    // Declared outside the inner block, so the pools outlive the screen and the images.
    ScopedClipRectPool pools(65536);
    {
        // Static, because the library may call this function several times; the fonts are set up
        // once and kept until the process ends.
        static auto* fonts = new ScopedGuiFonts;
        (void)fonts;
        // The buttons' own font group, in a face with the GBK glyphs.
        UUIFontGroup::Instance()->AddGroup("TouchPadButton", ScopedGuiFonts::ZenHei(12), ScopedGuiFonts::ZenHei(12));
        std::vector<uint32_t> iconPixels(kIconW * kIconH, 0xFF3A7BD5u);
        UImage icon(kIconW, kIconH, iconPixels.data(), 0);

        UObject host(nullptr, 0);
        auto* screen = new TestMainScreen(kPageW, kPageH, &host);
        screen->CreateGUILayers();
        screen->Show();
        std::vector<UCmdTouchPadButton*> buttons;
        std::vector<PeerButton> peer;
        for (int i = 0; i < kButtons; ++i)
        {
            // Button 7 is in column 1 of row 1, so its corner is at (154, 84).
            const int left = (i % kColumns) * (kButtonW + kGap), top = (i / kColumns) * (kButtonH + kGap);
            auto* button = new UCmdTouchPadButton(screen->GetAppLayer(), 0, left, top, kButtonW, kButtonH);
            button->SetCaption(kCaptions[i % 6]);
            button->AdjustTextPositon();
            button->SetTransparentToParent(false);
            // Square corners: the peer fills plain rectangles.
            button->SetCornerEnable(false);
            button->AddIcon(&icon, 4, 0, UWidget::STATE_MAX);
            // Every third button is selected, eight of the 24, so the page shows the colours of
            // both states.
            button->SetSelected(i % 3 == 0);
            button->SetUserDefUIDelegate(new UTouchPadButtonUIDel);
            button->Show();
            buttons.push_back(button);

            // What the peer paints, worked out once.
            UTouchPadButtonUIDel rules;
            // The colours are asked for after SetSelected, since they have to match the state the
            // button is painted in. The icon sits 4 pixels in, as given to AddIcon, and (76 - 20)
            // / 2 = 28 down.
            PeerButton p{left, top, rules.GetBkGroundColor(button), 4, (kButtonH - kIconH) / 2, {}, nullptr};
            UFontDescriptor* font = button->GetTextFont();
            if (font == nullptr || font->CharsetCodec() == nullptr)
            {
                state.SkipWithError("no font");
                delete screen;
                return;
            }
            p.font = font;
            // Widths come from the very font the peer writes with, so lines break where the
            // painted text needs it.
            const auto measure = [font](const char* text, int bytes) { return font->GetStringDim(text, bytes).width; };
            const UTouchPadCaptionWrap::Result wrap = UTouchPadCaptionWrap::Split(
                button->GetCaption(), *font->CharsetCodec(), measure, kButtonW, button->UserAreaWidth());
            if (wrap.kind != UTouchPadCaptionWrap::TwoLines)
            {
                state.SkipWithError("a caption fits one line");
                delete screen;
                return;
            }
            // The places the button's own text rules give, taken once.
            const int glyph = font->MaxGlyphHeight();
            // Taking off top makes the place relative to the button. Half a glyph height up
            // centres the pair of lines on the place of a single one: with a height of 16 they
            // start 8 above and 8 below it.
            int y = button->GetTextPosi(UString(wrap.first.c_str())).GetY() - top - glyph / 2;
            for (const std::string* line : {&wrap.first, &wrap.second})
            {
                if (!line->empty())
                {
                    // A wide line is kept from starting further left than half the margin.
                    const int x = std::max(button->GetTextPosi(UString(line->c_str())).GetX() - left, wrap.margin / 2);
                    p.lines.push_back({x, y, wrap.lineWidth, *line, rules.GetFontColor(button)});
                }
                // An empty line is not painted but still takes up its height.
                y += glyph;
            }
            peer.push_back(p);
        }

        UImage ourImage(kPageW, kPageH, nullptr, 0);
        UImageDevice ourDevice(&ourImage);
        UImage peerImage(kPageW, kPageH, nullptr, 0);
        UImageDevice peerDevice(&peerImage);
        URegion full(URect(0, 0, kPageW, kPageH));

        paired_bench::Compare(
            state, "ours",
            [&] {
                for (UCmdTouchPadButton* button : buttons)
                {
                    // The painter starts at the button's own position. The peer also makes one
                    // painter per button, so that cost falls on both sides.
                    UPainter painter(&ourDevice, &ourDevice, &full, button->GetPosi()->GetX(),
                                     button->GetPosi()->GetY(), &full);
                    button->Paint(&painter);
                }
                // Both sides sum the whole page within the compared function, which adds the same
                // work to each.
                return static_cast<int64_t>(Checksum(ourImage));
            },
            "peer",
            [&] {
                for (const PeerButton& p : peer)
                {
                    UPainter painter(&peerDevice, &peerDevice, &full, p.left, p.top, &full);
                    painter.SetFont(p.font);
                    painter.SetBrushColor(p.background);
                    // The far corner is inclusive: 0 to 145 covers the 146 columns.
                    painter.FillRectangle(0, 0, kButtonW - 1, kButtonH - 1);
                    painter.CopyPicture(p.iconX, p.iconY, &icon, 0);
                    for (const PeerLine& line : p.lines)
                    {
                        painter.SetPenColor(line.colour);
                        painter.WriteString(line.x, line.y, line.width, line.text.c_str());
                    }
                }
                return static_cast<int64_t>(Checksum(peerImage));
            },
            kPageGoal);
        // The screen goes first, as its buttons use fonts of the group that is reset next.
        delete screen;
        UUIFontGroup::ResetForTesting();
    }
    RudevUrudev::SetMainTaskThreadID(savedMainTask);
}
BENCHMARK(BM_CommandButtonPagePaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace

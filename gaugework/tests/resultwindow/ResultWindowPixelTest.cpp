// One result window with three groups painted through the widgets'
// delegates must equal the same scene drawn by direct painter calls at the
// places the layout rules give: the title bar 15 high, each group's panel
// under the previous one (rows × row height + 2 high, the latest lowest),
// the marker 3 × 2 + 20 wide for font configuration 2, rows stacked from
// the panel's bottom edge, the name label at the row's left and the value
// label 5 pixels in from the row's right edge, each 16 wider than its text.

#include "ResultWindowFixture.h"
#include "WidgetTreePainter.h"

#include "UAssignedResultWindow.h"
#include "UColorChangableWidget.h"
#include "UColorChangableWidgetUIDel.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UResultGroupPanel.h"
#include "UResultRow.h"
#include "UUIManager.h"

#include <algorithm>
#include <string>

using namespace result_window_test;

namespace
{
constexpr int kW = 360, kH = 200;
constexpr int kWinX = 20, kWinY = 12;
constexpr int kRowH = 20;
constexpr int kMarker = 3 * 2 + 20;
constexpr unsigned kBack = 0x1E1E1E;
constexpr unsigned kBackdrop = 0xFF405060u;

class PixelTest : public ResultWindowTest
{
protected:
    void SetUp() override
    {
        ResultWindowTest::SetUp();
        // Panels and rows answer result-window types 1 and 0 (no host
        // converter); labels and the window are colour-changeable (7).
        for (int n_type : {0, 1, 7})
            UUIManager::Instance()->RegisterUIDelegate(n_type, new UColorChangableWidgetUIDel());
    }
    void TearDown() override
    {
        UUIManager::Instance()->ResetForTesting();
        ResultWindowTest::TearDown();
    }
};

struct Canvas
{
    Canvas()
    {
        for (int i = 0; i < kW * kH; ++i)
            image.Data()[i] = kBackdrop;
    }
    UImage image{kW, kH, nullptr, 0};
    UImageDevice device{&image};
};

// A painter over the rectangle, cut by the clip, with its origin at the
// rectangle's corner.
void Draw(Canvas& canvas, const URect& rect, const URect& clip, const std::function<void(UPainter&)>& draw)
{
    URect cut = rect;
    cut &= clip;
    if (cut.Width() <= 0 || cut.Height() <= 0)
        return;
    URegion region(cut);
    UPainter painter(&canvas.device, &canvas.device, &region, rect.Left(), rect.Top());
    draw(painter);
}

void Outline(UPainter& p, int w, int h, unsigned colour)
{
    p.FullMode();
    p.SetPenColor(colour);
    p.WriteHLine(0, w - 1, 0);
    p.WriteVLine(0, 1, h - 1);
    p.WriteHLine(0, w - 1, h - 1);
    p.WriteVLine(w - 1, 1, h - 2);
    p.NormalMode();
}

struct ExpectedRow
{
    std::string name, value;
};

TEST_F(PixelTest, AWindowOfThreeGroupsPaintsAsItsLayoutSays)
{
    auto* p_window = new UAssignedResultWindow(m_pScreen->GetSysLayer(), kWinX, kWinY);
    p_window->SetMovingScope(URect(0, 0, kW, kH));
    p_window->SetBackGroundColor(static_cast<int>(kBack));
    const std::vector<std::vector<ExpectedRow>> groups = {
        {{"500_10", "1.50"}},
        {{"501_10", "1.50"}, {"501_11", "2.50"}},
        {{"502_10", "1.50"}},
    };
    for (size_t g = 0; g < groups.size(); ++g)
        Publish(Group(static_cast<int32_t>(3 + g), static_cast<int>(groups[g].size()), 500 + static_cast<int32_t>(g)));
    RunChecker();

    // The fonts and colours the widgets were given.
    UResultRow* p_any = p_window->FindPanel(3)->Rows()[0];
    UFontDescriptor* p_font = p_any->GetNameLabel()->GetTextFont();
    ASSERT_NE(p_font, nullptr);
    const unsigned fg = m_pAccessor->nInactive;
    EXPECT_EQ(p_any->GetNameLabel()->GetFgColor(), fg);
    const unsigned bd_panel = p_window->FindPanel(3)->GetBdColor();
    const unsigned bd_row = p_any->GetBdColor();
    const int margin = p_any->GetNameLabel()->GetTextLeftMargin();
    const int v_margin = p_any->GetNameLabel()->GetTextVMargin();
    auto text_w = [&](const std::string& s) { return p_font->GetStringDim(UString(s.c_str())).width; };

    Canvas actual;
    meas_test::PaintWidgetTree(p_window, &actual.device);

    // The window's width: the widest row's texts + 32, right of the marker.
    int n_widest = 0;
    for (const auto& rows : groups)
        for (const ExpectedRow& row : rows)
            n_widest = std::max(n_widest, text_w(row.name) + text_w(row.value) + 32);
    const int win_w = kMarker + n_widest;
    int win_h = 15;
    for (const auto& rows : groups)
        win_h += static_cast<int>(rows.size()) * kRowH + 2;
    EXPECT_EQ(p_window->GetWidth(), win_w);
    EXPECT_EQ(p_window->GetHeight(), win_h);

    Canvas expected;
    const URect win(kWinX, kWinY, kWinX + win_w, kWinY + win_h);
    Draw(expected, win, win, [&](UPainter& p) {
        p.SetBrushColor(kBack);
        p.FillRectangle(0, 0, win_w - 1, win_h - 1);
    });
    int y = kWinY + 15;
    for (const auto& rows : groups)
    {
        const int panel_h = static_cast<int>(rows.size()) * kRowH + 2;
        const URect panel(kWinX, y, kWinX + win_w, y + panel_h);
        Draw(expected, panel, win, [&](UPainter& p) {
            p.SetBrushColor(kBack);
            p.FillRectangle(0, 0, win_w - 1, panel_h - 1);
            Outline(p, win_w, panel_h, bd_panel);
        });
        URect panel_clip = panel;
        panel_clip &= win;
        const int row_w = win_w - kMarker - 1;
        for (size_t r = 0; r < rows.size(); ++r)
        {
            // Rows stand on the panel's bottom edge: the last row lowest.
            const int top = y + panel_h - 2 - static_cast<int>(rows.size() - r) * kRowH;
            const URect row(kWinX + kMarker, top, kWinX + kMarker + row_w, top + kRowH);
            Draw(expected, row, panel_clip, [&](UPainter& p) {
                p.SetBrushColor(kBack);
                p.FillRectangle(0, 0, row_w - 1, kRowH - 1);
                if (r > 0)
                    Outline(p, row_w, kRowH, bd_row);
            });
            URect row_clip = row;
            row_clip &= panel_clip;
            const int name_w = text_w(rows[r].name) + 16;
            const int value_w = text_w(rows[r].value) + 16;
            const URect name(row.Left(), top + 1, row.Left() + name_w, top + 1 + kRowH);
            const URect value(row.Right() - value_w - 5, top + 1, row.Right() - 5, top + 1 + kRowH);
            for (const auto& [rect, text, right] :
                 {std::tuple{name, rows[r].name, false}, std::tuple{value, rows[r].value, true}})
                Draw(expected, rect, row_clip, [&, rect = rect, text = text, right = right](UPainter& p) {
                    p.SetBrushColor(kBack);
                    p.FillRectangle(0, 0, rect.Width() - 1, rect.Height() - 1);
                    p.SetFont(p_font);
                    p.SetPenColor(fg);
                    const int x = right ? rect.Width() - text_w(text) - margin : margin;
                    p.WriteString(x, v_margin, rect.Width() - 2 * margin, text.c_str());
                });
        }
        y += panel_h;
    }

    int n_diff = 0, first_x = -1, first_y = -1;
    for (int i = 0; i < kW * kH; ++i)
        if (actual.image.Data()[i] != expected.image.Data()[i])
        {
            if (n_diff++ == 0)
            {
                first_x = i % kW;
                first_y = i / kW;
            }
        }
    EXPECT_EQ(n_diff, 0) << "first difference at (" << first_x << ", " << first_y << ")";
    // Something was painted at all: the window's corner is its background,
    // and the captions left pixels of their colour.
    EXPECT_EQ(actual.image.Data()[(kWinY + 1) * kW + kWinX + 1] & 0xFFFFFFu, kBack);
    int n_text = 0;
    for (int i = 0; i < kW * kH; ++i)
        n_text += (actual.image.Data()[i] & 0xFFFFFFu) == fg ? 1 : 0;
    EXPECT_GT(n_text, 40);
    delete p_window;
}
} // namespace

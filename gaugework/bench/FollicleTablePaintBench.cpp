// Laying out a 40-follicle result table in the form view (SetFormData) and
// painting it through the form's paint delegate into an image in memory,
// beside painting the same texts, fills and frames straight with the
// painter at the cells' places (after the panel's background). Goal: at
// least half the direct painting's speed (ratio, the direct time over
// ours, at least 0.5).

#include "OSFunctions.h"
#include "PairedBench.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScreenTestSupport.h"

#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMail.h"
#include "UMeasResultViewDataRow.h"
#include "UMeasResultViewFormControl.h"
#include "UMeasResultViewFormData.h"
#include "UMeasResultViewGraph.h"
#include "UMeasResultViewGraphCell.h"
#include "UMeasResultViewPaint.h"
#include "UMeasResultViewPanel.h"
#include "UMeasResultViewScrollArea.h"
#include "UPainter.h"
#include "URegion.h"
#include "USlideBlock.h"
#include "UUIFontGroup.h"
#include "UVScrollBar.h"
#include "UWidget.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// With the title and the column headings this makes 42 rows and 1 + 5 + 40 * 5 = 206 cells in the
// data.
constexpr int kFollicles = 40;

// Serves as the dialog control factory while the form lives. It has to be installed before the
// form is created and taken out only after the form is gone.
class BenchCtrlFactory : public UCtrlAbstractFactory
{
public:
    BenchCtrlFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UGraphObject* CreateVScrollBar(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UVScrollBar(parent, id, x, y, w, h, nullptr, UScrollBar::NoInchingBtn);
    }
    USlideBlock* CreateSlideBlock(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new USlideBlock(parent, id, x, y, w, h);
    }
};

// A colour of -1 means none, and the cell then gets no Style here. Header rows have neither popup
// nor background and body rows have both, since all three flags follow b_header.
UMeasResultViewDataRow* Row(const std::vector<std::pair<std::string, int>>& vec_cells, bool b_header, int n_height)
{
    auto* p_row = new UMeasResultViewDataRow;
    p_row->m_bHeader = b_header;
    p_row->m_nHeight = n_height;
    p_row->m_bPopup = !b_header;
    p_row->m_bBackground = !b_header;
    for (const auto& [str_text, n_colour] : vec_cells)
    {
        auto* p_cell = new UMeasResultViewDataRow::Cell;
        p_cell->strText = str_text;
        if (n_colour != -1)
        {
            p_cell->pStyle = new UMeasResultViewDataRow::Style;
            p_cell->pStyle->nColour = static_cast<uint32_t>(n_colour);
        }
        p_row->m_vecCells.push_back(p_cell);
    }
    return p_row;
}

// The follicle table as the result view process hands it on.
void FillTable(UMeasResultViewFormData& data)
{
    data.m_pMargins = new int32_t[4]{-1, -1, 5, -1};
    data.m_vecRows.push_back(Row({{"Lt Ovary", -1}}, true, -1));
    data.m_vecRows.push_back(
        Row({{"", -1}, {"D1(cm)", -1}, {"D2(cm)", -1}, {"D3(cm)", -1}, {"Vol(cm3)", -1}}, true, 60));
    // For i = 12 the cells read 13, 1.22, 0.85, 0.62 and 2.31 with ml on a second line, so the
    // last column also exercises text with a line break. The colour step never carries from one
    // byte to the next (i = 39 gives 0x958EA7), so each number cell has a colour of its own and
    // none comes out as -1.
    for (int i = 0; i < kFollicles; ++i)
        data.m_vecRows.push_back(Row({{std::to_string(i + 1), 0x204080 + i * 0x030201},
                                      {"1." + std::to_string(i % 10) + "2", -1},
                                      {"0.8" + std::to_string(i % 7), -1},
                                      {"0.6" + std::to_string(i % 5), -1},
                                      {"2." + std::to_string(i % 9) + "1\nml", -1}},
                                     false, -1));
    // Row was given -1 for the title, so no Style was made there that this one would replace.
    UMeasResultViewDataRow::Cell* p_title = data.m_vecRows[0]->m_vecCells[0];
    p_title->pStyle = new UMeasResultViewDataRow::Style;
    p_title->pStyle->bBorder = false;
    p_title->pStyle->bFill = false;
    p_title->pStyle->nWidth = 100;
    p_title->pStyle->bFollowColumn = false;
    p_title->pStyle->nHAlign = 0;
}

void BM_FollicleTablePaint(benchmark::State& state)
{
    // The thread id, the system font and the control factory are global; each is saved before it
    // is changed and put back at the end, so that other benchmarks in the same program find them
    // as they were.
    const uint64_t saved_task = RudevUrudev::GetMainTaskThreadID();
    RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    UMail::TheMailBox.Clear();
    {
        ScopedAssertRecorder asserts;
        ScopedClipRectPool pool(16384);
        ScopedGuiFonts fonts;
        UFontDescriptor system_font;
        const UFontAttribute attribute = ScopedGuiFonts::Sans(12);
        system_font.SetFontAttribute(attribute, attribute);
        UFontDescriptor* p_saved_font = RudevUrudev::GetSystemFont();
        RudevUrudev::SetSystemFont(&system_font);
        BenchCtrlFactory factory;
        UCtrlAbstractFactory* p_saved_factory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&factory);
        {
            TestMainScreen screen(1920, 1080);
            screen.CreateGUILayers();
            UMeasResultViewFormControl form;
            form.Create(RudevUrudev::GetSysLayer(), 0, 0);
            UMeasResultViewFormData data;
            FillTable(data);
            // This first layout comes before the size of the panel is read, because both images
            // and the region are made to that size.
            form.SetFormData(&data);
            UMeasResultViewGraph* p_graph = form.GetGraph();
            UMeasResultViewPanel* p_panel = p_graph->GetFrame()->GetPanel();
            const int n_width = p_panel->GetWidth();
            const int n_height = p_panel->GetHeight();
            UImage image(n_width, n_height, nullptr, 0);
            UImageDevice device(&image);
            URegion region(URect(0, 0, n_width, n_height));
            UImage direct(n_width, n_height, nullptr, 0);
            UImageDevice direct_device(&direct);
            UFontDescriptor* p_font = p_panel->GetTextFont();

            // Lays the table out again on every call, so the form's time holds layout and
            // painting. p_graph and p_panel were fetched once, which relies on SetFormData keeping
            // both objects.
            auto ours = [&] {
                form.SetFormData(&data);
                UPainter painter(&device, &device, &region, 0, 0);
                p_graph->GetPaint()->Paint(&painter, p_panel);
                return static_cast<int64_t>(p_graph->GetCells().size());
            };
            // The panel's background, then each cell straight with the
            // painter.
            UMeasResultViewPaint* p_paint = p_graph->GetPaint();
            // Both colours are looked up once, outside the timed part, so the direct side pays for
            // nothing but painting.
            const unsigned n_back = p_paint->GetBkGroundColor(p_panel);
            const unsigned n_text = p_paint->GetFontColor(p_panel);
            // Walks the cells that the last SetFormData laid out and does no layout itself, so it
            // needs the form's side to have run before. It makes its own painter on each call, as
            // the other side does, so that this cost falls on both.
            auto peer = [&] {
                UPainter painter(&direct_device, &direct_device, &region, 0, 0);
                painter.SetFont(p_font);
                painter.SetBrushColor(n_back);
                painter.FillRectangle(0, 0, n_width - 1, n_height - 1);
                const int n_left = p_graph->m_nLeftMargin;
                const int n_top = p_graph->m_nTopMargin;
                int64_t n_cells = 0;
                for (const UMeasResultViewGraphCell* p_cell : p_graph->GetCells())
                {
                    ++n_cells;
                    // Cell positions do not include the margins, so these are added here. The far
                    // corner is inclusive: a cell at x = 10 with a width of 60 ends at 69.
                    const int x = n_left + p_cell->m_nX;
                    const int y = n_top + p_cell->m_nY;
                    const int x2 = x + p_cell->m_nWidth - 1;
                    const int y2 = y + p_cell->m_nHeight - 1;
                    // Fill, frame and text go in this order because each would be covered by a
                    // fill drawn after it.
                    if (p_cell->m_Style.bFill)
                    {
                        painter.SetBrushColor(p_cell->m_Style.nFillColour);
                        painter.FillRectangle(x, y, x2, y2);
                    }
                    if (p_cell->m_Style.bBorder)
                    {
                        painter.SetPenColor(p_cell->m_Style.nBorderColour);
                        painter.WriteRectangle(x, y, x2, y2);
                    }
                    if (!p_cell->m_strText.empty())
                    {
                        // The pen was last used for the frame, so it has to be set again for the
                        // text. One colour serves all cells here.
                        painter.SetPenColor(n_text);
                        painter.WriteText(x, y, p_cell->m_nWidth, p_cell->m_nHeight, p_cell->m_strText.c_str(), 0,
                                          p_cell->m_Style.nHAlign, p_cell->m_Style.nVAlign);
                    }
                }
                // Equals the size of GetCells that the form's side returns, so both sides report
                // the same amount of work.
                return n_cells;
            };
            // One untimed run of each keeps first-use costs out of the comparison.
            ours();
            peer();
            // Asks for 240 cells, more than the 206 in the data, so the check passes only if the
            // layout has added cells of its own.
            if (p_graph->GetCells().size() < static_cast<size_t>(kFollicles) * 6U)
                state.SkipWithError("the table was not laid out");
            else
                paired_bench::Compare(state, "form", ours, "painter", peer, 0.5);
        }
        RudevUrudev::SetDlgCtrlFactory(p_saved_factory);
        RudevUrudev::SetSystemFont(p_saved_font);
    }
    // Cleared again once the form and the screen are gone, so that no mail left over from them
    // reaches later code.
    UMail::TheMailBox.Clear();
    RudevUrudev::SetMainTaskThreadID(saved_task);
}
} // namespace

// No unit is set, so the times are shown in nanoseconds, the library's default.
BENCHMARK(BM_FollicleTablePaint)->UseManualTime();

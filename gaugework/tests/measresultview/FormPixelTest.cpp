// The form view's painting, pixel for pixel: a table of four rows with a
// merged cell and a coloured cell, painted through the form's delegate on
// its content panel, against the panel's own painting followed by direct
// painter calls at the places the layout rules give (columns as wide as
// their widest text plus 12, rows 12 high, no margins).

#include "DelegateOracle.h"
#include "MeasResultViewFixture.h"

#include "UMeasResultViewDataRow.h"
#include "UMeasResultViewFormData.h"
#include "UMeasResultViewGraph.h"
#include "UMeasResultViewPaint.h"
#include "UMeasResultViewPanel.h"
#include "UMeasResultViewScrollArea.h"
#include "UWidgetUIDelegate.h"

#include <algorithm>

using namespace meas_result_view_test;

namespace
{
constexpr int kRow = 12;
constexpr uint32_t kCellColour = 0x3366CC;
constexpr uint32_t kBorderColour = 0x0080FF;

UMeasResultViewDataRow* PixelRow(const std::vector<std::pair<std::string, int32_t>>& vec_cells)
{
    auto* p_row = new UMeasResultViewDataRow;
    p_row->m_nHeight = kRow;
    for (const auto& [str_text, n_merge] : vec_cells)
    {
        auto* p_cell = new UMeasResultViewDataRow::Cell;
        p_cell->strText = str_text;
        p_cell->nMerge = n_merge;
        p_row->m_vecCells.push_back(p_cell);
    }
    return p_row;
}
} // namespace

// The colour roles of the panel's own painting, for the test.
class ScopedPanelColours
{
public:
    ScopedPanelColours()
    {
        for (int style = 0; style < 3; ++style)
        {
            UColorGroup* p_group = UColorRoleLib::Instance()->GetColorGroup(style);
            p_group->SetSysColor(UString("WIDGET_NORMAL_BACKGROUND"), 0xFF4A6D8Cu);
            p_group->SetSysColor(UString("WIDGET_NORMAL_FONT"), 0xFFF2E8C9u);
            p_group->SetSysColor(UString("WIDGET_NORMAL_LUBORDERCOLOR"), 0xFFC0392Bu);
            p_group->SetSysColor(UString("WIDGET_NORMAL_RDBORDERCOLOR"), 0xFFC0392Bu);
        }
    }
    ~ScopedPanelColours()
    {
        for (int style = 0; style < 3; ++style)
            UColorRoleLib::Instance()->GetColorGroup(style)->Clear();
    }
    ScopedPanelColours(const ScopedPanelColours&) = delete;
    ScopedPanelColours& operator=(const ScopedPanelColours&) = delete;
};

TEST_F(MeasResultViewTest, AFourRowTableWithAMergeAndAColouredCellPaintsAsDrawnDirectly)
{
    ScopedPanelColours colours;
    UMeasResultViewFormControl form;
    ASSERT_TRUE(form.Create(RudevUrudev::GetSysLayer(), 0, 0));
    UMeasResultViewFormData data;
    data.m_pMargins = new int32_t[4]{0, 0, 0, 0};
    data.m_vecRows.push_back(PixelRow({{"A", 0}, {"B", 0}}));
    data.m_vecRows.push_back(PixelRow({{"C", 0}, {"D", 1}}));
    data.m_vecRows.push_back(PixelRow({{"E", 0}, {"", 2}}));
    data.m_vecRows.push_back(PixelRow({{"F", 0}, {"G", 0}}));
    data.m_vecRows[0]->m_vecCells[1]->pStyle = new UMeasResultViewDataRow::Style;
    data.m_vecRows[0]->m_vecCells[1]->pStyle->nColour = kCellColour;
    ASSERT_TRUE(form.SetFormData(&data));

    UMeasResultViewPanel* p_panel = form.GetGraph()->GetFrame()->GetPanel();
    ASSERT_LE(p_panel->GetWidth(), kOracleW - kOracleX);
    ASSERT_LE(p_panel->GetHeight(), kOracleH - kOracleY);
    const int w0 = std::max({TextWidth("A"), TextWidth("C"), TextWidth("E"), TextWidth("F")}) + 12;
    const int w1 = std::max({TextWidth("B"), TextWidth("D"), TextWidth("G")}) + 12;

    const std::vector<uint32_t> actual =
        DelegatePaintActual(*p_panel, [&](UPainter* p) { form.GetGraph()->GetPaint()->Paint(p, p_panel); });
    const std::vector<uint32_t> expected = DelegatePaintExpected(*p_panel, p_panel->GetTextFont(), [&](UPainter& p) {
        // The panel's own painting first.
        UWidgetUIDelegate plain;
        plain.Paint(&p, p_panel);
        const unsigned n_text = plain.GetFontColor(p_panel);
        p.SetPenColor(n_text);
        auto text = [&](int x, int y, int w, int h, const char* sz_text) {
            p.WriteText(x, y, w, h, sz_text, 0, Align_HCenter, Align_VCenter);
        };
        text(0, 0, w0, kRow, "A");
        // The coloured cell: filled and framed.
        p.SetBrushColor(kCellColour);
        p.FillRectangle(w0, 0, w0 + w1 - 1, kRow - 1);
        p.SetPenColor(kBorderColour);
        p.WriteRectangle(w0, 0, w0 + w1 - 1, kRow - 1);
        p.SetPenColor(n_text);
        text(w0, 0, w1, kRow, "B");
        text(0, kRow, w0, kRow, "C");
        // Merged over rows 1 and 2.
        text(w0, kRow, w1, 2 * kRow, "D");
        text(0, 2 * kRow, w0, kRow, "E");
        text(0, 3 * kRow, w0, kRow, "F");
        text(w0, 3 * kRow, w1, kRow, "G");
    });
    const std::vector<uint32_t> plain_only = DelegatePaintExpected(*p_panel, p_panel->GetTextFont(), [&](UPainter& p) {
        UWidgetUIDelegate plain;
        plain.Paint(&p, p_panel);
    });
    // The cells show at all.
    EXPECT_NE(expected, plain_only);
    EXPECT_EQ(DelegateCompare("follicle form", actual, expected), 0)
        << "see " << TEST_BINARY_DIR << "/" << DelegateFileName("follicle form") << ".{actual,expected,diff}.png";
}

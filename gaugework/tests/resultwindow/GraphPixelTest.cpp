// One histogram group and one elastography text group painted into an
// image device must equal the Pillow renderings of graph_pictures.py, made
// from the layout rules: backgrounds, axes, ticks and bars pixel for
// pixel, and every text inside the box its row and column give it (the
// label ending at the label column, the value starting there). A colour
// bar with more rows than pixels is compared the same way.

#include "GraphWindowFixture.h"
#include "ReferenceImage.h"

#include "RudevUrudev.h"
#include "UDataResultWindow.h"
#include "UEITextResultWindowGroup.h"
#include "UGraphResultWidget.h"
#include "UGraphResultWindowBase.h"
#include "UGraphResultWindowGroup.h"
#include "UColorChangableWidget.h"
#include "UHistColorBar.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"
#include "URegion.h"
#include "UStrainShellDataResultWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace graph_window_test;

namespace
{
constexpr uint32_t kGraphBackdrop = 0xFF405060u;
constexpr uint32_t kTextBox = 0xFFFF00FFu;

struct GraphCanvas
{
    GraphCanvas(int w, int h) : nW(w), nH(h), image(w, h, nullptr, 0), device(&image)
    {
        std::fill(image.Data(), image.Data() + w * h, kGraphBackdrop);
    }
    int nW, nH;
    UImage image;
    UImageDevice device;
    uint32_t At(int x, int y) const { return image.Data()[y * nW + x]; }
};

// Paints the view with a painter whose origin is its corner, cut by its
// rectangle, as the screen does.
void PaintView(GraphCanvas& canvas, UGraphObject* p_view)
{
    URect rect = p_view->GetBoundRect();
    URect cut = rect;
    cut &= URect(0, 0, canvas.nW, canvas.nH);
    if (cut.Width() <= 0 || cut.Height() <= 0)
        return;
    URegion region(cut);
    UPainter painter(&canvas.device, &canvas.device, &region, rect.Left(), rect.Top());
    p_view->Paint(&painter);
}

// Compares with the reference: outside the text boxes (magenta in the
// reference) pixel for pixel; inside, a box must hold ink (anything but
// what lies under it) and a label box's ink must end near its right edge
// (a blank after), a value box's ink start right at its left edge.
struct TextBox
{
    int x0, y0, x1, y1;
    char kind;
};

std::vector<TextBox> ReadBoxes(const std::string& path)
{
    std::vector<TextBox> boxes;
    std::ifstream in(path);
    EXPECT_TRUE(in.is_open()) << path;
    std::string kind;
    TextBox b{};
    while (in >> kind >> b.x0 >> b.y0 >> b.x1 >> b.y1)
    {
        b.kind = kind[0];
        boxes.push_back(b);
    }
    return boxes;
}

void CompareWithBoxes(const std::string& name, const GraphCanvas& canvas, uint32_t n_under)
{
    const std::vector<uint32_t> expected = ReadArgb(GuiFixture("resultwindow/" + name + ".argb"));
    ASSERT_EQ(expected.size(), static_cast<size_t>(canvas.nW * canvas.nH));
    std::vector<uint32_t> actual(canvas.image.Data(), canvas.image.Data() + canvas.nW * canvas.nH);
    // Inside the boxes the picture must only have ink; for the pixel
    // comparison the box colour stands in for every pixel there.
    std::vector<uint32_t> masked = actual;
    for (size_t i = 0; i < masked.size(); ++i)
        if (expected[i] == kTextBox)
            masked[i] = kTextBox;
    EXPECT_EQ(DiffPictures("resultwindow", "graph_pictures.py", name, masked, expected, canvas.nW, canvas.nH), 0);
    for (const TextBox& b : ReadBoxes(GuiFixture("resultwindow/" + name + ".boxes")))
    {
        SCOPED_TRACE(testing::Message() << name << " box " << b.kind << " " << b.x0 << "," << b.y0);
        int n_min_x = canvas.nW, n_max_x = -1;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if (canvas.At(x, y) != n_under)
                {
                    n_min_x = std::min(n_min_x, x);
                    n_max_x = std::max(n_max_x, x);
                }
        ASSERT_GE(n_max_x, 0) << "no text in the box";
        if (b.kind == 'L')
            // The label carries one blank after it.
            EXPECT_GE(n_max_x, b.x1 - 9) << "a label ends at the label column";
        else
            EXPECT_LE(n_min_x, b.x0 + 3) << "a value starts at the label column";
    }
}

class GraphPixelTest : public GraphWindowTest
{
protected:
    void SetUp() override
    {
        GraphWindowTest::SetUp();
        m_pSavedFont = RudevUrudev::GetSystemFont();
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font));
        RudevUrudev::SetSystemFont(&m_Font);
    }
    void TearDown() override
    {
        RudevUrudev::SetSystemFont(m_pSavedFont);
        GraphWindowTest::TearDown();
    }
    UFontDescriptor m_Font;
    UFontDescriptor* m_pSavedFont = nullptr;
};
} // namespace

TEST_F(GraphPixelTest, AHistogramGroupPaintsItsFrameGraphAndList)
{
    GraphCanvas canvas(420, 160);
    auto p_group = std::make_unique<UGraphResultWindowGroup>(Window(), 1, 9);
    p_group->Relayout(0, 10, 396, 120, 1);
    p_group->GetGraphWindow()->SetBackgroundColour(0xFF202020u);
    auto p_record = Record(5, 9, 1, {0, 3, 7, 12, 20, 31, 40, 38, 30, 22, 15, 9, 5, 2, 1, 0});
    p_group->SetOwnerId(5);
    p_group->SetResultGroup(p_record.get());
    p_group->Show();
    PaintView(canvas, p_group->GetFrame());
    PaintView(canvas, p_group->GetGraphWindow());
    PaintView(canvas, p_group->GetDataWindow());
    CompareWithBoxes("hist_group", canvas, 0xFF000000u);
}

TEST_F(GraphPixelTest, ATextGroupPaintsItsColumnsAtTheirPlaces)
{
    GraphCanvas canvas(480, 180);
    auto p_group = std::make_unique<UEITextResultWindowGroup>(Window(), 1);
    p_group->Relayout(10, 22, 500, 134, 1);
    auto p_record = Record(6, 12, 1, {});
    p_record->m_pThirdValue = Floats({20.5f, 40.25f, 3.5f, 6.25f});
    p_record->m_nThirdValuePresent = 1;
    p_record->m_pFourthValue = Floats({10.0f, 20.0f, 5.0f, 2.5f});
    p_record->m_pFifthValue = Floats({30.0f, 60.0f, 10.0f, 5.0f});
    p_record->m_bShellOn = true;
    p_group->SetOwnerId(6);
    p_group->SetResultGroup(p_record.get());
    p_group->Show();
    // The graph window only fills the table.
    PaintView(canvas, p_group->GetGraphWindow());
    for (UGraphObject* p_view : std::initializer_list<UGraphObject*>{
             p_group->GetFrame(), p_group->GetDataWindow(), p_group->GetColumnB(), p_group->GetColumnC(),
             p_group->GetColumnD()})
        PaintView(canvas, p_view);
    CompareWithBoxes("text_group", canvas, kGraphBackdrop);
}

TEST_F(GraphPixelTest, AColourBarWithMoreRowsThanPixelsDrawsEachBandOnce)
{
    GraphCanvas canvas(24, 16);
    auto* p_parent = new UColorChangableWidget(m_pScreen->GetSysLayer(), 0, 0, 0, 24, 16);
    auto p_bar = std::make_unique<UHistColorBar>(p_parent, 2, 3, 20, 10);
    std::vector<uint32_t> table(256);
    for (uint32_t n = 1; n < 256; ++n)
        table[n] = 0xFF000000u | (n / 16 * 16) << 16 | (n % 16 * 16) << 8 | 0x40u;
    p_bar->SetRowCount(16);
    p_bar->SetLevelPerDimension(16);
    p_bar->SetSpectrum(table.data(), 256);
    PaintView(canvas, p_bar.get());
    EXPECT_EQ(DiffWithReference("resultwindow", "graph_pictures.py", "colour_bar_rows", canvas.image.Data(), 24, 16),
              0);
    p_bar.reset();
    delete p_parent;
}

// Pictures: the delete cell and the pop-up's pattern button against Pillow
// references, and list views left by input scripts painted once through
// the skin's real painter, against the delegate oracle drawn at the
// rectangles the views report.

#include "UButtonWithPtnEx.h"
#include "UColorRoleLib.h"
#include "UDeleteListCell.h"
#include "UImageDevice.h"
#include "UItemImageGenerator.h"
#include "UListItem.h"
#include "UListView.h"
#include "UListViewUIDel.h"
#include "UPoint.h"
#include "UWidgetUIInfoLib.h"

#include "../viewdelegates/ViewDelegateSupport.h"
#include "FileTestSupport.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "WidgetMessages.h"

#include <functional>
#include <sstream>

namespace
{
// Draws widgets into an in-memory image and compares the pixels with two kinds of expectation:
// .argb files written by a Python script, and a second drawing made by ExpectedRows from the
// rectangles and row states the view reports. SetUp has the script write the icons into the
// temporary folder before a test builds any view, and the later script runs put their pictures in
// the same folder. The cell and button tests get their pixels from PaintInto, while the scene test
// hands the view and ExpectedRows to the oracle helper. The view builder and the expected drawing
// share m_Widths, so their columns stay in step.
class ListViewPaintTest : public ViewDelegateTest
{
protected:
    void SetUp() override
    {
        ViewDelegateTest::SetUp();
        // ASSERT_EQ leaves SetUp on a non-zero exit code, so the folder is registered with the
        // icon library only after the script has succeeded.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", Script(), "icons", m_Dir.Path()}), 0);
        UIconLib::Instance()->AddIconFilesDir(UString(m_Dir.Path().c_str()));
    }
    void TearDown() override
    {
        // The button test writes skin entries into a shared instance; without this reset they
        // would still be there for the tests that run afterwards.
        UWidgetUIInfoLib::Instance()->ResetForTesting();
        ViewDelegateTest::TearDown();
    }
    static std::string Script() { return GuiFixture("listview/cell_refs.py"); }
    template <class Draw> static std::vector<uint32_t> PaintInto(int w, int h, Draw draw)
    {
        UImage image(w, h, nullptr, 0);
        {
            // The inner block ends the lives of the painter and the device before the pixels are
            // read, and the image they refer to outlives both.
            UImageDevice device(&image);
            URegion full(URect(0, 0, w, h));
            UPainter painter(&device, &device, &full, 0, 0, &full);
            draw(painter);
        }
        // The pixels are copied out because the image is destroyed on return; they run row by row,
        // so pixel (x, y) is at y * w + x.
        return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
    }
    // A borderless list at the oracle's place with two columns of rows
    // "r<i>a" / "r<i>b", or a delete cell in the second column.
    std::unique_ptr<UListView> SceneView(int rows, bool deleteCells)
    {
        // The columns of 55 and 40 end at 95 in a view 100 wide, so the last five pixels belong to
        // no column and show the row background alone.
        auto view = std::make_unique<UListView>(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
        view->InitBorderThickness(0);
        view->SetTransparentToParent(false);
        view->SetTextFont(Font());
        view->SetCellWidths(m_Widths);
        for (int i = 0; i < rows; ++i)
        {
            // Each cell is handed its row in the constructor, so the order of creation is the
            // column order: the text first, then the delete cell or the second text.
            auto* row = new UListItem(0, nullptr);
            (new UListCell(row))->SetText(("r" + std::to_string(i) + "a").c_str());
            if (deleteCells)
                new UDeleteListCell(row);
            else
                (new UListCell(row))->SetText(("r" + std::to_string(i) + "b").c_str());
            view->InsertItem(row, -1);
        }
        view->Show();
        return view;
    }
    // The delegate's rows as the oracle draws them: each shown row's
    // background image at the rectangle the view reports, its texts in its
    // band and the column dividers.
    void ExpectedRows(UPainter& p, UListView& view)
    {
        p.SetBrushColor(Info("ScrollAreaBkGroundColor"));
        // The rectangle is given by its last pixel, hence the - 1, whereas the URect values below
        // are built with right and bottom edges one past the end.
        p.FillRectangle(0, 0, view.GetWidth() - 1, view.GetHeight() - 1);
        const int h = view.GetItemHeight();
        // Starting at the view's own first row lets the same code draw a scrolled view. The
        // striping uses the absolute index i, so a row keeps its even or odd image when it
        // scrolls.
        for (int i = view.RefreshStartNum(); i < view.GetCount(); ++i)
        {
            const URect rect = view.GetItemRect(i);
            // The view reports rectangles that include its place at kOracleY, but the painter
            // draws from the view's own corner. A row whose top is kOracleY + 20 is drawn at y =
            // 20.
            const int y = rect.Top() - kOracleY;
            // Rows run downwards, so the first one starting at or below the bottom edge ends the
            // loop; a row that is only partly visible is still drawn.
            if (y >= view.GetHeight())
                break;
            UListItem* item = view.GetItem(i);
            const char* image = UItemImageGenerator::Instance()->GetImageName(item->IsSelected(), 0,
                                                                              item->IsHeightLight(), i % 2 == 0);
            const UPoint at(0, static_cast<int16_t>(y));
            p.PaintImg(view.GetWidth(), h, image, &at);
            // Selection is tested before the highlight, so a row that is both gets the selected
            // colour. The delete icon further down follows the same precedence.
            const char* role = item->IsSelected()     ? "LISTVIEW_SELECTED_NONFOCUS_FONT"
                               : item->IsHeightLight() ? "LISTVIEW_MOUSEIN_FONT"
                                                       : "LISTVIEW_NORMAL_FONT";
            const URegion* saved = p.GetPaintRegion();
            URegion band(URect(kOracleX, kOracleY + y, kOracleX + view.GetWidth(), kOracleY + y + h));
            // Intersecting with the region already in force keeps the texts inside both the row's
            // band and whatever the caller allowed. The band is built with kOracleX and kOracleY
            // added, unlike the drawing calls, which take local positions.
            band &= *saved;
            p.ResetPaintRegion(&band);
            int x = 0;
            for (int c = 0; c < item->GetCellNum(); ++c)
            {
                UListCell* cell = item->GetCell(static_cast<short>(c));
                const int w = m_Widths[static_cast<size_t>(c)];
                if (cell->GetType() == UListCell::DeleteCell)
                {
                    const UImage* icon = Icon(cell->GetListItem()->IsSelected()
                                                  ? "Dialog_ComboBox_Delete_Sink_Key"
                                                  : (item->IsHeightLight() ? "Dialog_ComboBox_Delete_Float_Key"
                                                                           : "Dialog_ComboBox_Delete_Normal_Key"));
                    p.CopyPicture(x + (w - icon->Width()) / 2, y + (h - icon->Height()) / 2, icon, 0u);
                }
                else
                {
                    p.SetPenColor(Role(role));
                    // The text starts 3 pixels into the column and its width is cut by the same 3,
                    // so it still ends at the column's edge: 3 + 52 = 55 for the first column.
                    p.WriteString(x + 3, y + (h - Font()->MaxGlyphHeight()) / 2, w - 3, cell->GetText());
                }
                x += w;
            }
            // The painter was given the address of band, which dies at the end of this pass, so
            // the saved region has to go back first.
            p.ResetPaintRegion(saved);
        }
        const UImage* divider = Icon("Skin_ListView_Divider");
        int right = 0;
        for (int16_t w : m_Widths)
        {
            // The dividers come after the rows so that they lie on top of them. Each ends at the
            // running sum of the widths, here 55 and then 95, and runs the full height of the
            // view, even below the last row.
            right += w;
            p.Fanning(URect(right - divider->Width(), 0, right, view.GetHeight()), divider);
        }
    }

    ScopedTempDir m_Dir;
    std::vector<int16_t> m_Widths{55, 40};
};

// Presses the left button at the centre of a row's current rectangle and sends no release, so a
// scene is painted as the press alone left it.
void PaintPressRow(UListView& view, int row, short keys = 0)
{
    const URect r = view.GetItemRect(row);
    UMessage down = WidgetMessages::MouseWithKeys(0x1001035, static_cast<short>((r.Left() + r.Right()) / 2),
                                                  static_cast<short>((r.Top() + r.Bottom()) / 2), keys);
    view.MouseLBDown(&down);
}
} // namespace

TEST_F(ListViewPaintTest, TheDeleteIconIsCentredInItsCell)
{
    // The three rows are put into three states: row 0 untouched, row 1 highlighted and row 2
    // selected. The cases pick a state by picking a row.
    auto view = SceneView(3, true);
    view->SetCurHeightLightItem(view->GetItem(1), false);
    view->SetSelected(2, true);
    const struct
    {
        const char* name;
        int row;
        short x, y, width;
        const char* state;
    } cases[] = {
        {"normal", 0, 10, 4, 40, "Normal"},
        {"float", 1, 3, 0, 20, "Float"},
        {"sink", 2, 7, 9, 31, "Sink"},
        // Narrower than the icon: the quotient is cut towards zero.
        {"narrow", 2, 12, 2, 6, "Sink"},
    };
    constexpr int W = 60, H = 36;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string out = m_Dir.Path() + "/delete_" + c.name + ".argb";
        ASSERT_EQ(RunProgram({"/usr/bin/python3", Script(), "delete", std::to_string(W), std::to_string(H),
                              std::to_string(c.x), std::to_string(c.y), std::to_string(c.width),
                              std::to_string(view->GetItemHeight()), c.state, out}),
                  0);
        // The column comes first and the row second. The cell is painted directly at the case's
        // own x, y and width, not where the view would lay it out; only the height comes from the
        // view, and the script is told the same value.
        UListCell* cell = view->GetCell(1, c.row);
        const std::vector<uint32_t> actual =
            PaintInto(W, H, [&](UPainter& p) { cell->Paint(c.x, c.y, c.width, &p, 0, 0); });
        EXPECT_EQ(DiffPictures("listview", "cell_refs.py", std::string("delete_") + c.name, actual, ReadArgb(out), W, H),
                  0);
    }
}

TEST_F(ListViewPaintTest, ThePatternButtonPaintsItsImageAndCentresItsCaption)
{
    constexpr int W = 90, H = 24;
    // The skin entries of kind 8: the pattern (the button's paste image) and
    // the caption's colour role per state; the normal pattern is the
    // one-pixel BtnExFill of the icons' folder.
    for (int style = 0; style < 3; ++style)
    {
        UColorRoleLib::Instance()->ResetColorRole(style, UString("BTNEX_NORMAL_FONT"), 0xFFF0E010u);
        UColorRoleLib::Instance()->ResetColorRole(style, UString("BTNEX_FLOAT_FONT"), 0xFF10E0F0u);
    }
    UUiInfo normal;
    normal.m_strImgName = "BtnExFill";
    normal.m_strFontRole = "BTNEX_NORMAL_FONT";
    // The entries are stored before the button is built, since its colours and image name are
    // checked without any further refresh.
    UWidgetUIInfoLib::Instance()->SetUIInfo(8, STATE_NORMAL, normal);
    UUiInfo floating = normal;
    floating.m_strImgName = "BtnExFloatPtn";
    floating.m_strFontRole = "BTNEX_FLOAT_FONT";
    UWidgetUIInfoLib::Instance()->SetUIInfo(8, static_cast<UWidget::UWidgetState>(2), floating);

    UButtonWithPtnEx button(nullptr, 0x8001, 0, 0, W, H);
    EXPECT_EQ(button.GetPtnColorOf(STATE_NORMAL), 0xFFF0E010u);
    EXPECT_EQ(button.GetPtnColorOf(static_cast<UWidget::UWidgetState>(5)), 0xFFF0E010u) << "state 0's for the rest";
    EXPECT_EQ(button.GetPtnColorOf(static_cast<UWidget::UWidgetState>(2)), 0xFF10E0F0u);
    button.InitBorderThickness(0);
    button.SetTextFont(Font());
    button.SetTextAlign(Align_HCenter, Align_VCenter);
    EXPECT_STREQ(button.GetPasteImgName(), "BtnExFill");
    button.SetCaption("Delete All");
    const int textWidth = Font()->GetStringDim("Delete All").width;
    const std::string out = m_Dir.Path() + "/button.argb";
    std::string box;
    ASSERT_EQ(RunProgram({"/usr/bin/python3", Script(), "button", std::to_string(W), std::to_string(H), "2A5B8C",
                          std::to_string(textWidth), std::to_string(Font()->MaxGlyphHeight()), out},
                         box),
              0);
    int left = 0, top = 0, right = 0, bottom = 0;
    // The script prints the caption's box as four numbers. If they cannot be read, the zeros leave
    // the box empty, no caption pixel is counted and the count check below fails.
    std::istringstream(box) >> left >> top >> right >> bottom;
    const std::vector<uint32_t> actual = PaintInto(W, H, [&](UPainter& p) { button.Paint(&p); });
    const std::vector<uint32_t> fill = ReadArgb(out);
    // Both vectors are indexed with the same i below, so a picture of another size has to stop the
    // test here.
    ASSERT_EQ(fill.size(), actual.size());
    // Outside the caption's box the image alone; inside it, the caption.
    std::vector<uint32_t> expected = fill;
    int captionPixels = 0;
    for (int y = 0; y < H; ++y)
    {
        for (int x = 0; x < W; ++x)
        {
            const size_t i = static_cast<size_t>(y * W + x);
            if (x >= left && x < right && y >= top && y < bottom)
            {
                captionPixels += actual[i] != fill[i] ? 1 : 0;
                // Inside the box the painted pixel becomes its own expectation, so the glyph
                // shapes are not compared. What is checked there is that more than 20 pixels
                // differ from the plain fill.
                expected[i] = actual[i];
            }
        }
    }
    EXPECT_GT(captionPixels, 20) << "the caption is written inside its box";
    EXPECT_EQ(DiffPictures("listview", "cell_refs.py", "button", actual, expected, W, H), 0);
}

TEST_F(ListViewPaintTest, ScenesLeftByInputMatchTheOracle)
{
    const struct
    {
        const char* name;
        bool deleteCells;
        std::function<void(UListView&)> script;
    } cases[] = {
        {"clicked row and hovered row", false,
         [](UListView& v) {
             PaintPressRow(v, 1);
             const URect r = v.GetItemRect(2);
             UMessage move = WidgetMessages::Mouse(0x1001034, static_cast<short>(r.Left() + 5),
                                                   static_cast<short>(r.Top() + 3));
             v.MouseMove(&move);
         }},
        {"extended range", false,
         [](UListView& v) {
             // The mode has to be set before the presses. The first press carries no modifier keys
             // and the second carries the value 1.
             v.SetSelectionMode(UListView::EXTENDED_SELECT);
             PaintPressRow(v, 0);
             PaintPressRow(v, 2, 1);
         }},
        {"scrolled by the end key", false,
         [](UListView& v) {
             UMessage end = WidgetMessages::Key(151);
             v.ProcessCharMsg(&end);
         }},
        {"delete cells", true,
         [](UListView& v) {
             v.SetSelected(0, true);
             v.SetCurHeightLightItem(v.GetItem(1), false);
         }},
    };
    for (const auto& c : cases)
    {
        // Each case gets a new view, so no selection, highlight or scroll offset passes from one
        // script to the next.
        auto view = SceneView(6, c.deleteCells);
        c.script(*view);
        UListViewUIDel del;
        DelegateExpectScene(c.name, del, *view, Font(), [&](UPainter& p) { ExpectedRows(p, *view); });
    }
}

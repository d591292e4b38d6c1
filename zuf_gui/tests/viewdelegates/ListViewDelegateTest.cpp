// The list view, pop-up list and touch-panel list delegates.

#include "UItemImageGenerator.h"
#include "UFontManager.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UListViewUIDel.h"
#include "UPoint.h"
#include "UPopUpListViewUIDel.h"
#include "UPopupListview.h"
#include "UTouchpadPopUpListViewUIDel.h"
#include "UUIManager.h"

#include "ScopedAssertRecorder.h"
#include "ViewDelegateSupport.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A pop-up list whose rows name a background role no group has.
class ListDelegateColourlessPopup : public UPopupListview
{
public:
    using UPopupListview::UPopupListview;
    void InitItemColorRole(int index, UString& background, UString& font, UString& frame) override
    {
        // The base class fills in the three roles first. Overwriting the background afterwards
        // leaves the font and frame roles as the list chose them, so the unknown background role
        // is the one thing that differs from an ordinary pop-up row.
        UPopupListview::InitItemColorRole(index, background, font, frame);
        background = "NO_SUCH_ROLE";
    }
};

// Opens the pop-up delegate's protected helpers.
class ListDelegatePopupOpen : public UPopUpListViewUIDel
{
public:
    using UPopUpListViewUIDel::GetCellFontColor;
    using UPopUpListViewUIDel::PaintListBorder;
};

// The band of a row the delegate clips to, for the expected scenes.
void ListDelegateInBand(UPainter& p, UListView& view, int y, const std::function<void()>& draw)
{
    const URect vp = view.ViewPort();
    const int vx = view.GetPosi()->GetX(), vy = view.GetPosi()->GetY();
    const URegion* saved = p.GetPaintRegion();
    // The region is measured from the view's position plus its viewport, while the y passed in and
    // the drawing inside the callback count from the view's own corner. A row at y = 16 with
    // height 16 gives a band from vy + 16 to vy + 32, as wide as the viewport.
    URegion band(URect(vx + vp.Left(), vy + y, vx + vp.Right(), vy + y + view.GetItemHeight()));
    // Intersecting with the region already in force means a band can narrow the clip but never
    // widen it, so a last row that sticks out below the view stays cut there. The painter must
    // already have a region, since the pointer is dereferenced without a check.
    band &= *saved;
    p.ResetPaintRegion(&band);
    draw();
    // The previous region has to come back before returning. The band is a local object, and
    // whatever the scene draws next, such as the full-height dividers, must not stay clipped to
    // one row.
    p.ResetPaintRegion(saved);
}

// Builds the 100 by 60 list the scenes share and gives its ownership to the caller. With a border
// thickness of 0 the expected scenes can count straight from the view's corner, x from 0 to 99 and
// y from 0 to 59, with no border to subtract.
std::unique_ptr<UListView> ListDelegateView(UFontDescriptor* font)
{
    auto view = std::make_unique<UListView>(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
    view->InitBorderThickness(0);
    // The scenes draw over the backdrop; lists paint their own background
    // where a test says so.
    view->SetTransparentToParent(true);
    view->SetTextFont(font);
    return view;
}
} // namespace

using ListDelegateTest = ViewDelegateTest;

TEST_F(ListDelegateTest, CreateMakesBorderedListsAndPlainPopups)
{
    UListViewUIDel list;
    // The raw pointer from the delegate goes into a unique_ptr at once, so the widget is freed
    // even when an ASSERT below leaves the test early. The dynamic_cast results are plain views of
    // the same object and must not be deleted.
    std::unique_ptr<UGraphObject> made(list.CreateWidget(nullptr, 1, 0, 0, 50, 40, UI_STYLE_DIALOG, nullptr));
    auto* view = dynamic_cast<UListView*>(made.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetType(), 20);
    EXPECT_TRUE(view->GetHasBorder());
    UPopUpListViewUIDel popup;
    std::unique_ptr<UGraphObject> made2(popup.CreateWidget(nullptr, 1, 0, 0, 50, 40, UI_STYLE_DIALOG, nullptr));
    auto* popupView = dynamic_cast<UPopupListview*>(made2.get());
    ASSERT_NE(popupView, nullptr);
    EXPECT_FALSE(popupView->GetHasBorder());
    EXPECT_EQ(list.GetBorderColor(view), Role("LISTVIEW_LUBORDERCOLOR"));
}

TEST_F(ListDelegateTest, EmptyListPaintsOnlyItsBackground)
{
    auto view = ListDelegateView(Font());
    // Undoes the transparency set by the helper, because this scene is about the background fill.
    // The list has column widths but no items, and the expected scene shows that widths alone
    // bring out no dividers.
    view->SetTransparentToParent(false);
    view->SetCellWidths({30, 40});
    UListViewUIDel del;
    DelegateExpectScene("empty list", del, *view, Font(),
                        [&](UPainter& p)
                        {
                            p.SetBrushColor(Info("ScrollAreaBkGroundColor"));
                            // The corners are inclusive, so 0, 0 to 99, 59 covers the full 100 by
                            // 60 view. The same convention holds for the other rectangles in these
                            // scenes.
                            p.FillRectangle(0, 0, 99, 59);
                        });
}

TEST_F(ListDelegateTest, RowsOfCellsWithBackgroundsAndDividers)
{
    auto view = ListDelegateView(Font());
    view->SetTransparentToParent(false);
    const std::vector<int16_t> widths = {40, 35};
    view->SetCellWidths(widths);
    const char* row0[] = {"r0a", "r0b"};
    const char* row1[] = {"r1a", "r1b"};
    const char* row2[] = {"r2a", "r2b", "extra"};
    view->InsertItem(new UListItem(2, row0));
    view->InsertItem(new UListItem(2, row1));
    // More cells than the view has columns: the third is not painted.
    view->InsertItem(new UListItem(3, row2));
    // Selecting just the middle row puts both states into one picture: rows 0 and 2 use the normal
    // image and font colour, row 1 the selected ones.
    view->GetItem(1)->SetSelected(true);
    const UImage* divider = Icon("Skin_ListView_Divider");
    ASSERT_NE(divider, nullptr);
    const int h = view->GetItemHeight();
    // Pins the row height that the scene relies on. Three rows of 16 end at 48, inside the 60 high
    // view, so no row is cut and the space below the last one shows plain background.
    ASSERT_EQ(h, 16);
    UListViewUIDel del;
    DelegateExpectScene(
        "rows of cells", del, *view, Font(),
        [&](UPainter& p)
        {
            p.SetBrushColor(Info("ScrollAreaBkGroundColor"));
            p.FillRectangle(0, 0, 99, 59);
            const char* const* texts[] = {row0, row1, row2};
            for (int i = 0; i < 3; ++i)
            {
                const int y = i * h;
                const bool selected = i == 1;
                // The last argument tells even rows from odd ones, so the image name depends on
                // the row's position as well as on its selection. Rows 0 and 2 ask with true, row
                // 1 with false.
                const char* image =
                    UItemImageGenerator::Instance()->GetImageName(selected, 0, false, i % 2 == 0);
                const UPoint at(0, static_cast<int16_t>(y));
                // The row image spans the whole view width of 100, although the two columns end at
                // 40 + 35 = 75. It is drawn outside the band, before the text, so the text lands
                // on top of it.
                p.PaintImg(100, h, image, &at);
                const unsigned font = Role(selected ? "LISTVIEW_SELECTED_NONFOCUS_FONT" : "LISTVIEW_NORMAL_FONT");
                ListDelegateInBand(p, *view, y,
                                   [&]
                                   {
                                       int x = 0;
                                       for (int c = 0; c < 2; ++c)
                                       {
                                           p.SetPenColor(font);
                                           // Text starts 3 pixels into its cell and loses the same
                                           // 3 from its width. Cell 0 is written at x = 3 with 37
                                           // to spare, cell 1 at x = 43 with 32. Vertically the
                                           // glyph height is centred in the row.
                                           p.WriteString(x + 3, y + (h - Font()->MaxGlyphHeight()) / 2,
                                                         widths[static_cast<size_t>(c)] - 3, texts[i][c]);
                                           x += widths[static_cast<size_t>(c)];
                                       }
                                   });
            }
            // Dividers come after all rows, so they lie over the row images. Each ends at the
            // running sum of the column widths, 40 and then 75, and runs the full 60 of the view
            // instead of stopping at 48 where the rows end.
            for (int right : {40, 75})
                p.Fanning(URect(right - divider->Width(), 0, right, 60), divider);
        });
}

TEST_F(ListDelegateTest, HiddenColumnAndScrolledRows)
{
    auto view = ListDelegateView(Font());
    const std::vector<int16_t> widths = {30, 30, 30};
    view->SetCellWidths(widths);
    // The array has one flag for each of the three columns, and the count passed next to it must
    // match its length. Only the middle column is hidden, so the text of the cells on both sides
    // shows where the layout closes up.
    bool visible[] = {true, false, true};
    view->SetCellVisible(3, visible);
    view->SetCellTextHAlign(2, Align_Right);
    const char* row[] = {"a", "hidden", "c"};
    view->InsertItem(new UListItem(3, row));
    view->SetOffsetX(5);
    const UImage* divider = Icon("Skin_ListView_Divider");
    const int h = view->GetItemHeight();
    UListViewUIDel del;
    DelegateExpectScene("hidden column", del, *view, Font(),
                        [&](UPainter& p)
                        {
                            const unsigned font = Role("LISTVIEW_NORMAL_FONT");
                            // Scrolling by 5 is expressed by shifting the painter's origin, so the
                            // cell positions below can be written as if nothing were scrolled. The
                            // call adds to the current offset, which is why the opposite shift
                            // further down cancels it.
                            p.ResetStartOffset(-5, 0);
                            ListDelegateInBand(p, *view, 0,
                                               [&]
                                               {
                                                   const int ty = (h - Font()->MaxGlyphHeight()) / 2;
                                                   p.SetPenColor(font);
                                                   p.WriteString(3, ty, 27, "a");
                                                   // Column 2 follows column 0: the hidden one takes no room.
                                                   const int cw = Font()->GetStringDim("c").width;
                                                   // Right alignment keeps the 3 pixel margin on the
                                                   // right side of the 30 wide cell. For a text 7 wide,
                                                   // tx is 30 - 3 - 7 = 20, so it is written at x = 50
                                                   // with the remaining width of 10.
                                                   const int tx = 30 - 3 - cw;
                                                   p.WriteString(30 + tx, ty, 30 - tx, "c");
                                               });
                            // The origin is back at the view's corner before the dividers are
                            // drawn, so these subtract the scroll offset themselves. Right edges
                            // of 30, 60 and 90 become 25, 55 and 85, and the one at 55 belongs to
                            // the hidden column.
                            p.ResetStartOffset(5, 0);
                            // The list view's dividers skip no column.
                            for (int right : {30, 60, 90})
                                p.Fanning(URect(right - 5 - divider->Width(), 0, right - 5, 60), divider);
                        });
}

TEST_F(ListDelegateTest, CellNarrowerThanItsPicturePaintsNothing)
{
    auto view = ListDelegateView(Font());
    view->SetCellWidths({20, 40});
    // Two cells are created without text and filled in the loop. Both get the same 30 wide
    // picture, so the column width, 20 against 40, is what decides whether a cell is painted.
    auto* item = new UListItem(2, nullptr);
    for (int c = 0; c < 2; ++c)
    {
        item->GetCell(static_cast<short>(c))->SetIcon("Skin_View_Wide_Icon", 0);
        item->GetCell(static_cast<short>(c))->SetText(c == 0 ? "t0" : "t1");
    }
    view->InsertItem(item);
    const UImage* picture = Icon("Skin_View_Wide_Icon");
    ASSERT_NE(picture, nullptr);
    // The positions in the scene are built on this width. A picture of another size in the test
    // skin would make them wrong, so the test stops here instead of failing later in a less
    // readable image comparison.
    ASSERT_EQ(picture->Width(), 30);
    const int h = view->GetItemHeight();
    UListViewUIDel del;
    DelegateExpectScene("cell narrower than its picture", del, *view, Font(),
                        [&](UPainter& p)
                        {
                            ListDelegateInBand(p, *view, 0,
                                               [&]
                                               {
                                                   // Cell 0 leaves no trace, neither picture nor text,
                                                   // because 30 pixels do not fit into 20. Cell 1
                                                   // starts at x = 20, so its picture goes to 23 and
                                                   // ends at 53.
                                                   p.CopyPicture(20 + 3, (h - picture->Height()) / 2, 30,
                                                                 picture->Height(), picture->Data(), 0);
                                                   p.SetPenColor(Role("LISTVIEW_NORMAL_FONT"));
                                                   // The text follows the picture directly: 20 + 3 + 30
                                                   // = 53, with 60 - 53 = 7 pixels left up to the
                                                   // cell's right edge. That is enough to attempt the
                                                   // text, even if it is cut.
                                                   p.WriteString(20 + 33, (h - Font()->MaxGlyphHeight()) / 2, 7,
                                                                 "t1");
                                               });
                            const UImage* divider = Icon("Skin_ListView_Divider");
                            // The divider at 20 is still expected, so a cell that paints nothing
                            // does not take its column divider away.
                            for (int right : {20, 60})
                                p.Fanning(URect(right - divider->Width(), 0, right, 60), divider);
                        });
}

TEST_F(ListDelegateTest, PopupRowBackgrounds)
{
    struct Case
    {
        const char* name;
        // Raw view mode value, cast when the view is set up. In these cases 0 is the grid, where
        // the row's background is a plain fill, and 4 is the row layout, where it is a bar image.
        int mode;
        unsigned colour;
        // The states are combined on purpose to show which one wins. With focus and selection both
        // set the focus bar appears, and once the view is disabled as well the invalid bar
        // replaces it.
        bool disabledView, focus, selected;
        const char* image; // null: a fill in the colour, or nothing for colour 0
    } cases[] = {
        {"colour 0 in rows", 4, 0, false, false, false, nullptr},
        {"colour 0 in the grid", 0, 0, false, false, false, nullptr},
        {"grid fill", 0, 0xFF336699u, false, false, false, nullptr},
        {"normal bar", 4, 0xFF336699u, false, false, false, "Dialog_DropDownBox_Bar_Normal"},
        {"active bar", 4, 0xFF336699u, false, false, true, "Dialog_DropDownBox_Bar_Active"},
        {"focus bar", 4, 0xFF336699u, false, true, true, "Dialog_DropDownBox_Bar_Focus"},
        {"disabled bar", 4, 0xFF336699u, true, true, true, "Dialog_DropDownBox_Bar_Invalid"},
    };
    for (const Case& c : cases)
    {
        UPopupListview view(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
        view.InitBorderThickness(0);
        view.SetViewMode(static_cast<UListView::ViewMode>(c.mode));
        view.SetThumbSize(40, 20);
        view.InsertItem(new UListItem("row"));
        view.GetItem(0)->SetSelected(c.selected);
        if (c.focus)
            view.SetCurItem(0);
        view.SetUsable(!c.disabledView);
        UPopUpListViewUIDel del;
        const auto actual = DelegatePaintActual(view,
                                                [&](UPainter* p)
                                                {
                                                    del.InitPainter(p, &view);
                                                    // Calls the background step alone, for item 0 at x =
                                                    // 2, y = 3. The odd origin makes sure that the
                                                    // delegate uses the position it is given and does
                                                    // not start from the view's corner.
                                                    del.PaintListItemBackGround(&view, 0, 2, 3, c.colour);
                                                });
        const bool nothing = c.colour == 0;
        const auto expected = DelegatePaintExpected(view, Font(),
                                                    [&](UPainter& p)
                                                    {
                                                        if (nothing)
                                                            return;
                                                        if (c.image == nullptr)
                                                        {
                                                            p.SetBrushColor(c.colour);
                                                            // In the grid the fill is exactly one thumbnail, 40
                                                            // by 20. With inclusive corners it runs from 2, 3 to
                                                            // 41, 22.
                                                            p.FillRectangle(2, 3, 2 + 40 - 1, 3 + 20 - 1);
                                                            return;
                                                        }
                                                        // The bar image starts 2 below the row's top, 3 + 2
                                                        // = 5, and is 4 shorter than the item height, which
                                                        // leaves a gap of 2 above and below. Its width is
                                                        // the view's 100, not the thumbnail's 40.
                                                        const UPoint at(2, 5);
                                                        p.PaintImg(100, view.GetItemHeight() - 4, c.image, &at);
                                                    });
        EXPECT_EQ(DelegateCompare(c.name, actual, expected), 0) << c.name;
        // Guards against a comparison that passes for the wrong reason. The expected picture must
        // be blank exactly when the colour is 0, so a bar image that failed to load would be
        // noticed even if both sides missed it alike.
        EXPECT_EQ(nothing, expected == DelegatePaintExpected(view, Font(), [](UPainter&) {})) << c.name;
    }
}

TEST_F(ListDelegateTest, PopupRowOfColourZeroIsNotPaintedWhenTheListPaints)
{
    ScopedAssertRecorder asserts; // the unknown role is reported
    ListDelegateColourlessPopup view(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
    view.InitBorderThickness(0);
    view.SetTransparentToParent(true);
    view.SetForcePaintBackGround(true);
    // The cast picks the constructor that takes a text, with no text given. The row then has
    // nothing of its own to show, and any pixel that appears must come from its background.
    view.InsertItem(new UListItem(static_cast<const char*>(nullptr)));
    UPopUpListViewUIDel del;
    // The closing true tells the helper that a blank scene is intended here. The scenes that
    // should draw something leave it out or pass false.
    DelegateExpectScene("colourless pop-up row", del, view, Font(), [](UPainter&) {}, true);
}

TEST_F(ListDelegateTest, PopupMarginByAlignment)
{
    UPopupListview view(nullptr, 1, 0, 0, 100, 60, nullptr);
    view.SetTextFont(Font());
    view.InsertItem(new UListItem("A rather long text"));
    // The expected margins are derived from this measured width, so they follow the font. With t =
    // 90 they would be 3 for left, (200 - 90) / 2 = 55 for centre and 200 - 3 - 90 = 107 for
    // right.
    const int t = Font()->GetStringDim("A rather long text").width;
    const int margin = view.GetColumnContentMargin();
    ASSERT_EQ(margin, 3);
    struct Case
    {
        LayoutHAlign align;
        int width, expected;
    } cases[] = {
        {Align_Left, 200, margin},
        {Align_HCenter, 200, (200 - t) / 2},
        {Align_Right, 200, 200 - margin - t},
        {Align_Right, 20, 20 - margin - t},
    };
    UPopUpListViewUIDel del;
    for (const Case& c : cases)
    {
        view.SetTextAlign(c.align, Align_VCenter);
        EXPECT_EQ(del.GetColumnContentMargin(&view, 0, c.width), c.expected) << c.align << " " << c.width;
    }
    // A text wider than its cell gives a negative margin when right aligned, and it is not clamped
    // to 0. With t = 90 and a width of 20 the result is 20 - 3 - 90 = -73, so callers have to cope
    // with a start left of the cell.
    EXPECT_LT(del.GetColumnContentMargin(&view, 0, 20), 0);
    // The recorder is created after the valid calls, so the count of 2 below belongs to the two
    // bad ones: a null list, and index 5 in a list of one item. Both report and then return 0, and
    // the order of the reports follows the order of the calls.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(del.GetColumnContentMargin(nullptr, 0, 20), 0);
    EXPECT_EQ(del.GetColumnContentMargin(&view, 5, 20), 0);
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Reported()[0], "list_view");
    EXPECT_EQ(asserts.Reported()[1], "list_item");
}

TEST_F(ListDelegateTest, PopupCellFontColourAndBorderRings)
{
    UPopupListview view(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
    view.InsertItem(new UListItem("a"));
    ListDelegatePopupOpen del;
    unsigned colour = 0;
    // The colour comes back through the second argument and the return value says that one was
    // supplied. The same variable is reused after the row is highlighted, so the second comparison
    // also proves that it was overwritten.
    EXPECT_TRUE(del.GetCellFontColor(view.GetItem(0), colour));
    EXPECT_EQ(colour, Info("PopUpListViewCellNormalFontColor"));
    view.GetItem(0)->SetHeightLight(true);
    EXPECT_TRUE(del.GetCellFontColor(view.GetItem(0), colour));
    EXPECT_EQ(colour, Info("PopUpListViewCellHeightLightFontColor"));
    const auto actual = DelegatePaintActual(view,
                                            [&](UPainter* p)
                                            {
                                                del.InitPainter(p, &view);
                                                del.PaintListBorder(&view);
                                            });
    const auto expected = DelegatePaintExpected(view, Font(),
                                                [&](UPainter& p)
                                                {
                                                    const char* keys[] = {"PopUpListViewBorderColor0",
                                                                          "PopUpListViewBorderColor1",
                                                                          "PopUpListViewBorderColor2"};
                                                    // Three outlines, each one pixel further in and with
                                                    // its own colour: 0, 0 to 99, 59, then 1, 1 to 98,
                                                    // 58, then 2, 2 to 97, 57. The order of the keys is
                                                    // the order from outside to inside.
                                                    for (int i = 0; i < 3; ++i)
                                                    {
                                                        p.SetPenColor(Info(keys[i]));
                                                        p.WriteRectangle(i, i, 99 - i, 59 - i);
                                                    }
                                                });
    EXPECT_EQ(DelegateCompare("pop-up border rings", actual, expected), 0);
}

TEST_F(ListDelegateTest, TouchGridSplitLines)
{
    struct Case
    {
        const char* name;
        int columns, items;
        // A vertical line belongs to each item outside the last column, so 2 and 5 are missing,
        // yet item 6 has one although nothing stands to its right. Horizontal lines belong to the
        // items of all rows but the last: rows 0 and 1 with 7 items, row 0 alone with 6.
        std::vector<int> vertical, horizontal; // item indexes with a line
    } cases[] = {
        {"3 columns, 7 items", 3, 7, {0, 1, 3, 4, 6}, {0, 1, 2, 3, 4, 5}},
        {"3 columns, 6 items", 3, 6, {0, 1, 3, 4}, {0, 1, 2}},
        {"0 columns", 0, 7, {}, {}},
    };
    for (const Case& c : cases)
    {
        // A fresh recorder for each case keeps the reports of one case out of the count of the
        // next.
        ScopedAssertRecorder asserts;
        UPopupListview view(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
        view.InitBorderThickness(0);
        view.SetTransparentToParent(true);
        view.SetColumnNum(c.columns);
        view.SetViewMode(UListView::ThumbnailMode);
        view.SetThumbSize(30, 18);
        view.SetForcePaintBackGround(true);
        for (int i = 0; i < c.items; ++i)
            view.InsertItem(new UListItem(static_cast<const char*>(nullptr)));
        UTouchpadPopUpListViewUIDel del;
        const bool none = c.vertical.empty() && c.horizontal.empty();
        DelegateExpectScene(
            c.name, del, view, Font(),
            [&](UPainter& p)
            {
                p.SetPenColor(Info("TouchpadPopUpListViewSplitLineColor"));
                for (int i = 0; i < c.items; ++i)
                {
                    // The grid is fixed at three cells of 30 by 18, so item 4 sits at 30, 18. The
                    // case with 0 columns also passes through here, but its index lists are empty
                    // and nothing is drawn.
                    const int x = 30 * (i % 3), y = 18 * (i / 3);
                    const bool v = std::count(c.vertical.begin(), c.vertical.end(), i) != 0;
                    const bool hz = std::count(c.horizontal.begin(), c.horizontal.end(), i) != 0;
                    // The horizontal line runs from 9 to 91 across the view, not across the cell,
                    // so the items of one row draw the same line over each other. The vertical one
                    // is on the cell's last pixel column, x + 29, and stops short of the cell's
                    // top and bottom.
                    ListDelegateInBand(p, view, y,
                                       [&]
                                       {
                                           if (v)
                                               p.WriteVLine(x + 29, y + 5, y + 13);
                                           if (hz)
                                               p.WriteHLine(9, 91, y + 17);
                                       });
                }
            },
            none);
        // Other checks of the widget machinery may report too.
        const auto& reported = asserts.Reported();
        const auto columnReports = std::count(reported.begin(), reported.end(), std::string("column > 1"));
        // A column count of 0 is reported once for every item painted, 7 times here, and no split
        // line follows. With 3 columns the report must not appear at all.
        EXPECT_EQ(columnReports, c.columns <= 1 ? c.items : 0);
    }
}

TEST_F(ListDelegateTest, TouchListColoursAndBackground)
{
    UTouchpadPopUpListViewUIDel del;
    UPopupListview view(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
    view.SetTransparentToParent(true);
    // The touch delegate takes the same role names as the other lists but answers with its own
    // skin colours. The floating role and the normal role lead to different keys.
    EXPECT_EQ(del.GetFontColor(&view, UString("POPLISTVIEW_FLOAT_FONT")), Info("TouchpadPopUpListViewFloatFontColor"));
    EXPECT_EQ(del.GetFontColor(&view, UString("LISTVIEW_NORMAL_FONT")), Info("TouchpadPopUpListViewNormalFontColor"));
    EXPECT_EQ(del.GetSplitLineColor(), Info("TouchpadPopUpListViewSplitLineColor"));
    DelegateExpectScene("transparent touch list", del, view, Font(), [](UPainter&) {}, true);
    view.SetTransparentToParent(false);
    DelegateExpectScene("touch list background", del, view, Font(),
                        [&](UPainter& p)
                        {
                            p.SetBrushColor(Info("TouchpadPopUpListViewBkGroundColor"));
                            p.FillRectangle(0, 0, 99, 59);
                        });
}

TEST_F(ListDelegateTest, ThumbnailsWithFramesAndBadges)
{
    auto view = ListDelegateView(Font());
    view->SetViewMode(UListView::ThumbnailMode);
    // Thumbnails of 50 by 40 in a 100 by 60 view give two columns, with rows at y = 0 and y = 40.
    // Items 0 to 3 are therefore the ones in sight at first, and the second row is cut off at 60.
    view->SetThumbSize(50, 40);
    view->SetThumbBorderIndent(2, 3);
    view->SetThumbFrameShownEnable(false);
    for (int i = 0; i < 10; ++i)
        view->InsertItem(new UListItem(static_cast<const char*>(nullptr)));
    const unsigned px[12] = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u, 0xFF102030u, 0xFF405060u,
                             0xFF708090u, 0xFFA0B0C0u, 0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
    view->GetItem(0)->SetThumbPicture(new UImage(4, 3, px, 4));
    view->GetItem(0)->SetSelected(true);
    view->GetItem(1)->SetIcon("Skin_View_Icon", 0);
    const UImage* icon = Icon("Skin_View_Icon");
    UListViewUIDel del;
    // The badge digits are in the system font manager's "Default" font.
    UFontDescriptor badgeFont;
    UFontManager* fonts = RudevUrudev::GetSystemFontMgr();
    ASSERT_NE(fonts, nullptr);
    fonts->InstallFont("Default", &badgeFont, false);
    const auto badge = [&](UPainter& p, int x, int y, int index, const UImage* badgeIcon)
    {
        // The badge box sits near the thumbnail's lower right corner. For a thumbnail at 0, 0 it
        // starts at 22, 15 and with inclusive corners ends at 43, 33, which makes it 22 wide and
        // 19 high.
        const int bx = x + 50 - 28, by = y + 40 - 25;
        p.SetBrushColor(Role("THUMBNAILS_NONCINE_BACKGROUND"));
        p.FillRectangle(bx, by, bx + 21, by + 18);
        if (badgeIcon != nullptr)
            p.CopyPicture(bx + (22 - badgeIcon->Width()) / 2, by + (19 - badgeIcon->Height()) / 2,
                          badgeIcon->Width(), badgeIcon->Height(), badgeIcon->Data(), 0);
        // The frame starts one pixel outside the box. It is painted after the fill and the icon
        // and before the label, and this order matters because each step may cover what lies under
        // it.
        const URect frame(bx - 1, by - 1, bx + 23, by + 20);
        p.PaintCornerRectBorder(&frame, 4, 4, Role("THUMBNAILS_NONCINE_FRAME"), Role("THUMBNAILS_NONCINE_BACKGROUND"),
                                UBorderProperty(), true, false);
        const std::string label = std::to_string(index + 1);
        // The label needs the badge font while the rest of the scene uses the view's. The font is
        // restored at the end, so one badge does not change what is drawn after it.
        const UFontDescriptor* saved = p.GetFont();
        p.SetFont(&badgeFont);
        UFontDescriptor* font = &badgeFont;
        p.SetPenColor(Role("THUMBNAILAS_NONCINE_FONT"));
        p.WriteString(bx + (22 - font->GetStringDim(label.c_str()).width) / 2 + 1,
                      by + (19 - font->MaxGlyphHeight()) / 2 + 1, 22, label.c_str());
        p.SetFont(saved);
    };
    DelegateExpectScene("first thumbnails", del, *view, Font(),
                        [&](UPainter& p)
                        {
                            // The 4 by 3 picture is centred in the thumbnail: (50 - 4) / 2 = 23
                            // and (40 - 3) / 2 = 18 with integer division.
                            p.CopyPicture(0 + (50 - 4) / 2, 0 + (40 - 3) / 2, 4, 3, px, 0);
                            // The border indent of 2 and 3 is taken off on all sides, giving a
                            // frame from 2, 3 to 47, 36. It appears for the selected item although
                            // thumbnail frames are switched off above.
                            const URect frame(2, 3, 50 - 2 - 1, 40 - 3 - 1);
                            p.PaintCornerRectBorder(&frame, 10, 10, Role("Thumbnails_Sel_Normal_NonFocus_Frame"),
                                                    Role("LISTVIEW_BACKGROUND"), UBorderProperty(), true, false);
                            badge(p, 0, 0, 0, nullptr);
                            badge(p, 50, 0, 1, icon);
                            badge(p, 0, 40, 2, nullptr);
                            badge(p, 50, 40, 3, nullptr);
                        });
    // Starting at item 9 still leaves it in its own column: 9 is odd, so it stands on the right at
    // x = 50, and the place on the left stays empty. Its label is index + 1 = 10, which tests a
    // number of two digits.
    view->SetStartingNumDirectly(9);
    DelegateExpectScene("badge 10", del, *view, Font(), [&](UPainter& p) { badge(p, 50, 0, 9, nullptr); });
}

TEST_F(ListDelegateTest, BordersAndHeaderLine)
{
    auto view = ListDelegateView(Font());
    view->InsertItem(new UListItem("a"));
    view->SetOffsetX(4);
    // The cases share one view and run in order, each leaving its changes to the next: the border
    // flag, the selection, the current row and the focus. Moving a case, or adding one that
    // changes the view, can alter the ones after it.
    struct Case
    {
        const char* name;
        std::function<void(UListViewUIDel&)> call;
        std::function<void(UPainter&)> draw;
    } cases[] = {
        {"no border", [&](UListViewUIDel& d) { d.PaintBorder(view.get(), true, true, true, true); },
         [](UPainter&) {}},
        {"top and right",
         [&](UListViewUIDel& d)
         {
             view->SetHasBorder(true);
             d.PaintBorder(view.get(), true, false, false, true);
         },
         [&](UPainter& p)
         {
             p.SetPenColor(Role("LIST_VIEW_BORDER"));
             p.WriteHLine(0, 99, 0);
             // The vertical line starts at 1 because the horizontal one already covers the corner
             // pixel at 99, 0.
             p.WriteVLine(99, 1, 59);
         }},
        {"no row border on an unselected row", [&](UListViewUIDel& d) { d.PaintListItemBorder(view->GetItem(0), 5, 6); },
         [](UPainter&) {}},
        {"row border of a selected row",
         [&](UListViewUIDel& d)
         {
             view->GetItem(0)->SetSelected(true);
             d.PaintListItemBorder(view->GetItem(0), 5, 6);
         },
         [&](UPainter& p)
         {
             p.SetPenColor(Role("LIST_ITEM_SELECTED_BORDER"));
             // For a row at 5, 6 with width 100 and height 16 the outline runs from 6, 6 to 104,
             // 20, one pixel in from the left and one up from the row's last line.
             p.WriteRectangle(6, 6, 5 + 100 - 1, 6 + 16 - 2);
         }},
        {"header line", [&](UListViewUIDel& d) { d.PaintHeaderDivisionLine(view.get()); },
         [&](UPainter& p)
         {
             p.SetBrushColor(Role("LISTITEM_HEADER_DIVISION_LINE"));
             // The header line moves with the horizontal offset of 4 set above, so it spans 4 to
             // 104 and not 0 to 100. Inclusive corners make it two pixels high.
             p.FillRectangle(4, 0, 104, 1);
         }},
        {"no focus frame without focus", [&](UListViewUIDel& d) { d.PaintListItemFocus(view->GetItem(0), 5, 6); },
         [](UPainter&) {}},
        {"focus frame of the current row",
         [&](UListViewUIDel& d)
         {
             // The row is still selected from the earlier border case, and a selected row gets no
             // focus frame, as the last case shows. The selection has to be cleared before the
             // current row and the active focus can have a visible effect.
             view->GetItem(0)->SetSelected(false);
             view->SetCurItem(0);
             view->SetFocusActive(true);
             d.PaintListItemFocus(view->GetItem(0), 5, 6);
         },
         [&](UPainter& p)
         {
             const URect frame(6, 7, 5 + 100 - 2, 6 + 16 - 2);
             // The dashed frame is drawn in another painter mode, and the matching call afterwards
             // returns to the normal one.
             p.FullMode();
             p.PaintDashedCornerRect(&frame, 0, 0, Role("COLOR_CHAR_DARK"), false);
             p.NormalMode();
         }},
        {"no focus frame on a selected row",
         [&](UListViewUIDel& d)
         {
             view->GetItem(0)->SetSelected(true);
             d.PaintListItemFocus(view->GetItem(0), 5, 6);
         },
         [](UPainter&) {}},
    };
    for (auto& c : cases)
    {
        UListViewUIDel del;
        const auto actual = DelegatePaintActual(*view,
                                                [&](UPainter* p)
                                                {
                                                    del.InitPainter(p, view.get());
                                                    c.call(del);
                                                });
        const auto expected = DelegatePaintExpected(*view, Font(), c.draw);
        EXPECT_EQ(DelegateCompare(c.name, actual, expected), 0) << c.name;
        const bool blank = expected == DelegatePaintExpected(*view, Font(), [](UPainter&) {});
        // The name of a case is part of the check: a name that starts with "no " promises a blank
        // picture, and any other name promises that something is drawn. A new case has to be named
        // accordingly.
        EXPECT_EQ(blank, std::string(c.name).rfind("no ", 0) == 0) << c.name;
    }
    // The touch-panel list draws none of them.
    UTouchpadPopUpListViewUIDel touch;
    const auto blank = DelegatePaintExpected(*view, Font(), [](UPainter&) {});
    // The view arrives here with its border on and its row selected and current, a state in which
    // the list delegate drew a row border above. The blank result is therefore due to the touch
    // delegate and not to missing state.
    const auto touched = DelegatePaintActual(*view,
                                             [&](UPainter* p)
                                             {
                                                 touch.InitPainter(p, view.get());
                                                 touch.PaintListItemBorder(view->GetItem(0), 5, 6);
                                                 touch.PaintHeaderDivisionLine(view.get());
                                                 touch.PaintColumnDivision(view.get(), 1, {20}, 60);
                                             });
    EXPECT_EQ(DelegateCompare("touch list draws no borders", touched, blank), 0);
}

TEST_F(ListDelegateTest, RegisteredUnderTheirCodes)
{
    // The delegates are allocated with new and handed to the manager, and the test does not delete
    // them. The widgets created below are a different matter: the test owns those through
    // unique_ptr.
    UUIManager::Instance()->RegisterUIDelegate(20, new UListViewUIDel);
    UUIManager::Instance()->RegisterUIDelegate(90, new UPopUpListViewUIDel);
    std::unique_ptr<UGraphObject> list(
        UUIManager::Instance()->CreateWidget(20, UI_STYLE_DIALOG, nullptr, 1, 0, 0, 40, 40, nullptr));
    std::unique_ptr<UGraphObject> popup(
        UUIManager::Instance()->CreateWidget(90, UI_STYLE_DIALOG, nullptr, 1, 0, 0, 40, 40, nullptr));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(popup, nullptr);
    // Each widget reports the code it was requested under, so the code given at registration and
    // the widget's own type have to stay equal.
    EXPECT_EQ(list->GetType(), 20);
    EXPECT_EQ(popup->GetType(), 90);
}

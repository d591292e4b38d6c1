// The new list view delegate: thumbnail frames chosen by the cell's state,
// empty cells, body-mark dots, descriptions, the walk over the cells in
// its layouts and modes, and list-mode cells with highlighted pieces.

#include "UCustomAutoDefineDataSet.h"
#include "UImage.h"
#include "UNewListView.h"
#include "UNewListViewUIDel.h"
#include "UThumbImage.h"
#include "UVariant.h"
#include "UViewItemStyleOption.h"

#include "ViewSceneOracle.h"
#include "ViewTableModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kNewListItemW = 50, kNewListItemH = 40;

class NewListDelegateTest : public ::testing::Test
{
protected:
    // A thumbnail view of the given size over the model, its 25 clip
    // names set, on-top layout, no border.
    std::unique_ptr<UNewListView> MakeView(ViewTableModel* model, int w, int h, int showMode = 1)
    {
        return ViewMakeThumbList(model, m_Skin.Font(), w, h, kNewListItemW, kNewListItemH, showMode);
    }
    static std::string NewListClip(int i) { return ViewThumbClip(i); }

    ViewSkinScope m_Skin;
};

// A delegate whose protected dot painter the tests call.
class NewListDots : public UNewListViewUIDel
{
public:
    using UNewListViewUIDel::PaintBitMap;
};

// The running number of an on-top cell with a frame picture of the given
// width: right-aligned 4 pixels in from the frame's corner, moved left by
// the layout's share (10 percent) of the frame width.
void NewListDrawNumber(UPainter& p, UFontDescriptor* font, int number, int x2, int y2, int shift)
{
    const std::string text = std::to_string(number);
    const UFontDescriptor* previous = p.GetFont();
    p.SetFont(font);
    const int w = font->GetStringDim(text.c_str()).width;
    p.SetPenColor(kViewNumberFont);
    p.WriteString(x2 - 4 - w - shift, y2 - 4 - font->MaxGlyphHeight(), w, text.c_str());
    p.SetFont(previous);
}

// An on-top cell at (left, top) with the frame picture of the index.
void NewListDrawOnTopFrame(UPainter& p, UFontDescriptor* numberFont, const std::string& clip, int left, int top,
                           int number)
{
    const UImage* frame = ViewIcon(clip.c_str());
    ASSERT_NE(frame, nullptr) << clip;
    const int x1 = left + (kNewListItemW - frame->Width()) / 2, y1 = top + (kNewListItemH - frame->Height()) / 2;
    p.CopyPicture(x1, y1, frame, 0x010203u);
    NewListDrawNumber(p, numberFont, number, x1 + frame->Width(), y1 + frame->Height(), 10 * frame->Width() / 100);
}
} // namespace

// The on-top frame picture over all flag combinations, with and without
// an icon name: 8 + row (icon) or 16 + row, the rows ordered selected
// first, then focus-and-attended, focus, attended, neither. Without a
// name for that picture, 0 or 4, or 1 or 5 when selected, else 2 or 6
// when attended.
TEST_F(NewListDelegateTest, OnTopFramePictureIndexOverAllFlags)
{
    ViewTableModel model(1, 1);
    UNewListViewUIDel del;
    for (bool named : {true, false})
        for (bool icon : {true, false})
            for (int flags = 0; flags < 8; ++flags)
            {
                const bool selected = flags & 1, focus = flags & 2, attended = flags & 4;
                std::unique_ptr<UNewListView> view = MakeView(&model, 70, 60);
                if (!named)
                    for (int i = 8; i < 24; ++i)
                        view->SetThumbnaiClipPasteImgName("", i);
                model.SetText(0, 0, icon ? "Skin_Cell_Icon" : "", IconFileRole);
                if (!icon)
                    model.SetData(model.Index(0, 0, UModelIndex()), UVariant(), IconFileRole, false);
                UViewItemStyleOption option;
                option.m_Rect = URect(10, 12, 10 + kNewListItemW, 12 + kNewListItemH);
                option.m_nState = (selected ? 0x40u : 0u) | (focus ? 0x8u : 0u) | (attended ? 0x800u : 0u);
                // The table of the frame pictures, written out.
                static const int kNamed[2][2][2] = {
                    // [selected][focus][attended], with an icon name
                    {{15, 14}, {13, 12}},
                    {{11, 10}, {9, 8}},
                };
                int expected = kNamed[selected][focus][attended] + (icon ? 0 : 8);
                if (!named)
                    expected = (icon ? 0 : 4) + (selected ? 1 : attended ? 2 : 0);
                const std::string name = "on-top frame " + std::to_string(flags) + (icon ? " icon" : " no icon") +
                                         (named ? "" : " fallback");
                UFontDescriptor* numberFont = m_Skin.GroupFont("ThumbNumber");
                // The cell painter alone, against the frame picture of the
                // table drawn directly.
                const std::vector<uint32_t> actual = ViewScenePaint(
                    *view,
                    [&](UPainter& p) {
                        del.InitPainter(&p, view.get());
                        del.PaintThumbListCellOnTop(view.get(), model.Index(0, 0, UModelIndex()), option);
                    },
                    nullptr);
                const std::vector<uint32_t> wanted = ViewScenePaint(
                    *view,
                    [&](UPainter& p) { NewListDrawOnTopFrame(p, numberFont, NewListClip(expected), 10, 12, 1); },
                    view->GetTextFont());
                EXPECT_EQ(DiffPictures("painter", "make_painter_refs.py", DelegateFileName("view_" + name), actual,
                                       wanted, kViewCanvasW, kViewCanvasH),
                          0)
                    << name;
                EXPECT_NE(wanted, ViewScenePaint(*view, [](UPainter&) {}, nullptr)) << name;
            }
}

// Five rows in a grid of three columns and three rows: rows 5 to 8 are
// empty cells showing clip picture 24; the cells past the view are not
// painted.
TEST_F(NewListDelegateTest, FiveRowsInAThreeByThreeGrid)
{
    ViewTableModel model(5, 1);
    std::unique_ptr<UNewListView> view = MakeView(&model, 3 * kNewListItemW, 3 * kNewListItemH);
    UNewListViewUIDel del;
    UFontDescriptor* numberFont = m_Skin.GroupFont("ThumbNumber");
    ViewExpectScene("five rows in a 3x3 grid", del, *view, [&](UPainter& p) {
        ViewDrawAreaBackground(p, *view);
        for (int r = 0; r < 9; ++r)
        {
            const int left = (r % 3) * kNewListItemW, top = (r / 3) * kNewListItemH;
            if (r < 5)
            {
                NewListDrawOnTopFrame(p, numberFont, NewListClip(23), left, top, r + 1);
                continue;
            }
            const UImage* empty = ViewIcon("Skin_Thumb_Clip_24");
            p.CopyPicture(left + (kNewListItemW - empty->Width()) / 2, top + (kNewListItemH - empty->Height()) / 2,
                          empty, 0);
        }
    });
}

// Wrapping off, or a view mode other than list and thumbnails: the walk
// goes along the first line and ends once the next cell starts beyond the
// view, in both layouts.
TEST_F(NewListDelegateTest, WalkWithoutWrappingEndsAtTheViewEdge)
{
    struct
    {
        const char* name;
        bool wrapping;
        int mode;
        UNewListView::ULayoutType layout;
    } const cases[] = {
        {"no wrapping, vertical layout", false, 1, UNewListView::VerticalLayout},
        {"no wrapping, horizontal layout", false, 1, UNewListView::HorizontalLayout},
        {"view mode 2, vertical layout", true, 2, UNewListView::VerticalLayout},
        {"view mode 3, horizontal layout", true, 3, UNewListView::HorizontalLayout},
    };
    UNewListViewUIDel del;
    UFontDescriptor* numberFont = m_Skin.GroupFont("ThumbNumber");
    for (const auto& c : cases)
    {
        ViewTableModel model(9, 1);
        std::unique_ptr<UNewListView> view = MakeView(&model, 2 * kNewListItemW + 20, 2 * kNewListItemH + 10);
        view->SetWrapping(c.wrapping);
        view->SetViewMode(static_cast<UNewListView::ViewMode>(c.mode));
        view->SetLayoutType(c.layout);
        const bool vertical = c.layout == UNewListView::VerticalLayout;
        ViewExpectScene(c.name, del, *view, [&](UPainter& p) {
            ViewDrawAreaBackground(p, *view);
            // Three cells start inside the view along the line.
            for (int r = 0; r < 3; ++r)
                NewListDrawOnTopFrame(p, numberFont, NewListClip(23), vertical ? r * kNewListItemW : 0,
                                      vertical ? 0 : r * kNewListItemH, r + 1);
        });
    }
}

// A view without model and without visible rows paints its background
// and its frame only; so does a thumbnail view whose items have no size.
TEST_F(NewListDelegateTest, EmptyViewPaintsBackgroundAndFrame)
{
    UNewListViewUIDel del;
    ViewTableModel model(3, 1);
    for (int variant = 0; variant < 2; ++variant)
    {
        std::unique_ptr<UNewListView> view = MakeView(variant == 0 ? nullptr : &model, 120, 90);
        view->SetHasBorder(true);
        if (variant != 0)
            view->SetItemWidth(-1);
        ViewExpectScene(variant == 0 ? "empty view" : "unsized items", del, *view, [&](UPainter& p) {
            ViewDrawAreaBackground(p, *view);
            const URect port = view->ViewPort();
            p.SetPenColor(kViewListBorder);
            p.WriteHLine(port.Left(), port.Right() - 1, port.Top());
            p.WriteVLine(port.Left(), port.Top() + 1, port.Bottom() - 1);
            p.WriteHLine(port.Left(), port.Right() - 1, port.Bottom() - 1);
            p.WriteVLine(port.Right() - 1, port.Top() + 1, port.Bottom() - 1);
        });
    }
}

// Body-mark dots: a dot on the pattern's left column or top row, or
// outside its box, is not drawn; single-colour images in their colour,
// multi-colour ones each dot in its own colour.
TEST_F(NewListDelegateTest, BodyMarkDots)
{
    ViewTableModel model(1, 1);
    std::unique_ptr<UNewListView> view = MakeView(&model, 100, 80);
    NewListDots del;
    const std::vector<short> single = {5, 1, 0x00C0, 0x2040, 0, 0, 20, 12, 0, 5, 1, 5, 7, 0, 7, 11, 20, 3};
    const std::vector<short> multi = {4, 2, 0x00FF, -1, 0, 0, 20, 12,
                                      1, 1, 0x3344, 0x0011, 0, 3, 0x5566, 0x0022,
                                      4, 4, 0x7788, 0x0033, 19, 11, static_cast<short>(0x99AA), 0x0044};
    struct
    {
        const char* name;
        const std::vector<short>* dots;
    } const cases[] = {{"single colour", &single}, {"multi colour", &multi}};
    for (const auto& c : cases)
    {
        const std::vector<uint32_t> actual = ViewScenePaint(
            *view,
            [&](UPainter& p) {
                del.InitPainter(&p, view.get());
                del.PaintBitMap(c.dots->data(), 30, 20);
            },
            nullptr);
        const std::vector<uint32_t> expected = ViewScenePaint(
            *view,
            [&](UPainter& p) {
                if (c.dots == &single)
                {
                    p.SetPenColor(0x00C02040u);
                    p.WritePoint(31, 25); // (1, 5)
                    p.WritePoint(37, 31); // (7, 11)
                    return;
                }
                p.SetPenColor(0x00113344u);
                p.WritePoint(31, 21); // (1, 1)
                p.SetPenColor(0x00337788u);
                p.WritePoint(34, 24); // (4, 4)
                p.SetPenColor(0x004499AAu);
                p.WritePoint(49, 31); // (19, 11)
            },
            nullptr);
        EXPECT_EQ(DiffPictures("painter", "make_painter_refs.py", DelegateFileName(std::string("view_dots ") + c.name),
                               actual, expected, kViewCanvasW, kViewCanvasH),
                  0)
            << c.name;
        EXPECT_NE(actual, ViewScenePaint(*view, [](UPainter&) {}, nullptr)) << c.name;
    }
    // No dots, no drawing.
    const std::vector<short> none = {0, 1, 0, 0, 0, 0, 5, 5};
    EXPECT_EQ(ViewScenePaint(
                  *view,
                  [&](UPainter& p) {
                      del.InitPainter(&p, view.get());
                      del.PaintBitMap(none.data(), 0, 0);
                  },
                  nullptr),
              ViewScenePaint(*view, [](UPainter&) {}, nullptr));
}

// Without frame pictures the on-top frame is two rounded rectangles in the
// layout colour of the state; a description wider than the frame is cut
// to the frame width - 10 and centred, above the frame bottom by the
// layout's lift; the number of view index 0 is 1.
TEST_F(NewListDelegateTest, OnTopDrawnFrameWithDescription)
{
    ViewTableModel model(1, 1);
    std::unique_ptr<UNewListView> view = MakeView(&model, 120, 90);
    for (int i = 0; i < 25; ++i)
        view->SetThumbnaiClipPasteImgName("", i);
    view->SetItemWidth(110);
    view->SetItemHeight(80);
    const char* text = "A description far wider than its frame";
    UVariant description;
    description.SetThumbDescription(text);
    model.SetData(model.Index(0, 0, UModelIndex()), description, ThumbDescriptionRole, false);
    UNewListViewUIDel del;
    UFontDescriptor* numberFont = m_Skin.GroupFont("ThumbNumber");
    UFontDescriptor* streamix = m_Skin.GroupFont("Streamix");
    ViewExpectScene("drawn frame and description", del, *view, [&](UPainter& p) {
        ViewDrawAreaBackground(p, *view);
        const int x1 = 3, y1 = 4, x2 = 110 - 3, y2 = 80 - 4;
        const URect inner(x1, y1, x2 - 1, y2 - 1), outer(x1 - 1, y1 - 1, x2, y2);
        const unsigned pen = 0x40C080u; // NonSel, Normal, NonFocus
        p.PaintCornerRectBorder(&inner, 10, 10, pen, kViewListBackground, UBorderProperty(), true, true);
        p.PaintCornerRectBorder(&outer, 10, 10, pen, kViewListBackground, UBorderProperty(), true, true);
        const int w = std::min(streamix->GetStringDim(text).width, x2 - x1 - 10);
        ASSERT_EQ(w, x2 - x1 - 10);
        int cutW = 0, g = 0;
        UPainter::TextCut(w, cutW, g, text, streamix, false);
        const int lift = 4;
        const int top = std::max(y2 - lift - g, y1 - 5), height = std::min(g, y2 - lift - y1 - 5);
        const UFontDescriptor* previous = p.GetFont();
        p.SetFont(streamix);
        p.SetPenColor(ViewInfoColour("NewListViewThumbDescriptionDefaultColor"));
        p.WriteText((x1 + x2 - w) / 2, top, w, height, text, 3, 0, 0);
        p.SetFont(previous);
        NewListDrawNumber(p, numberFont, 1, x2, y2, 0);
    });
}

// On-centre cells: the frame follows the indents, the number sits in the
// badge of the state, and the picture is centred in the cell.
TEST_F(NewListDelegateTest, OnCentreBadgesByState)
{
    UNewListViewUIDel del;
    UFontDescriptor* numberFont = m_Skin.GroupFont("ThumbNumber");
    for (int state = 0; state < 3; ++state)
    {
        ViewTableModel model(1, 1);
        std::unique_ptr<UNewListView> view = MakeView(&model, 120, 90, 0);
        for (int i = 0; i < 25; ++i)
            view->SetThumbnaiClipPasteImgName("", i);
        const UModelIndex index = model.Index(0, 0, UModelIndex());
        UVariant thumb;
        thumb.SetThumbFile("picture.png", false, false);
        thumb.SetThumbImage(new UImage(*ViewIcon("Skin_Thumb_Picture")), false);
        model.SetData(index, thumb, ThumbRole, false);
        if (state == 1)
            view->SetModelIndexSelected(index, true);
        if (state == 2)
            view->SetAttendIem(0);
        const char* badge = state == 1 ? "Skin_Thumb_Badge_Selected" : state == 2 ? "Skin_Thumb_Badge_Attend"
                                                                                   : "Skin_Thumb_Badge_Normal";
        const unsigned pen = state == 1 ? 0xC04040u : state == 2 ? 0x20C060u : 0x40C080u;
        ViewExpectScene(std::string("on-centre badge ") + badge, del, *view, [&](UPainter& p) {
            ViewDrawAreaBackground(p, *view);
            const UImage* picture = ViewIcon("Skin_Thumb_Picture");
            p.CopyPicture((kNewListItemW - picture->Width()) / 2, (kNewListItemH - picture->Height()) / 2, picture, 0);
            const int x1 = 3, y1 = 4, x2 = x1 + kNewListItemW - 6, y2 = y1 + kNewListItemH - 8;
            const URect inner(x1, y1, x2 - 1, y2 - 1), outer(x1 - 1, y1 - 1, x2, y2);
            p.PaintCornerRectBorder(&inner, 10, 10, pen, kViewListBackground, UBorderProperty(), true, true);
            p.PaintCornerRectBorder(&outer, 10, 10, pen, kViewListBackground, UBorderProperty(), true, true);
            const int nx = x2 - 4, ny = y2 + 2;
            const UImage* b = ViewIcon(badge);
            p.CopyPicture(nx - b->Width() - 2, ny - b->Height(), b, 0);
            const UFontDescriptor* previous = p.GetFont();
            p.SetFont(numberFont);
            const int w = numberFont->GetStringDim("1").width;
            p.SetPenColor(kViewNumberFont);
            p.WriteString(nx - w, ny - numberFont->MaxGlyphHeight(), w, "1");
            p.SetFont(previous);
        });
    }
}

// Painting an on-top thumbnail marks it as shown in the model, without a
// change notice.
TEST_F(NewListDelegateTest, OnTopThumbnailIsMarkedShown)
{
    ViewTableModel model(1, 1);
    std::unique_ptr<UNewListView> view = MakeView(&model, 70, 60);
    const UModelIndex index = model.Index(0, 0, UModelIndex());
    UVariant thumb;
    thumb.SetThumbFile("picture.png", false, false);
    thumb.SetThumbImage(new UImage(*ViewIcon("Skin_Thumb_Picture")), false);
    model.SetData(index, thumb, ThumbRole, false);
    UVariant before;
    index.Data(ThumbRole, before);
    ASSERT_NE(before.AsThumb(), nullptr);
    ASSERT_FALSE(before.AsThumb()->GetPictureFlag());
    UNewListViewUIDel del;
    ViewScenePaint(*view, [&](UPainter& p) { del.Paint(&p, view.get()); }, nullptr);
    UVariant after;
    index.Data(ThumbRole, after);
    ASSERT_NE(after.AsThumb(), nullptr);
    EXPECT_TRUE(after.AsThumb()->GetPictureFlag());
    EXPECT_EQ(model.Changes(), 0);
}

// The delegate creates new list views, type 57.
TEST_F(NewListDelegateTest, CreatesNewListViews)
{
    UNewListViewUIDel del;
    std::unique_ptr<UGraphObject> made(del.Create(nullptr, 3, 1, 2, 80, 60, nullptr));
    UNewListView* view = dynamic_cast<UNewListView*>(made.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetType(), 57);
    EXPECT_EQ(view->GetWidth(), 80);
}

// List mode: one text cell per row across the view, uncut; highlighted
// pieces take the list's highlight colour.
TEST_F(NewListDelegateTest, ListModeCellsWithHighlights)
{
    ViewTableModel model(3, 1);
    model.SetText(0, 0, "AbcAbc");
    model.SetText(0, 0, "BC", HighlightTextRole);
    model.SetText(1, 0, "xyz");
    model.SetText(1, 0, "X", HighlightTextRole);
    model.SetText(2, 0, "plain text");
    model.SetText(2, 0, "none", HighlightTextRole);
    std::unique_ptr<UNewListView> view = MakeView(&model, 200, 60);
    view->SetViewMode(UNewListView::ListMode);
    view->SetItemHeight(20);
    view->SetColumnContentMargin(3);
    UNewListViewUIDel del;
    const std::vector<std::vector<std::string>> rows = {
        {"A", "bc", "A", "bc", ""}, {"", "x", "yz"}, {"plain text"}};
    ViewExpectScene("list mode highlights", del, *view, [&](UPainter& p) {
        UFontDescriptor* font = const_cast<UFontDescriptor*>(p.GetFont());
        for (size_t r = 0; r < rows.size(); ++r)
        {
            int x = 3;
            const int y = static_cast<int>(r) * 20 + (20 - font->MaxGlyphHeight()) / 2;
            for (size_t k = 0; k < rows[r].size(); ++k)
            {
                const std::string& piece = rows[r][k];
                p.SetPenColor(k % 2 == 0 ? kViewListFont : kViewHighlightFont);
                p.WriteString(x, y, piece.c_str(), static_cast<int>(piece.size()));
                x += piece.empty() ? 0 : font->GetStringDim(piece.c_str()).width;
            }
        }
    });
}

// Every mark of an on-top cell in its place and order: the picture with
// the delete mark on it, the frame picture, the check box of check-box
// selection, a free-placed text and icon, the stress-echo and busy marks
// and the number.
TEST_F(NewListDelegateTest, OnTopMarksInOrder)
{
    ViewTableModel model(1, 1);
    std::unique_ptr<UNewListView> view = MakeView(&model, 120, 90);
    view->SetItemWidth(110);
    view->SetItemHeight(80);
    view->SetSelectionMode(UAbstractItemView::CheckBoxSelection);
    const UModelIndex index = model.Index(0, 0, UModelIndex());
    view->SetModelIndexSelected(index, true);
    ViewMarkThumbCell(model, index);
    UNewListViewUIDel del;
    UFontDescriptor* numberFont = m_Skin.GroupFont("ThumbNumber");
    UFontDescriptor* small = m_Skin.GroupFont("Small");
    ViewExpectScene("on-top marks", del, *view, [&](UPainter& p) {
        const UImage* picture = ViewIcon("Skin_Thumb_Picture");
        const int px = (110 - picture->Width()) / 2, py = (80 - picture->Height()) / 2;
        p.CopyPicture(px, py, picture, 0);
        p.CopyPicture(px, py, ViewIcon("ThumbDelete"), 0);
        // Selected, neither focus nor attended, with an icon name: 11.
        const UImage* frame = ViewIcon("Skin_Thumb_Clip_11");
        const int x1 = (110 - frame->Width()) / 2, y1 = (80 - frame->Height()) / 2;
        const int x2 = x1 + frame->Width(), y2 = y1 + frame->Height();
        p.CopyPicture(x1, y1, frame, 0x010203u);
        const UImage* box = ViewIcon("Dialog_CheckBox_Selected_Float");
        p.CopyPicture(x1, y2 - box->Height(), box, 0);
        const UFontDescriptor* previous = p.GetFont();
        p.SetFont(small);
        p.WriteText(x1 + 2, y1 + 2, x2 - (x1 + 2) - 5, y2 - (y1 + 2) - 5, "Hi", 3, 0, 0);
        p.SetFont(previous);
        p.CopyPicture(x1 + 30, y1 + 3, ViewIcon("Skin_Cell_Icon"), 0);
        const UImage* echo = ViewIcon("Skin_Thumb_StressEcho");
        p.CopyPicture(x1 + (x2 - x1 - echo->Width()) / 2, y2 - echo->Height() - 5, echo, 0);
        const UImage* busy = ViewIcon("Skin_Thumb_Busy");
        p.CopyPicture(x2 - busy->Width() - 5, (y1 + y2 - busy->Height()) / 2, busy, 0);
        NewListDrawNumber(p, numberFont, 1, x2, y2, 10 * frame->Width() / 100);
    });
}

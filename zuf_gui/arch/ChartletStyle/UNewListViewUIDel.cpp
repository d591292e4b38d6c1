/*
 * Paints a model-backed list either as rows or as thumbnail cells. PaintEvent walks the cells from
 * the first visible row and hands those in the paint region to PaintNewListCell, which offers each
 * to the index's delegate before using a layout of its own. Both thumbnail layouts pass
 * StartThumbCell first and then draw in numbered steps, where later steps lie over earlier ones.
 * They share the helpers for frame, description, marks and number, which rely on m_pPainter being
 * set. A helper that installs its own font puts the painter's previous font back before it
 * returns.
 */
#include "UNewListViewUIDel.h"

#include "RudevUrudev.h"
#include "UAbstractDelegate.h"
#include "UAbstractModel.h"
#include "UBitPatternTransformerFacade.h"
#include "UColorGroup.h"
#include "UColorInfoFile.h"
#include "UCustomAutoDefineDataSet.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UModelIndex.h"
#include "UNewListView.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UThumbImage.h"
#include "UUIFontGroup.h"
#include "UVariant.h"
#include "UViewItemStyleOption.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

namespace
{
// Thumbnail clip pictures: frames 0..23 by state, 24 for empty cells.
constexpr int kEmptyCellClip = 24;
// Frame pictures at least this wide lift the thumbnail to the frame.
constexpr int kWideFrameWidth = 1600;
// The background the body-mark bitmap is taken on.
constexpr unsigned kBodyMarkBackground = 0x010101u;
// Multi-colour dot-sequence images: four values per dot.
constexpr short kMultiColourKind = 2;

// Null and empty names give null without asking the icon library, so the result of NewListClipName
// can be passed straight in. Callers test the image before they use it.
const UImage* NewListIcon(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    return UIconLib::Instance()->LoadIcon(UString(name), true);
}

// Takes two steps, from the key to an image name and from that name to the icon. A missing info
// file or an empty name ends in null.
const UImage* NewListInfoImage(const char* key)
{
    UImageInfoFileParser* info = UZufGuiConfigManager::GetImageInfoFile();
    if (info == nullptr)
        return nullptr;
    const UString name = info->GetImageName(key);
    return NewListIcon(name.CStr());
}

unsigned NewListInfoColour(const char* key)
{
    return static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue(key));
}

// An invalid value counts as false, so a model may leave the role unanswered.
bool NewListIsTrue(const UModelIndex& index, int role)
{
    UVariant value;
    index.Data(role, value);
    return value.IsValid() && value.AsBool();
}

// The icon-file name of a cell (role 3); empty when it has none.
std::string NewListIconName(const UModelIndex& index)
{
    // The text is returned as a std::string copy because the variant it is read from ends with
    // this function.
    UVariant value;
    index.Data(IconFileRole, value);
    if (!value.IsValid() || value.AsString() == nullptr)
        return std::string();
    return value.AsString();
}

// A font of the system font manager by name; false when there is none.
bool NewListInstallFont(const char* name, UFontDescriptor* font)
{
    UFontManager* fonts = RudevUrudev::GetSystemFontMgr();
    if (fonts == nullptr)
        return false;
    fonts->InstallFont(name, font, false);
    return true;
}

// The frame picture index of an on-top cell by its state.
int NewListOnTopClipIndex(bool selected, bool focus, bool attended, bool hasIcon)
{
    int row = 0;
    if (focus && attended)
        row = 0;
    else if (focus)
        row = 1;
    else if (attended)
        row = 2;
    else
        row = 3;
    // Cells with an icon use 8 to 15, those without use 16 to 23, and in each group the selected
    // four come first. Selected, focused, not attended and without an icon gives 16 + 0 + 1 = 17.
    return (hasIcon ? 8 : 16) + (selected ? 0 : 4) + row;
}

// Ignores the focus, and lets selected win over attended. The results are 0 to 2 with an icon and
// 4 to 6 without; an attended cell without an icon gives 4 + 2 = 6.
int NewListFallbackClipIndex(bool selected, bool attended, bool hasIcon)
{
    const int base = hasIcon ? 0 : 4;
    if (selected)
        return base + 1;
    if (attended)
        return base + 2;
    return base;
}

// Turns an empty name into null, so that callers need only one test to see that a state has no
// picture and to try the fallback index.
const char* NewListClipName(UNewListView* view, int index)
{
    const char* name = view->GetThumbnaiClipPasteImgName(index);
    return name != nullptr && name[0] != '\0' ? name : nullptr;
}

// What both thumbnail cell layouts read of a cell: its size and corner,
// its state flags and its icon name.
struct NewListCell
{
    // The size is the view's item size; the option's rectangle supplies just the corner. Both are
    // in the view's own coordinates, as the painter calls need them.
    NewListCell(UNewListView* view, const UModelIndex& index, const UViewItemStyleOption& option)
        : m_nItemW(view->ItemWidth()), m_nItemH(view->ItemHeight()), m_nLeft(option.m_Rect.Left()),
          m_nTop(option.m_Rect.Top()), m_bSelected((option.m_nState & UViewItemStyleOption::State_Selected) != 0),
          m_bAttended((option.m_nState & UViewItemStyleOption::State_Attended) != 0),
          m_bFocus((option.m_nState & UViewItemStyleOption::State_CurrentFocused) != 0),
          m_IconName(NewListIconName(index))
    {
    }
    int m_nItemW, m_nItemH, m_nLeft, m_nTop;
    bool m_bSelected, m_bAttended, m_bFocus;
    std::string m_IconName;
};
} // namespace

UNewListViewUIDel::UNewListViewUIDel() = default;

UNewListViewUIDel::UNewListViewUIDel(const UNewListViewUIDel& other) = default;

UNewListViewUIDel& UNewListViewUIDel::operator=(const UNewListViewUIDel& other) = default;

UNewListViewUIDel::~UNewListViewUIDel() = default;

UGraphObject* UNewListViewUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                        UCtrlAbstractFactory* factory)
{
    UNewListView* view = new (std::nothrow) UNewListView(parent, id, x, y, width, height, factory);
    // The allocation gives null on failure instead of throwing; where execution goes on past the
    // assert, the caller receives that null.
    ZUF_ASSERT(view);
    return view;
}

void UNewListViewUIDel::PaintEvent(UGraphObject* target)
{
    UNewListView* view = dynamic_cast<UNewListView*>(target);
    if (view == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(view);

    short rowOffset = 0;
    int row = view->GetFirstVisibleRowIndex(rowOffset);
    UAbstractModel* model = view->GetModel();
    // With a model but no visible row the walk still starts at row 0, so that cells with an
    // invalid index can show the empty-cell picture. Without a model a negative row stays, and
    // just the background and border are painted.
    if (row < 0 && model != nullptr)
    {
        row = 0;
        rowOffset = 0;
    }
    const int viewMode = view->GetViewMode();
    const bool listMode = viewMode == 0;
    const int itemW = view->ItemWidth(), itemH = view->ItemHeight();
    // A cell without room would never move the walk on.
    const bool sized = itemH > 0 && (listMode || itemW > 0);
    if (row >= 0 && sized)
    {
        const bool vertical = view->GetLayoutType() == 1;
        // Only the thumbnail mode wraps; without wrapping, and in modes
        // other than list and thumbnails, the walk goes along one line and
        // ends once the next cell starts beyond the view.
        const bool wrapping = view->IsWrapping() && viewMode == 1;
        const int viewW = view->GetWidth(), viewH = view->GetHeight();
        // The first cell may start before the view's edge. In the vertical layout with a row
        // offset of 30 and an item height of 100, it runs from -30 to 70. The row offset applies
        // along the direction in which lines follow each other, the view's own offset across it.
        int left = vertical ? -view->GetOffsetX() : -rowOffset;
        int top = vertical ? -rowOffset : -view->GetOffsetY();
        int right = listMode ? viewW : left + itemW;
        int bottom = top + itemH;

        UColorGroup* group = GetWidgetColorGroup(view);
        // Without a colour group both colours are 0 and the walk goes on.
        const unsigned background = group != nullptr ? group->GetSysColor(UString("LISTVIEW_BACKGROUND")) : 0;
        const unsigned text = group != nullptr ? group->GetSysColor(UString("LISTVIEW_NORMAL_FONT")) : 0;
        const UModelIndex root = view->GetRootIndex();
        const int rowCount = model != nullptr ? model->RowCount(root) : 0;
        const int screenX = view->GetPosi()->GetX(), screenY = view->GetPosi()->GetY();
        // A view that names no column shows the model's first.
        const int column = std::max(view->GetModelColumn(), 0);

        for (;; ++row)
        {
            // A hidden row is passed without moving the rectangle, so the next shown row takes its
            // place. The test against rowCount also makes the loop end: rows past the model are
            // never skipped, so each of them moves the rectangle on until a break is reached.
            if (row < rowCount && view->IsRowHidden(row, root))
                continue;
            // Rows past the model's end are walked as well; if their index is invalid, the
            // thumbnail layouts fill them with the empty-cell picture.
            const UModelIndex index = model != nullptr ? model->Index(row, column, root) : UModelIndex();
            UViewItemStyleOption option = view->ItemStyleOption(row);
            URect cell(left, top, right, bottom);
            // The paint region is tested in screen coordinates, hence the shifted copy; the option
            // keeps the rectangle relative to the view.
            URect onScreen = cell;
            onScreen.Offset(screenX, screenY);
            const URegion* clip = m_pPainter->GetPaintRegion();
            // Without a paint region no cell is painted, though the walk still runs to its end.
            if (clip != nullptr && clip->RectInRegion(onScreen))
            {
                option.m_Rect = cell;
                option.m_bTextCut = false;
                option.m_nBkColor = background;
                option.m_nTextColor = text;
                // Highlighted pieces of list-mode texts take the list's
                // highlight colour.
                if (group != nullptr)
                    option.m_nHighlightColor = group->GetSysColor(UString("LISTVIEW_HIGHLIGHT_TEXT_FONT"));
                PaintNewListCell(view, index, option);
            }

            const int oldRight = right, oldBottom = bottom;
            if (listMode)
            {
                top = oldBottom;
                bottom += itemH;
                // Stops one cell later than the view needs. With a view height of 100 and rows of
                // 30 from 0, the row at 120 is still visited, and its bottom of 150 then passes
                // the limit of 130.
                if (oldBottom >= viewH + itemH)
                    break;
            }
            else if (vertical)
            {
                left = oldRight;
                right += itemW;
                // Tests the cell that comes next: in a view 250 wide with items of 100, cells
                // start at 0 and 100, and the third would end at 300, so it opens the next line.
                // Since the test follows a cell already handled, an item wider than the view still
                // gets a line to itself.
                if (right > viewW && wrapping)
                {
                    left = -view->GetOffsetX();
                    right = left + itemW;
                    top = oldBottom;
                    bottom += itemH;
                }
                if (top >= viewH + itemH || (!wrapping && left >= viewW))
                    break;
            }
            else
            {
                top = oldBottom;
                bottom += itemH;
                // The mirror of the vertical case: cells fill a column downwards, and the one that
                // would cross the bottom edge starts the next column at the right.
                if (bottom > viewH && wrapping)
                {
                    top = -view->GetOffsetY();
                    bottom = top + itemH;
                    left = oldRight;
                    right += itemW;
                }
                if (left >= viewW || (!wrapping && top >= viewH))
                    break;
            }
        }
    }
    // Comes after the cells so that they cannot cover the border, and runs even when no cell was
    // walked.
    PaintBorder(view, true, true, true, true);
}

void UNewListViewUIDel::PaintNewListCell(UNewListView* view, const UModelIndex& index,
                                         const UViewItemStyleOption& option)
{
    ZUF_ASSERT(view);
    if (view == nullptr)
        return;
    UAbstractDelegate* del = view->DelegateForIndex(index);
    // A delegate that returns false leaves the cell to the layouts below; one that returns true
    // has taken it over completely.
    if (del != nullptr && del->Paint(m_pPainter, index, option))
        return;
    if (view->GetViewMode() == 0)
        PaintViewCell(index, option, view->GetColumnContentMargin());
    else
        PaintThumbListCell(view, index, option);
}

void UNewListViewUIDel::PaintThumbListCell(UNewListView* view, const UModelIndex& index,
                                           const UViewItemStyleOption& option)
{
    if (view == nullptr)
        return;
    if (view->GetShowMode() != 0)
        PaintThumbListCellOnTop(view, index, option);
    else
        PaintThumbListCellOnCenter(view, index, option);
}

// True tells the caller to go on with the cell. False means there is nothing left to do: either
// the view or painter is missing, or the index was invalid and the empty-cell picture has been
// handled here.
bool UNewListViewUIDel::StartThumbCell(UNewListView* view, const UModelIndex& index,
                                       const UViewItemStyleOption& option)
{
    if (view == nullptr || m_pPainter == nullptr)
        return false;
    if (index.IsValid())
        return true;
    PaintEmptyThumbCell(view, option);
    return false;
}

void UNewListViewUIDel::PaintEmptyThumbCell(UNewListView* view, const UViewItemStyleOption& option)
{
    const UImage* empty = NewListIcon(NewListClipName(view, kEmptyCellClip));
    if (empty == nullptr)
        return;
    // Centres the picture: 160 in an item of 200 starts 20 in. A picture larger than the cell gets
    // a negative offset and overhangs both sides alike.
    m_pPainter->CopyPicture(option.m_Rect.Left() + (view->ItemWidth() - empty->Width()) / 2,
                            option.m_Rect.Top() + (view->ItemHeight() - empty->Height()) / 2, empty, 0);
}

// The data starts with eight shorts: the dot count at 0, the kind at 1, the shared colour at 2 and
// 3, width and height at 6 and 7. The dots follow from 8, each as x and y, plus two colour halves
// in the multi-colour kind.
void UNewListViewUIDel::PaintBitMap(const short* dots, int x0, int y0)
{
    if (dots == nullptr || m_pPainter == nullptr || dots[0] <= 0)
        return;
    const int count = dots[0];
    const int width = dots[6], height = dots[7];
    const bool multiColour = dots[1] == kMultiColourKind;
    // The casts through uint16_t stop sign extension: a low half of 0x8000 is negative as a short
    // and would otherwise widen to 0xFFFF8000, overwriting the high half in the OR.
    if (!multiColour)
        m_pPainter->SetPenColor((static_cast<unsigned>(static_cast<uint16_t>(dots[2])) << 16) |
                                static_cast<uint16_t>(dots[3]));
    const int stride = multiColour ? 4 : 2;
    for (int i = 0; i < count; ++i)
    {
        // Multi-colour dot 2, for example, starts at 8 + 2 * 4 = 16.
        const short* dot = dots + 8 + i * stride;
        const int dx = dot[0], dy = dot[1];
        // Row 0 and column 0 are left out too, so x runs from 1 to width - 1 and y from 1 to
        // height - 1.
        if (dx <= 0 || dx >= width || dy <= 0 || dy >= height)
            continue;
        // In a dot the high half is the later value, whereas the shared colour in the header has
        // its high half first.
        if (multiColour)
            m_pPainter->SetPenColor((static_cast<unsigned>(static_cast<uint16_t>(dot[3])) << 16) |
                                    static_cast<uint16_t>(dot[2]));
        m_pPainter->WritePoint(x0 + dx, y0 + dy);
    }
}

void UNewListViewUIDel::PaintThumbFrame(UNewListView* view, int x1, int y1, int x2, int y2, bool selected,
                                        bool attended)
{
    UColorGroup* group = GetWidgetColorGroup(view);
    ZUF_ASSERT_MSG(group, "color_group");
    if (group == nullptr)
        return;
    // The focus part comes from the view, the other two from the cell. A selected, unattended cell
    // in a focused view reads "Thumbnails_Sel_Normal_Focus_Frame".
    const std::string key = std::string("Thumbnails_") + (selected ? "Sel" : "NonSel") + "_" +
                            (attended ? "Attend" : "Normal") + "_" +
                            (view->GetFocusState() != 0 ? "Focus" : "NonFocus") + "_Frame";
    const unsigned pen = static_cast<unsigned>(UDelegateOnceValues::Instance()->LayoutInt(key.c_str()));
    const unsigned background = group->GetSysColor(UString("LISTVIEW_BACKGROUND"));
    const UBorderProperty all;
    // Two borders, one pixel apart, make up the frame. For 10, 10, 110, 90 the inner one is 10,
    // 10, 109, 89 and the outer one 9, 9, 110, 90, so the outer line lies just outside the left
    // and top of the given rectangle.
    const URect inner(x1, y1, x2 - 1, y2 - 1);
    const URect outer(x1 - 1, y1 - 1, x2, y2);
    m_pPainter->PaintCornerRectBorder(&inner, 10, 10, pen, background, all, true, true);
    m_pPainter->PaintCornerRectBorder(&outer, 10, 10, pen, background, all, true, true);
}

void UNewListViewUIDel::PaintThumbDescription(const char* text, int x1, int x2, int y2, int lift, int minTop,
                                              int maxHeight, unsigned colour)
{
    if (text == nullptr || text[0] == '\0')
        return;
    UFontDescriptor font;
    if (!NewListInstallFont("Streamix", &font))
        return;
    // The painter is given the address of a local font, so the previous font has to be back in
    // place before this method returns.
    const UFontDescriptor* previous = m_pPainter->GetFont();
    m_pPainter->SetFont(&font);
    // Leaves 5 free on each side of a text that is too long: between 20 and 220 a text of 300 is
    // held to 190 and starts at 25. A frame of 10 or less gets no text.
    const int w = std::min(font.GetStringDim(text).width, x2 - x1 - 10);
    if (w > 0)
    {
        const int x = (x1 + x2 - w) / 2;
        int cutW = 0, g = 0;
        UPainter::TextCut(w, cutW, g, text, &font, false);
        // The text grows upwards from its bottom line: y2 200, lift 6 and a text height of 40 give
        // a top of 154. If that lies above minTop, the text starts at minTop instead, and
        // maxHeight limits how far down it goes.
        const int top = std::max(y2 - lift - g, minTop);
        const int height = std::min(g, maxHeight);
        m_pPainter->SetPenColor(colour);
        m_pPainter->WriteText(x, top, w, height, text, 3, 0, 0);
    }
    m_pPainter->SetFont(previous);
}

void UNewListViewUIDel::PaintCustomItems(const UModelIndex& index, int x1, int y1, int x2, int y2)
{
    UVariant value;
    index.Data(CustomAutoDefineRole, value);
    const UCustomAutoDefineDataSet* set = value.IsValid() ? value.AsCustomAutoDefineDataSet() : nullptr;
    if (set == nullptr)
        return;
    // Kept once for the whole loop, since each text item installs a font of its own and restores
    // this one afterwards.
    const UFontDescriptor* previous = m_pPainter->GetFont();
    for (int i = 0; i < set->Count(); ++i)
    {
        const UCustomAutoDefineDataItem& item = set->Item(i);
        // Item positions count from the frame's top left corner, so the items move with the cell.
        const int x = x1 + item.GetX(), y = y1 + item.GetY();
        const UVariant& itemValue = item.GetValue();
        // The type of the item's value is compared with the role constants: TextRole marks a text,
        // IconFileRole an icon name.
        if (itemValue.GetType() == TextRole)
        {
            UFontAttribute asc = UUIFontGroup::Instance()->GetGroupAscFont(item.GetFontName());
            UFontAttribute ext = UUIFontGroup::Instance()->GetGroupExtFont(item.GetFontName());
            // A size set on the item replaces the size in both fonts of the group; otherwise each
            // keeps its own.
            if (item.IsFontSizeSet())
            {
                asc.size = item.GetFontSize();
                ext.size = item.GetFontSize();
            }
            UFontDescriptor font;
            UFontManager* fonts = RudevUrudev::GetSystemFontMgr();
            // Skips this text only; icons later in the set need no font manager and are still
            // drawn.
            if (fonts == nullptr)
                continue;
            fonts->InstallFont(asc, ext, &font, false);
            m_pPainter->SetFont(&font);
            const char* text = itemValue.AsString();
            if (text != nullptr)
                m_pPainter->WriteText(x, y, x2 - x - 5, y2 - y - 5, text, 3, 0, 0);
            // The font belongs to this pass of the loop, so the painter must let go of it before
            // the block ends.
            m_pPainter->SetFont(previous);
        }
        else if (itemValue.GetType() == IconFileRole)
        {
            if (const UImage* icon = NewListIcon(itemValue.AsString()))
                m_pPainter->CopyPicture(x, y, icon, 0);
        }
        else
        {
            ZUF_ASSERT_MSG(false, "false");
        }
    }
}

// Draws what lies below the frame and returns the frame picture undrawn, so that the caller can
// put it on top. The four references are outputs, set in both branches of step 2 before they are
// read; a null result means that they come from the view's indents.
const UImage* UNewListViewUIDel::PaintOnTopUnderFrame(UNewListView* view, const UModelIndex& index,
                                                     const UViewItemStyleOption& option, int& x1, int& y1, int& x2,
                                                     int& y2)
{
    const NewListCell cell(view, index, option);
    const int itemW = cell.m_nItemW, itemH = cell.m_nItemH, left = cell.m_nLeft, top = cell.m_nTop;
    const bool selected = cell.m_bSelected, attended = cell.m_bAttended, focus = cell.m_bFocus;
    const bool hasIcon = !cell.m_IconName.empty();

    // 1. The frame picture by the cell's state.
    const char* clipName = NewListClipName(view, NewListOnTopClipIndex(selected, focus, attended, hasIcon));
    // The index by full state is tried first. If the view names no picture for it, the coarser
    // index without focus is tried, and if that is missing too, the frame stays null.
    if (clipName == nullptr)
        clipName = NewListClipName(view, NewListFallbackClipIndex(selected, attended, hasIcon));
    const UImage* frame = NewListIcon(clipName);

    // 2. The frame rectangle.
    if (frame != nullptr)
    {
        // The rectangle is that of the picture centred in the cell: a frame 180 wide in an item
        // 200 wide at left 400 runs from 410 to 590.
        x1 = left + (itemW - frame->Width()) / 2;
        y1 = top + (itemH - frame->Height()) / 2;
        x2 = x1 + frame->Width();
        y2 = y1 + frame->Height();
    }
    else
    {
        const int xi = view->GetThumbBorderXIndent(), yi = view->GetThumbBorderYIndent();
        x1 = left + xi;
        y1 = top + yi;
        x2 = left + itemW - xi;
        y2 = top + itemH - yi;
    }

    // 3. The picture, marked as shown in the model; the delete mark on it.
    UVariant thumbValue;
    index.Data(ThumbRole, thumbValue);
    UThumbImage* thumb = thumbValue.IsValid() ? thumbValue.AsThumb() : nullptr;
    if (thumb != nullptr && thumb->GetImage() != nullptr)
    {
        const UImage* picture = thumb->GetImage();
        const int x = left + (itemW - picture->Width()) / 2;
        int y = top + (itemH - picture->Height()) / 2;
        if (frame != nullptr && frame->Width() > kWideFrameWidth)
            y = top + (itemH - frame->Height()) / 2 + 6;
        m_pPainter->CopyPicture(x, y, picture, 0);
        // The flag is set before SetData, so the value handed back to the model is already marked.
        // Painting in this layout therefore writes to the model, which the centred layout does not
        // do.
        thumb->SetPictureFlag(true);
        if (UAbstractModel* model = view->GetModel())
            model->SetData(index, thumbValue, ThumbRole, false);
        if (NewListIsTrue(index, CheckedRole))
            if (const UImage* mark = NewListIcon("ThumbDelete"))
                m_pPainter->CopyPicture(x, y, mark, 0);
    }

    // 4. The body mark.
    UVariant markValue;
    // The mark's origin lies 100 left of and above the frame's bottom right corner. Null bitmap
    // data is ignored by PaintBitMap.
    index.Data(ThumbBodyMarkFlagRole, markValue);
    if (UBitPatternTransformerFacade* mark = markValue.IsValid() ? markValue.AsBodyMakeFlag() : nullptr)
        PaintBitMap(mark->GetBitMapData(kBodyMarkBackground), x2 - 100, y2 - 100);

    return frame;
}

void UNewListViewUIDel::PaintThumbListCellOnTop(UNewListView* view, const UModelIndex& index,
                                                const UViewItemStyleOption& option)
{
    if (!StartThumbCell(view, index, option))
        return;
    const NewListCell cell(view, index, option);
    const bool selected = cell.m_bSelected, attended = cell.m_bAttended;
    const std::string& iconName = cell.m_IconName;

    // 1 to 4: the frame picture, the frame rectangle, the picture and the
    // body mark.
    int x1, y1, x2, y2;
    // The coordinates are declared without values and filled by this call, so it has to precede
    // the later steps. It also has to come before the frame is drawn, or the picture would cover
    // the frame.
    const UImage* frame = PaintOnTopUnderFrame(view, index, option, x1, y1, x2, y2);

    // 5. The frame.
    if (frame != nullptr)
    {
        // The mask colour depends on whether the frame picture has an alpha channel, so each
        // format has its own layout key.
        const char* key = frame->GetRGBFormat() == IMG_RGB_ALPHA ? "ThumbnailBGMaskColor_32" : "ThumbnailBGMaskColor_24";
        m_pPainter->CopyPicture(x1, y1, frame, static_cast<unsigned>(UDelegateOnceValues::Instance()->LayoutInt(key)));
    }
    else
    {
        PaintThumbFrame(view, x1, y1, x2, y2, selected, attended);
    }

    // 6. The selection check box.
    if (view->GetSelectionMode() == UAbstractItemView::CheckBoxSelection)
        if (const UImage* box =
                NewListIcon(selected ? "Dialog_CheckBox_Selected_Float" : "Dialog_CheckBox_Unselected_Float"))
            m_pPainter->CopyPicture(x1, y2 - box->Height(), box, 0);

    // 7. The description.
    UVariant description;
    index.Data(ThumbDescriptionRole, description);
    // The lift is used both to place the description and to limit its height. With y1 100, y2 300
    // and lift 20, the text starts no higher than 95 and is at most 175 high.
    const int lift = UDelegateOnceValues::Instance()->LayoutInt("Thumb_STREAMIX_Y_OFFSET");
    if (description.IsValid())
        PaintThumbDescription(description.AsString(), x1, x2, y2, lift, y1 - 5, y2 - lift - y1 - 5,
                              NewListInfoColour("NewListViewThumbDescriptionDefaultColor"));

    // 8. The free-placed texts and icons.
    PaintCustomItems(index, x1, y1, x2, y2);

    // 9. Marks and the running number.
    if (iconName == "se")
        if (const UImage* echo = NewListInfoImage("StressEchoIcon_Key"))
            m_pPainter->CopyPicture(x1 + (x2 - x1 - echo->Width()) / 2, y2 - echo->Height() - 5, echo, 0);
    PaintBusyMark(index, x1, y1, x2, y2);
    // The layout value is a percentage of the frame's width that moves the number in from the
    // right: 3 with a frame 200 wide gives 6. Multiplying before dividing keeps the integer result
    // from dropping to 0.
    const int shift =
        frame != nullptr ? UDelegateOnceValues::Instance()->LayoutInt("Thumb_Image_Circ_Angle_Handle") * frame->Width() / 100
                         : 0;
    PaintThumbNumber(view, index, x2 - 4 - shift, y2 - 4);
}

void UNewListViewUIDel::PaintThumbListCellOnCenter(UNewListView* view, const UModelIndex& index,
                                                   const UViewItemStyleOption& option)
{
    if (!StartThumbCell(view, index, option))
        return;
    const NewListCell cell(view, index, option);
    const int itemW = cell.m_nItemW, itemH = cell.m_nItemH, left = cell.m_nLeft, top = cell.m_nTop;
    const bool selected = cell.m_bSelected, attended = cell.m_bAttended;
    const std::string& iconName = cell.m_IconName;

    // 1. The picture, centred.
    UVariant thumbValue;
    index.Data(ThumbRole, thumbValue);
    // Read-only here: this layout neither marks the picture as shown nor writes it back.
    const UThumbImage* thumb = thumbValue.IsValid() ? thumbValue.AsThumb() : nullptr;
    if (thumb != nullptr && thumb->GetImage() != nullptr)
    {
        const UImage* picture = thumb->GetImage();
        m_pPainter->CopyPicture(left + (itemW - picture->Width()) / 2, top + (itemH - picture->Height()) / 2, picture,
                                0);
    }

    // 2. The frame rectangle from the indents.
    const int xi = view->GetThumbBorderXIndent(), yi = view->GetThumbBorderYIndent();
    const int x1 = left + xi, y1 = top + yi;
    // Both indents come off the far side because x1 and y1 already include one: an item of 200
    // with an indent of 8 runs from 8 to 192.
    const int x2 = x1 + itemW - 2 * xi, y2 = y1 + itemH - 2 * yi;

    // 3. The body mark.
    UVariant markValue;
    index.Data(ThumbBodyMarkFlagRole, markValue);
    if (UBitPatternTransformerFacade* mark = markValue.IsValid() ? markValue.AsBodyMakeFlag() : nullptr)
        PaintBitMap(mark->GetBitMapData(kBodyMarkBackground), x2 - 100, y2 - 100);

    // 4. The frame picture and the description colour by the state.
    const UImage* frame = NewListIcon(NewListClipName(view, NewListFallbackClipIndex(selected, attended, !iconName.empty())));
    const char* descriptionKey = selected ? "NewListViewThumbDescriptionSelectedColor"
                                 : attended ? "NewListViewThumbDescriptionAttendColor"
                                            : "NewListViewThumbDescriptionDefaultColor";

    // 5. The frame; its right and bottom edges place the number.
    int frameRight = x2, frameBottom = y2;
    if (frame != nullptr)
    {
        const int fx = left + (itemW - frame->Width()) / 2, fy = top + (itemH - frame->Height()) / 2;
        // The colour that the body-mark bitmap is taken on also serves as the frame picture's mask
        // colour.
        m_pPainter->CopyPicture(fx, fy, frame, kBodyMarkBackground);
        // These edges move the number and the echo icon. The description and the busy mark stay on
        // the rectangle from the indents, whatever the size of the picture.
        frameRight = fx + frame->Width();
        frameBottom = fy + frame->Height();
    }
    else
    {
        PaintThumbFrame(view, x1, y1, x2, y2, selected, attended);
    }

    // 6. The description, above the frame bottom.
    UVariant description;
    index.Data(ThumbDescriptionRole, description);
    // The smallest int as minTop switches the upper limit off, so a tall text is limited by its
    // height alone: an item of 200 with an indent of 10 allows 168.
    if (description.IsValid())
        PaintThumbDescription(description.AsString(), x1, x2, y2, 6, std::numeric_limits<int>::min(), itemH - 2 * yi - 12,
                              NewListInfoColour(descriptionKey));

    // 7. Badge, marks and the running number.
    const int nx = frameRight - 4, ny = frameBottom + 2;
    // The badge stands in for a frame picture and is left out when there is one. It is drawn
    // before the number, which shares its bottom edge and would otherwise be covered.
    if (frame == nullptr)
    {
        const char* badgeKey = selected ? "ThumbIndexSelected_Key" : attended ? "ThumbIndexAttend_Key" : "ThumbIndexNormal_Key";
        if (const UImage* badge = NewListInfoImage(badgeKey))
            m_pPainter->CopyPicture(nx - badge->Width() - 2, ny - badge->Height(), badge, 0);
    }
    if (iconName == "se")
        if (const UImage* echo = NewListInfoImage("StressEchoIcon_Key"))
            m_pPainter->CopyPicture(nx - echo->Width() - 2, ny - echo->Height() - 20, echo, 0);
    PaintBusyMark(index, x1, y1, x2, y2);
    PaintThumbNumber(view, index, nx, ny);
}

void UNewListViewUIDel::PaintBusyMark(const UModelIndex& index, int x1, int y1, int x2, int y2)
{
    if (!NewListIsTrue(index, PreparingRole))
        return;
    // Sits 5 in from the right edge and halfway down: between y1 100 and y2 300, a picture 40 high
    // starts at 180.
    if (const UImage* busy = NewListInfoImage("TouchPanel_Image_Busyness_Key"))
        m_pPainter->CopyPicture(x2 - busy->Width() - 5, (y1 + y2 - busy->Height()) / 2, busy, 0);
}

void UNewListViewUIDel::PaintThumbNumber(UNewListView* view, const UModelIndex& index, int right, int bottom)
{
    UFontDescriptor font;
    // Without a font manager the cell simply shows no number.
    if (!NewListInstallFont("ThumbNumber", &font))
        return;
    const UFontDescriptor* previous = m_pPainter->GetFont();
    // View positions count from 0, the shown numbers from 1.
    const std::string number = std::to_string(view->ViewIndex(index) + 1);
    m_pPainter->SetFont(&font);
    const int w = font.GetStringDim(number.c_str()).width;
    UColorGroup* group = GetWidgetColorGroup(view);
    m_pPainter->SetPenColor(group != nullptr ? group->GetSysColor(UString("THUMBNAILAS_NONCINE_FONT")) : 0);
    // The given point is the text's bottom right corner, so longer numbers grow to the left: with
    // right at 190, a number 18 wide starts at 172.
    m_pPainter->WriteString(right - w, bottom - font.MaxGlyphHeight(), w, number.c_str());
    m_pPainter->SetFont(previous);
}

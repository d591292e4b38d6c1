/*
 * Drives a list view and its model together, with the row number as the common key: the overloads
 * that take a file name search the model for the row and then call the row form. Indexes are built
 * from the view's root and model column, so they depend on the wiring done in the constructor.
 * Layout calls give the cell size to the view and the cell less its indents to the model. Filling
 * goes through the model first, then the remote tips, then the view's resize handling.
 */
#include "UThumbCtrlBase.h"

#include "NLSTranslate.h"
#include "UAbstractThumbListAddtionInfoGenrator.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UItemSelectionModel.h"
#include "ULayoutInfoFileParser.h"
#include "UMouseResApplicant.h"
#include "UNewListView.h"
#include "UPoint.h"
#include "UString.h"
#include "UThumbImage.h"
#include "UThumbListModel.h"
#include "UThumbListRequestedManager.h"
#include "UTreeWidgetItem.h"
#include "UVariant.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace
{
constexpr int kMouseResManagerId = 0x100100A;

int LayoutKey(const char* key)
{
    // Without a layout file a key reads as 0, so a width or percentage taken from it drops out of
    // the sums.
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key) : 0;
}
} // namespace

UThumbCtrlBase::UThumbCtrlBase(UNewListView* view) : mView(view)
{
    // With a null view no model is made either, and mModel stays null.
    if (mView == nullptr)
    {
        UException::Assert("mView", "", __FILE__, __LINE__);
        return;
    }
    mView->SetBorderStyle(3, 1);
    // The cast gives null when the view's parent is not a UObject, and the model is then made
    // without a parent.
    mModel = new UThumbListModel(dynamic_cast<UObject*>(mView->Parent()));
    mModel->SetThumbListRequestedManager(new UThumbListRequestedManager());
    mModel->SetTimeTickIntervalsToGenerateThumb(0);
    mView->SetViewMode(UNewListView::IconMode);
    mView->SetUiStyle(UI_STYLE_IMAGE);
    // A child of the view, so that it outlives the view's use of it whatever
    // order the view's parent frees its children in.
    mView->SetSelectionModel(new UItemSelectionModel(mView, mModel));
    // The model's one column exists before the view watches it: the column
    // the first filling would insert would shift the view's model column.
    mModel->SetHeaderData(0, Horizontal, UVariant(""), TextRole);
    mView->SetModel(mModel);
    mView->SetRootIndex(mModel->Index(mModel->GetRootItem(), 0));
    mView->SetModelColumn(0);
    mModel->AddAppropriateFileType("");
}

UModelIndex UThumbCtrlBase::RowIndex(int row) const
{
    // Asks the view for column and root on each call, so the index stays right if either is
    // changed later.
    return mModel->Index(row, mView->GetModelColumn(), mView->GetRootIndex());
}

void UThumbCtrlBase::Init()
{
    // The cached name is a pointer obtained from the view, so it is forgotten together with the
    // view's names. The next GetClipFileName searches again.
    mView->ClearThumbnaiClipPasteImgName();
    m_pClipFileName = nullptr;
    m_bClipFileNameSought = false;
}

void UThumbCtrlBase::DisplayThumbnails(const UStringArray& files, UAbstractThumbListAddtionInfoGenrator* generator)
{
    if (generator == nullptr)
    {
        UException::Assert("NULL != genrator", "", __FILE__, __LINE__);
        return;
    }
    // The order matters at the end: the tips need the rows that the filling creates, and the view
    // is told last, when the content is complete.
    mModel->SetThumbListAddtionInfoGenrator(generator);
    mModel->InitFileList(files, false, nullptr, nullptr);
    SetRemoteImageTips(files);
    mView->OnContentResized();
}

void UThumbCtrlBase::ApplyThumbSize(int thumbWidth, int thumbHeight, int before, int after)
{
    // Compared with the size the model still holds, so this must come before the setters below. An
    // unchanged size keeps the prepared thumbnails.
    if (thumbWidth != mModel->GetItemWidth() || thumbHeight != mModel->GetItemHeight())
    {
        mModel->OnThumbimgReSized(mView->GetModelColumn());
        mView->OnRelayoutContent();
    }
    // Set even when the size is unchanged, since the number of columns can differ while the
    // thumbnails stay equally large.
    mModel->SetPageSizeToPrepare(before, after);
    mModel->SetItemWidth(static_cast<int16_t>(thumbWidth));
    mModel->SetItemHeight(static_cast<int16_t>(thumbHeight));
}

void UThumbCtrlBase::SetLayout(int rows, int columns, int xIndent, int yIndent, bool horizontalBar, bool verticalBar)
{
    if (mView == nullptr)
    {
        UException::Assert("scroll_view", "", __FILE__, __LINE__);
        return;
    }
    // Zero would divide by zero below. The call is dropped before the column count or any size has
    // changed.
    if (rows <= 0 || columns <= 0)
        return;
    m_nColumnCount = columns;
    int width = mView->GetWidth();
    int height = mView->GetHeight();
    // Room is set aside only for the bars the caller names, and for none after HideScrollBar. One
    // layout key gives the thickness of both bars.
    if (m_bHasScrollBar)
    {
        const int bar = LayoutKey("ZUF_VSCROLLBAR_WIDTH");
        if (verticalBar)
            width -= bar;
        if (horizontalBar)
            height -= bar;
    }
    // Integer division leaves spare pixels: a width of 640 in 3 columns gives cells of 213 and 1
    // pixel over.
    const int cellWidth = width / columns;
    const int cellHeight = height / rows;
    mView->SetItemWidth(static_cast<short>(cellWidth));
    mView->SetItemHeight(static_cast<short>(cellHeight));
    // When a clip mark image is usable, the indents passed in are replaced by ones that keep the
    // thumbnail inside that image.
    const int slot = mView->InquireFirstUseableImg();
    if (slot >= 0)
    {
        const UImage* image = UIconLib::Instance()->LoadIcon(UString(mView->GetThumbnaiClipPasteImgName(slot)), true);
        if (UIconLib::Instance()->ValidImage(image))
        {
            const int h = LayoutKey("Thumb_Image_Circ_Angle_Handle");
            // The first term centres the image in the cell, the second adds h percent of the
            // image's size. A cell 200 high with an image of 160 and h = 5 gives 20 + 8 = 28.
            // Multiplying before dividing matters, as 5 / 100 alone would be 0. An image larger
            // than the cell adds no centring offset.
            yIndent = std::max(0, (cellHeight - image->Height()) >> 1) + h * image->Height() / 100;
            xIndent = std::max(0, (cellWidth - image->Width()) >> 1) + h * image->Width() / 100;
        }
    }
    mView->SetThumbBorderXIndent(static_cast<short>(xIndent));
    mView->SetThumbBorderYIndent(static_cast<short>(yIndent));
    // The indent is taken off on both sides: a cell of 213 with an indent of 2 leaves 209. Passing
    // the column count twice asks for one grid row's worth of thumbnails before and after.
    ApplyThumbSize(cellWidth - 2 * xIndent, cellHeight - 2 * yIndent, columns, columns);
}

// Takes the cell size as given: nothing is divided, no scroll bar is deducted and no clip mark
// changes the indents.
void UThumbCtrlBase::SetLayoutImp(int columns, int cellWidth, int cellHeight, int xIndent, int yIndent)
{
    m_nColumnCount = columns;
    mView->SetItemWidth(static_cast<short>(cellWidth));
    mView->SetItemHeight(static_cast<short>(cellHeight));
    mView->SetThumbBorderXIndent(static_cast<short>(xIndent));
    mView->SetThumbBorderYIndent(static_cast<short>(yIndent));
    ApplyThumbSize(cellWidth - 2 * xIndent, cellHeight - 2 * yIndent, columns, columns);
}

void UThumbCtrlBase::Clear()
{
    mModel->ReleaseAllData();
    mView->ResetOffsetX();
    mView->ResetOffsetY();
}

void UThumbCtrlBase::RemoveItem(int row)
{
    if (row < 0 || row >= mView->RowCount())
    {
        UException::Assert("-1< n_item && n_item < mView->RowCount()", "", __FILE__, __LINE__);
        return;
    }
    mModel->RemoveRows(row, 1, mView->GetRootIndex(), true);
}

void UThumbCtrlBase::RemoveItem(const char* file)
{
    int row = -1;
    // A name that is not in the list leaves the list unchanged.
    if (FindItemRowIndex(file, row))
        RemoveItem(row);
}

void UThumbCtrlBase::DeleteItems(std::vector<int>& rows)
{
    // Removing a row moves the later ones up, so the highest goes first. With rows 1 and 3,
    // removing 1 first would turn the old row 3 into row 2, and the second removal would hit the
    // wrong item.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        RemoveItem(*it);
}

void UThumbCtrlBase::RemoveSelThumbnails()
{
    std::vector<int> rows;
    GetCurSel(rows);
    // The view's selection order is not relied on; DeleteItems needs the rows ascending.
    std::sort(rows.begin(), rows.end());
    DeleteItems(rows);
}

int UThumbCtrlBase::GetCount() const
{
    return mView->RowCount();
}

int UThumbCtrlBase::GetVisibleCount()
{
    return mView->GetVisibleCount(true);
}

int UThumbCtrlBase::GetFirstVisibleItem()
{
    short remainder = 0;
    return mView->GetFirstVisibleRowIndex(remainder);
}

int UThumbCtrlBase::GetCurrentItem() const
{
    return mView->GetCurrentItem();
}

int UThumbCtrlBase::GetCurSel() const
{
    const int current = mView->GetCurrentItem();
    if (current < 0)
        return -1;
    // The current row and the selection are separate states of the view. With row 4 current and
    // rows 2 and 7 selected, the result is -1.
    std::vector<int> rows;
    GetCurSel(rows);
    return std::find(rows.begin(), rows.end(), current) != rows.end() ? current : -1;
}

int UThumbCtrlBase::GetCurSel(std::vector<int>& rows) const
{
    // Old contents are discarded, and the rows come in the order the view reports them, unsorted.
    // The return value is their number.
    rows.clear();
    std::vector<UModelIndex> selected;
    mView->GetSelectedIndexes(selected);
    for (const UModelIndex& index : selected)
        rows.push_back(index.Row());
    return static_cast<int>(rows.size());
}

int UThumbCtrlBase::GetSelItemsCount() const
{
    std::vector<UModelIndex> selected;
    mView->GetSelectedIndexes(selected);
    return static_cast<int>(selected.size());
}

namespace
{
// The row's file name, null when it has none.
const char* FileOf(const UVariant& value)
{
    // The type is checked before the thumbnail is read, so a row whose data is of another kind
    // counts as having no name.
    if (value.GetType() != ThumbRole || value.AsThumb() == nullptr)
        return nullptr;
    return value.AsThumb()->GetFileName();
}
} // namespace

// Searches from the first row and ignores case, so of several equal names the lowest row is found.
// The row argument is written only on success, which is why callers preset it to -1. A null or
// empty name is never found.
bool UThumbCtrlBase::FindItemRowIndex(const char* file, int& row) const
{
    if (file == nullptr || file[0] == '\0')
        return false;
    for (int r = 0; r < mView->RowCount(); ++r)
    {
        // A fresh variant for each row keeps one row's name from being taken for the next one's.
        UVariant value;
        mModel->Data(RowIndex(r), value, ThumbRole);
        const char* name = FileOf(value);
        if (name != nullptr && strcasecmp(name, file) == 0)
        {
            row = r;
            return true;
        }
    }
    return false;
}

int UThumbCtrlBase::GetFileNameIndex(const char* file) const
{
    int row = -1;
    return FindItemRowIndex(file, row) ? row : -1;
}

void UThumbCtrlBase::GetFileName(int row, char* buffer) const
{
    if (buffer == nullptr)
        return;
    UVariant value;
    mModel->Data(RowIndex(row), value, ThumbRole);
    const char* name = FileOf(value);
    if (name == nullptr)
        return;
    // A name of 300 bytes is cut to 255, and the terminator then lands in the last byte of the
    // 256-byte buffer.
    const size_t length = std::min<size_t>(std::strlen(name), 255);
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
}

// Unlike GetFileName this does not shorten the name. The path is left as it was when the row has
// none.
bool UThumbCtrlBase::GetImagefullPath(short row, std::string& path) const
{
    UVariant value;
    mModel->Data(RowIndex(row), value, ThumbRole);
    const char* name = FileOf(value);
    if (name == nullptr)
        return false;
    path = name;
    return true;
}

void UThumbCtrlBase::GetCurSelFileFullPath(UStringArray& files) const
{
    std::vector<int> rows;
    GetCurSel(rows);
    for (int row : rows)
    {
        std::string path;
        // Rows without a name are skipped, so fewer files than selected rows may be added. Entries
        // already in the array stay.
        if (GetImagefullPath(static_cast<short>(row), path))
            files.insert(UString(path.c_str()));
    }
}

void UThumbCtrlBase::SetThumbnailSelected(int row, bool on)
{
    if (row >= 0)
        mView->SetSelected(row, on, false);
}

void UThumbCtrlBase::SetThumbnailSelected(const char* file, bool on)
{
    int row = -1;
    // The selection is cleared for an unknown file even when the call was meant to deselect it.
    if (FindItemRowIndex(file, row))
        SetThumbnailSelected(row, on);
    else
        mView->SelectedAll(false);
}

void UThumbCtrlBase::SetThumbnailsSelected(const std::vector<int>& rows, bool on)
{
    for (int row : rows)
        SetThumbnailSelected(row, on);
}

void UThumbCtrlBase::SetAllSelected(bool on)
{
    mView->SelectedAll(on);
}

void UThumbCtrlBase::SetCurVisibleThumbnailSelected(int row)
{
    if (row < 0)
        return;
    mView->SetSelected(row, true, true);
    mView->SetModelIndexVisible(RowIndex(row));
}

void UThumbCtrlBase::SetCurVisibleThumbnailSelected(const char* file)
{
    int row = -1;
    if (FindItemRowIndex(file, row))
        SetCurVisibleThumbnailSelected(row);
}

void UThumbCtrlBase::SetThumbnailVisible(int row)
{
    if (row >= 0)
        mView->SetModelIndexVisible(RowIndex(row));
}

void UThumbCtrlBase::SetThumbnailVisible(const char* file)
{
    int row = -1;
    if (FindItemRowIndex(file, row))
        SetThumbnailVisible(row);
}

void UThumbCtrlBase::SetSelectionMode(UAbstractItemView::SelectionMode mode)
{
    mView->SetSelectionMode(mode);
}

void UThumbCtrlBase::SetThumbnailFocus(int row)
{
    if (row < 0)
        return;
    // The rectangle is relative to the view, so the view's own position is added for the cursor. A
    // cell at left 100 and 50 wide, in a view at x = 300, puts the cursor at 100 + 25 + 300 = 425.
    const URect rect = mView->RectToViewForIndex(RowIndex(row));
    UMouseResApplicant mouse(mView, kMouseResManagerId);
    // The mouse resource is held only while the cursor is moved and is given back before the row
    // becomes current.
    mouse.CaptureMouseRes(true, true, PRIORITY_NORMAL, true, nullptr, true, nullptr, 0, nullptr);
    mouse.SetCursorPosi(rect.Left() + rect.Width() / 2 + mView->GetPosi()->GetX(),
                        rect.Top() + rect.Height() / 2 + mView->GetPosi()->GetY());
    mouse.ReleaseRes();
    mView->SetCurItem(row);
}

void UThumbCtrlBase::SetThumbnailFocus(const char* file)
{
    int row = -1;
    if (FindItemRowIndex(file, row))
        SetThumbnailFocus(row);
}

void UThumbCtrlBase::PageUp()
{
    // Moves by the height of one cell, not by the height of the view.
    mView->ScrollYTo(mView->GetOffsetY() - mView->ItemHeight(), true);
}

void UThumbCtrlBase::PageDown()
{
    mView->ScrollYTo(mView->GetOffsetY() + mView->ItemHeight(), true);
}

void UThumbCtrlBase::HideScrollBar()
{
    mView->SetHScrollBarStyle(NEVER_SCROLLBAR);
    mView->SetVScrollBarStyle(NEVER_SCROLLBAR);
    // SetLayout reads this flag to use the full view size. A grid already laid out keeps its cells
    // until the next layout call.
    m_bHasScrollBar = false;
}

void UThumbCtrlBase::OnMouseIn()
{
    mView->CaptureMultiEncRes();
}

void UThumbCtrlBase::OnMouseOut()
{
    mView->ReleaseMultiEncRes();
}

void UThumbCtrlBase::SetCinIsNeedPlay(bool play)
{
    mModel->SetCinNeedPlay(play);
}

void UThumbCtrlBase::SetThumbListPlayState(bool play)
{
    mModel->SetThumbListCinPlayState(play);
}

void UThumbCtrlBase::SetExamImageRemote(bool remote)
{
    if (mModel == nullptr)
    {
        UException::Assert("NULL!=mModel", "", __FILE__, __LINE__);
        return;
    }
    mModel->SetExamImageRemote(remote);
}

void UThumbCtrlBase::SetWaitingDlgEnable(bool enable)
{
    mModel->SetWaitingDlgEnable(enable);
    // Switched the opposite way to the dialog: enabling the dialog passes false here.
    mModel->ToGenerateContextData(!enable);
}

void UThumbCtrlBase::ReplaceDescriptionItem(int row, const char* text)
{
    if (text == nullptr)
    {
        UException::Assert("description", "", __FILE__, __LINE__);
        return;
    }
    UVariant value;
    value.SetThumbDescription(text);
    mModel->SetData(RowIndex(row), value, ThumbDescriptionRole, true);
}

void UThumbCtrlBase::SetRemoteImageTips(const UStringArray& files)
{
    // The remote flag is read when the list is filled, so SetExamImageRemote must be called before
    // the files are displayed to give them tips.
    if (!mModel->IsExamImageRemote())
        return;
    static char remote[] = "The image/clip is storage in external media";
    for (int i = 0; i < files.size(); ++i)
    {
        int row = -1;
        // The row is looked up by name instead of taken from i, so the tip follows the file
        // wherever the model placed it. A file without a row is passed over.
        if (!FindItemRowIndex(files[i], row))
            continue;
        UVariant tip;
        tip.SetText(NLSTranslate(remote));
        mModel->SetData(RowIndex(row), tip, TipRole, false);
    }
}

const char* UThumbCtrlBase::GetClipFileName()
{
    if (m_bClipFileNameSought)
        return m_pClipFileName;
    // Set before the search, so that a search without a result is remembered too and the icons are
    // not tried again on each call.
    m_bClipFileNameSought = true;
    for (int kind = 0; kind < UNewListView::ThumbnaiClipCount; ++kind)
    {
        const char* name = mView->GetThumbnaiClipPasteImgName(kind);
        if (name != nullptr && name[0] != '\0' && UIconLib::Instance()->LoadIcon(UString(name), true) != nullptr)
        {
            m_pClipFileName = name;
            break;
        }
    }
    return m_pClipFileName;
}

URect UThumbCtrlBase::RectToThumbByIndex(int row)
{
    const UModelIndex index = mModel->Index(row, 0, mModel->GetRootIndex());
    const URect item = mView->RectToViewForIndex(index);
    URect image;
    mView->GetItemVisibleRect(index, image);
    // Half the spare space goes to each side: an item 200 wide with an image of 160 gives 20. An
    // image larger than the item gives 0 instead of a negative shift. The right edge also gives up
    // the transparent strip's width.
    const int dx = std::max(0, item.Width() - image.Width()) / 2;
    const int dy = std::max(0, item.Height() - image.Height()) / 2;
    return URect(item.Left() + dx, item.Top() + dy, item.Right() - dx - LayoutKey("THUMB_IMG_TRANSPARENT_COLOR_WIDTH"),
                 item.Bottom() - dy);
}

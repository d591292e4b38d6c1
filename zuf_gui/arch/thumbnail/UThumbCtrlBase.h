#pragma once

#include "UAbstractItemView.h"
#include "URect.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UAbstractThumbListAddtionInfoGenrator;
class UNewListView;
class UThumbListModel;

// Turns a list view into a thumbnail list: makes its item model (a child of
// the view's parent, with the standard requested-element manager), lays
// the grid out from rows and columns, fills it from file names and offers
// selection, focus, removal and lookup by row or file name. A plain
// controller: it owns neither the view nor the model, and copies drive the
// same view and model.
class ZUF_GUI_EXPORT UThumbCtrlBase
{
public:
    static constexpr short THUMB_BORDER_X_INDENT = 2;
    static constexpr short THUMB_BORDER_Y_INDENT = 2;

    explicit UThumbCtrlBase(UNewListView* view);
    UThumbCtrlBase(const UThumbCtrlBase&) = default;
    UThumbCtrlBase& operator=(const UThumbCtrlBase&) = default;
    virtual ~UThumbCtrlBase() = default;

    virtual void OnMouseIn();
    virtual void OnMouseOut();
    // Empties the model and scrolls back to the origin.
    virtual void Clear();
    // Rows not below the view's row count are reported and refused.
    virtual void RemoveItem(int row);
    virtual void RemoveItem(const char* file);
    // Removes the rows from the last element to the first (pass them
    // ascending).
    virtual void DeleteItems(std::vector<int>& rows);
    virtual void RemoveSelThumbnails();

    void Init();
    // The model takes the generator over.
    void DisplayThumbnails(const UStringArray& files, UAbstractThumbListAddtionInfoGenrator* generator);
    void SetLayout(int rows, int columns, int xIndent, int yIndent, bool horizontalBar, bool verticalBar);
    void SetLayoutImp(int columns, int cellWidth, int cellHeight, int xIndent, int yIndent);

    int GetCount() const;
    int GetVisibleCount();
    int GetFirstVisibleItem();
    int GetCurrentItem() const;
    // The current row when it is selected, else -1.
    int GetCurSel() const;
    int GetCurSel(std::vector<int>& rows) const;
    int GetSelItemsCount() const;
    bool HasItemSelected() const { return GetSelItemsCount() > 0; }

    int GetFileNameIndex(const char* file) const;
    // Copies at most 255 bytes of the row's file name and a terminator into
    // the caller's 256-byte buffer; unchanged when the row has none.
    void GetFileName(int row, char* buffer) const;
    bool GetImagefullPath(short row, std::string& path) const;
    void GetCurSelFileFullPath(UStringArray& files) const;

    void SetThumbnailSelected(int row, bool on);
    // A file not in the list deselects every row.
    void SetThumbnailSelected(const char* file, bool on);
    void SetThumbnailsSelected(const std::vector<int>& rows, bool on);
    void SetAllSelected(bool on);
    void SetCurVisibleThumbnailSelected(int row);
    void SetCurVisibleThumbnailSelected(const char* file);
    void SetThumbnailVisible(int row);
    void SetThumbnailVisible(const char* file);
    void SetSelectionMode(UAbstractItemView::SelectionMode mode);
    // Moves the mouse cursor to the row's centre and makes it current.
    void SetThumbnailFocus(int row);
    void SetThumbnailFocus(const char* file);
    void PageUp();
    void PageDown();
    void HideScrollBar();

    void SetCinIsNeedPlay(bool play);
    void SetThumbListPlayState(bool play);
    void SetExamImageRemote(bool remote);
    void SetWaitingDlgEnable(bool enable);
    void ReplaceDescriptionItem(int row, const char* text);

    UThumbListModel* GetModel() const { return mModel; }
    UNewListView* GetView() const { return mView; }

protected:
    bool FindItemRowIndex(const char* file, int& row) const;
    // The first clip mark name whose icon loads, kept until Init.
    const char* GetClipFileName();
    URect RectToThumbByIndex(int row);
    void SetRemoteImageTips(const UStringArray& files);
    // The thumbnail size and page size told to the model; a changed size
    // drops the prepared thumbnails.
    void ApplyThumbSize(int thumbWidth, int thumbHeight, int before, int after);
    UModelIndex RowIndex(int row) const;

    bool m_bHasScrollBar = true;
    UNewListView* mView;
    UThumbListModel* mModel = nullptr;
    int m_nColumnCount = 0;
    const char* m_pClipFileName = nullptr;
    bool m_bClipFileNameSought = false;
};

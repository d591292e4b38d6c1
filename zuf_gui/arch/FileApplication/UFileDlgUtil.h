#pragma once

#include "FileFuncId.h"
#include "ZufGuiExport.h"

#include <vector>

class UFileInfo;
class UListView;

// The function buttons of a file dialog: copy, paste, delete, rename and
// new folder on the entries selected in the focused one of the dialog's
// folder and file lists, with the questions, progress and error boxes they
// need. One per dialog; it holds the addresses of the dialog's list
// pointers, so the dialog may replace its lists. Main task only; an
// operation is over, boxes included, when Excute returns.
class ZUF_GUI_EXPORT UFileDlgUtil
{
public:
    UFileDlgUtil(UListView** folderList, UListView** fileList, UListView** otherList);
    UFileDlgUtil(const UFileDlgUtil&) = delete;
    UFileDlgUtil& operator=(const UFileDlgUtil&) = delete;
    virtual ~UFileDlgUtil();

    void SetListView(UListView** folderList, UListView** fileList, UListView** otherList);
    // folder: the dialog's current folder, ending with a backslash. endCode
    // is -1, or 0xFFFF for the disc job; changed tells whether the folder's
    // contents changed.
    void Excute(FileFuncId id, const char* folder, bool& changed, int& endCode);

    // The entries the last Copy recorded, in row order.
    const std::vector<UFileInfo*>& GetCopyPathList() const { return m_copyPathList; }

private:
    void Copy(const char* folder);
    void Paste(const char* folder);
    void Delete(const char* folder);
    void Rename(const char* folder);
    void New(const char* folder);
    bool UpdateListView(const char* folder, UListView& list, bool folders);
    void ClearCopyPathList();
    // The focused list and whether it is the file list; null when neither
    // list holds the focus.
    UListView* FocusedList(bool& files) const;

    std::vector<UFileInfo*> m_copyPathList;
    UListView** m_ppFolderList;
    UListView** m_ppFileList;
    UListView** m_ppOtherList;
    bool m_bChanged = false;
};

#pragma once

#include "UBaseDialog.h"
#include "UFileDlgCore.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UComboBox;
class UDrvComboBox;
class UGraphObject;
class UListView;
class UWidget;
struct UChildMessage;

// Picks several files of the allowed types: OK gives the full paths of the
// selected files whose type the filter names.
//
// The controls come from a view hook the application installs (drive
// combo box, folder and file lists, filter combo box, the four labels, OK
// and Cancel), bound to OnChildDriver, OnChildPlugInOut, OnChildFolderList,
// OnChildFileList, OnChildFileType, OnOK and OnCancel. Without a hook, or
// without the controls, the dialog is reported, touches no control and
// DoModal ends at once with Cancel.
class ZUF_GUI_EXPORT UBrowseDialog : public UBaseDialog
{
public:
    using ViewCreator = void (*)(UGraphObject* dialog);
    static ViewCreator m_pViewCreator;

    UBrowseDialog(int id, short x, short y, short width, short height, const char* path, const char* mask,
                  const std::string& filter);
    ~UBrowseDialog() override;

    unsigned long DoModal() override;
    void HandleSyncMessage(UMessage* msg) override;
    // The paths chosen at OK.
    std::vector<std::string>& GetFileName() { return m_vFileName; }
    // The shown folder (not a file), or null.
    const char* GetPath() const;

    bool OnChildDriver(UChildMessage* mail);
    bool OnChildPlugInOut(UChildMessage* mail);
    bool OnChildFolderList(UChildMessage* mail);
    bool OnChildFileList(UChildMessage* mail);
    bool OnChildFileType(UChildMessage* mail);
    bool OnOK(UChildMessage* mail);
    bool OnCancel(UChildMessage* mail);
    using UBaseDialog::OnCancel;
    using UBaseDialog::OnOK;

    bool IsBuilt() const { return m_bBuilt; }

    // For the view hook.
    void SetDrvCombo(UDrvComboBox* combo) { m_Core.m_pDrvCombo = combo; }
    void SetFolderList(UListView* list) { m_Core.m_pFolderList = list; }
    void SetFileList(UListView* list) { m_Core.m_pFileList = list; }
    void SetFilterCombo(UComboBox* combo) { m_pFilterCombo = combo; }
    void SetLabels(UWidget* path, UWidget* medium, UWidget* files, UWidget* dirs)
    {
        m_Core.SetLabels(path, medium, files, dirs);
    }
    void SetOKButton(UGraphObject* button) { m_Core.m_pOKBtn = button; }
    void SetCancelButton(UGraphObject* button) { m_Core.m_pCancelBtn = button; }
    UDrvComboBox* GetDrvCombo() const { return m_Core.m_pDrvCombo; }
    UListView* GetFolderList() const { return m_Core.m_pFolderList; }
    UListView* GetFileList() const { return m_Core.m_pFileList; }
    UComboBox* GetFilterCombo() const { return m_pFilterCombo; }

private:
    bool InitUIBuilder();
    void CreateFileFilter(const char* filter);
    void SetFilter(const char* filter);
    // Appends folder\name of each selected row that the filter takes; false
    // when it stopped (no rows, a bad filter, no drive, an invalid name).
    bool BuildFileSet(const std::vector<int>* rows, const char* filter);

    UFileDlgCore m_Core;
    UComboBox* m_pFilterCombo = nullptr;
    std::string m_strFilter;
    char m_szFilter[UMAXPATH + 1] = {};
    char m_szCurFilter[9] = {};
    int m_nCurFilter = 0;
    std::vector<std::string> m_vFileName;
    std::vector<int> m_pSelItems;
    bool m_bBuilt = false;
};

#pragma once

#include "FileFuncId.h"
#include "UBaseDialog.h"
#include "UFileDlgCore.h"
#include "UMAXPATH.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UComboBox;
class UDrvComboBox;
class UEditText;
class UGraphObject;
class UListView;
class UWidget;
struct UChildMessage;

// The open and save dialog: the user picks a drive, walks folders, filters
// the files by extension, selects or types a name and confirms. In save
// mode the chosen extension is added to a typed name and an existing file
// is replaced only after a question. New folder, delete and rename work on
// the current folder. Paths are "X:\dir" texts over drive letters.
//
// The controls come from a view hook the application installs: it makes
// them as children of the dialog, hands them over with the setters and
// binds their child mail to the handlers (OnChildDriver, OnChildPlugInOut,
// OnChildFolderList, OnChildFileList, OnChildFilter, OnChildCommand).
// Without a hook, or without the controls, the dialog is reported, touches
// no control and DoModal ends at once with Cancel.
class ZUF_GUI_EXPORT UFileDialog : public UBaseDialog
{
public:
    using ViewCreator = void (*)(UGraphObject* dialog);
    static ViewCreator m_pViewCreator;

    // The dialog opens the masked drives on this message.
    static constexpr int MSG_OPEN_MASKED_DRIVES = UFileDlgCore::MSG_OPEN_MASKED_DRIVES;
    static constexpr int kNewButton = 0x1004013;
    static constexpr int kDeleteButton = 0x1004014;
    static constexpr int kRenameButton = 0x1004018;

    UFileDialog(int id, short x, short y, bool open, const char* filter, const char* path, const char* mask,
                bool multiFiles, bool multiFolders);
    ~UFileDialog() override;

    unsigned long DoModal() override;
    void HandleSyncMessage(UMessage* msg) override;

    // The chosen file as folder\name, or null.
    const char* GetPath();
    // Appends folder\name.type of every selected file row.
    void GetAllSelFiles(std::vector<std::string>& files) const;
    const char* GetCurrFilter() const { return m_szCurFilter; }
    void SetFileName(const char* filename);

    bool OnChildDriver(UChildMessage* mail);
    bool OnChildPlugInOut(UChildMessage* mail);
    bool OnChildFolderList(UChildMessage* mail);
    bool OnChildFileList(UChildMessage* mail);
    bool OnChildFilter(UChildMessage* mail);
    bool OnChildCommand(UChildMessage* mail);

    bool IsBuilt() const { return m_bBuilt; }
    bool IsPathValid() const { return m_Core.m_bPathValid; }
    bool HasDrive() const { return m_Core.m_bHasDrive; }
    const char* GetCurPath() const { return m_Core.m_szCurPath; }
    const char* GetFileName() const { return m_Core.m_szFileName; }
    const char* GetDefExt() const { return m_szDefExt; }

    // For the view hook: the controls, children of the dialog.
    void SetDrvCombo(UDrvComboBox* combo) { m_Core.m_pDrvCombo = combo; }
    void SetFolderList(UListView* list) { m_Core.m_pFolderList = list; }
    void SetFileList(UListView* list) { m_Core.m_pFileList = list; }
    void SetFilterCombo(UComboBox* combo) { m_pFilterCombo = combo; }
    void SetFileNameEdit(UEditText* edit) { m_pFileNameEdit = edit; }
    void SetLabels(UWidget* path, UWidget* medium, UWidget* files, UWidget* dirs)
    {
        m_Core.SetLabels(path, medium, files, dirs);
    }
    void SetOKButton(UGraphObject* button) { m_Core.m_pOKBtn = button; }
    void SetCancelButton(UGraphObject* button) { m_Core.m_pCancelBtn = button; }
    void SetFuncButtons(UWidget* newFolder, UWidget* remove, UWidget* rename);
    UDrvComboBox* GetDrvCombo() const { return m_Core.m_pDrvCombo; }
    UListView* GetFolderList() const { return m_Core.m_pFolderList; }
    UListView* GetFileList() const { return m_Core.m_pFileList; }
    UComboBox* GetFilterCombo() const { return m_pFilterCombo; }
    UEditText* GetFileNameEdit() const { return m_pFileNameEdit; }
    UWidget* GetPathLabel() const { return m_Core.m_pPathLabel; }
    UWidget* GetMediumLabel() const { return m_Core.m_pMediumLabel; }
    UWidget* GetFilesLabel() const { return m_Core.m_pFilesLabel; }
    UWidget* GetDirsLabel() const { return m_Core.m_pDirsLabel; }
    UWidget* GetFuncButton(int i) const { return i >= 0 && i < 3 ? m_pFuncBtns[i] : nullptr; }

private:
    void OnOK() override;
    bool InitUIBuilder();
    void ResetFuncButton();
    void CreateFileFilter(const char* filter);
    void OnChangeFilter();
    void EnableFuncButton(bool enable);

    UFileDlgCore m_Core;
    UComboBox* m_pFilterCombo = nullptr;
    UEditText* m_pFileNameEdit = nullptr;
    UWidget* m_pFuncBtns[3] = {};

    char m_szFilter[UMAXPATH + 1] = {};
    char m_szDefExt[9] = {};
    char m_szCurFilter[9] = {};
    int m_nCurFilter = 0;
    bool m_bOpen;
    bool m_bMultiFiles;
    bool m_bMultiFolders;
    bool m_bBuilt = false;
};

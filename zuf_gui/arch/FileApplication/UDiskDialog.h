#pragma once

#include "UBaseDialog.h"
#include "UFileDlgCore.h"
#include "ZufGuiExport.h"

class UDrvComboBox;
class UGraphObject;
class UListView;
class UWidget;
struct UChildMessage;

// A small file manager over one folder at a time: new folder, delete,
// rename, copy, paste and a disc job handed back to the caller (DoModal
// gives 0xFFFF). With UFileDlgConfig::m_DiskDlgOpen set it may also return
// one chosen file.
//
// The controls come from a view hook the application installs (drive
// combo box, folder and file lists, the four labels, OK, Cancel and six
// function buttons), bound to OnChildDriver, OnChildPlugInOut,
// OnChildFolderList, OnChildFileList and OnChildCommand. Without a hook, or
// without the controls, the dialog is reported, touches no control and
// DoModal ends at once with Cancel.
class ZUF_GUI_EXPORT UDiskDialog : public UBaseDialog
{
public:
    using ViewCreator = void (*)(UGraphObject* dialog);
    static ViewCreator m_pViewCreator;
    static constexpr int kFuncButtons = 6;
    // New, Delete, Rename, Copy, Paste, the disc job.
    static const int kFuncButtonIds[kFuncButtons];

    UDiskDialog(int id, short x, short y, short width, short height, const char* path, const char* mask);
    ~UDiskDialog() override;

    unsigned long DoModal() override;
    void HandleSyncMessage(UMessage* msg) override;
    void OnOK() override;
    // The chosen file as folder\name, or null.
    const char* GetPath();

    bool OnChildDriver(UChildMessage* mail);
    bool OnChildPlugInOut(UChildMessage* mail);
    bool OnChildFolderList(UChildMessage* mail);
    bool OnChildFileList(UChildMessage* mail);
    bool OnChildCommand(UChildMessage* mail);

    bool IsBuilt() const { return m_bBuilt; }

    // For the view hook.
    void SetDrvCombo(UDrvComboBox* combo) { m_Core.m_pDrvCombo = combo; }
    void SetFolderList(UListView* list) { m_Core.m_pFolderList = list; }
    void SetFileList(UListView* list) { m_Core.m_pFileList = list; }
    void SetLabels(UWidget* path, UWidget* medium, UWidget* files, UWidget* dirs)
    {
        m_Core.SetLabels(path, medium, files, dirs);
    }
    void SetOKButton(UGraphObject* button) { m_Core.m_pOKBtn = button; }
    void SetCancelButton(UGraphObject* button) { m_Core.m_pCancelBtn = button; }
    // In the order of kFuncButtonIds.
    void SetFuncButton(int index, UWidget* button);
    UDrvComboBox* GetDrvCombo() const { return m_Core.m_pDrvCombo; }
    UListView* GetFolderList() const { return m_Core.m_pFolderList; }
    UListView* GetFileList() const { return m_Core.m_pFileList; }
    UGraphObject* GetOKButton() const { return m_Core.m_pOKBtn; }
    UWidget* GetFuncButton(int index) const;

private:
    bool InitUIBuilder();
    void ResetFuncButton();
    void EnableFuncButton(bool on);

    UFileDlgCore m_Core;
    UWidget* m_pFuncBtns[kFuncButtons] = {};
    bool m_bBuilt = false;
};

#pragma once

#include "UBaseDialog.h"
#include "UFileDlgConfig.h"
#include "UFileDlgCore.h"
#include "ZufGuiExport.h"

class UDrvComboBox;
class UGraphObject;
class UListView;
class UWidget;
struct UChildMessage;

// The folder selection dialog: a drive combo box and the folders of the
// current folder; OK gives the shown folder, or the one of the current row.
//
// The controls come from a view hook the application installs (drive
// combo box, folder list, path and medium labels, OK and Cancel), bound to
// OnChildDriver (selection and drive-list mail of the combo box),
// OnChildFolderList and OnMsgCommand. Without a hook, or without the
// controls, the dialog is reported, touches no control and DoModal ends at
// once with Cancel.
class ZUF_GUI_EXPORT UDirSelDialog : public UBaseDialog
{
public:
    using ViewCreator = void (*)(UGraphObject* dialog);
    static ViewCreator m_pViewCreator;

    UDirSelDialog(int id = 0, short x = 0, short y = 0, short width = 640, short height = 455,
                  const char* path = nullptr, const char* mask = default_drv_mask);
    ~UDirSelDialog() override;

    unsigned long DoModal() override;
    void HandleSyncMessage(UMessage* msg) override;
    void OnOK() override;
    void OnCancel() override;
    // The chosen folder without one trailing backslash, or null while no
    // folder could be read.
    const char* GetDirPath();

    bool OnChildDriver(UChildMessage* mail);
    bool OnChildFolderList(UChildMessage* mail);
    bool OnMsgCommand(UChildMessage* mail);

    bool IsBuilt() const { return m_bBuilt; }
    const char* GetCurPath() const { return m_Core.m_szCurPath; }

    // For the view hook.
    void SetDrvCombo(UDrvComboBox* combo) { m_Core.m_pDrvCombo = combo; }
    void SetFolderList(UListView* list) { m_Core.m_pFolderList = list; }
    void SetLabels(UWidget* path, UWidget* medium) { m_Core.SetLabels(path, medium, nullptr, nullptr); }
    void SetOKButton(UGraphObject* button) { m_Core.m_pOKBtn = button; }
    void SetCancelButton(UGraphObject* button) { m_Core.m_pCancelBtn = button; }
    UDrvComboBox* GetDrvCombo() const { return m_Core.m_pDrvCombo; }
    UListView* GetFolderList() const { return m_Core.m_pFolderList; }
    UWidget* GetPathLabel() const { return m_Core.m_pPathLabel; }

private:
    bool InitUIBuilder();

    UFileDlgCore m_Core;
    char m_szDirPath[UMAXPATH + 1] = {};
    bool m_bBuilt = false;
};

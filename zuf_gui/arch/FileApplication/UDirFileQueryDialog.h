#pragma once

#include "UBaseDialog.h"
#include "UFileDlgCore.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UDrvComboBox;
class UGraphObject;
class UListView;
class UWidget;
struct UChildMessage;

// Picks files and whole folders from one list of the current folder's
// folders and files (with a check-box column); a chosen folder stands for
// every file of its tree in GetAllSelFiles.
//
// The controls come from a view hook the application installs (drive
// combo box, the list, path and medium labels, OK and Cancel), bound to
// OnChildDriver, OnChildPlugInOut, OnChildFolderList and OnChildCommand.
// Without a hook, or without the controls, the dialog is reported, touches
// no control and DoModal ends at once with Cancel.
class ZUF_GUI_EXPORT UDirFileQueryDialog : public UBaseDialog
{
public:
    using ViewCreator = void (*)(UGraphObject* dialog);
    static ViewCreator m_pViewCreator;

    // filter and multiFolders have no effect.
    UDirFileQueryDialog(int id, short x, short y, bool open, const char* filter, const char* path, const char* mask,
                        bool multiFiles, bool multiFolders);
    ~UDirFileQueryDialog() override;

    unsigned long DoModal() override;
    void HandleSyncMessage(UMessage* msg) override;
    // Ends with OK at once.
    void OnOK() override;
    // Appends the chosen files, a chosen folder as all files of its tree.
    void GetAllSelFiles(std::vector<std::string>& files) const;
    // Appends the chosen folders and files as they are.
    void GetCurAllSel(std::vector<std::string>& files) const;

    bool OnChildDriver(UChildMessage* mail);
    bool OnChildPlugInOut(UChildMessage* mail);
    bool OnChildFolderList(UChildMessage* mail);
    bool OnChildCommand(UChildMessage* mail);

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

private:
    bool InitUIBuilder();
    // Each chosen row but "..": its path, and whether it is a folder row.
    void ForEachChosen(void (*take)(const std::string& path, bool folder, std::vector<std::string>& out),
                       std::vector<std::string>& out) const;

    UFileDlgCore m_Core;
    // Loading (true) or saving: the mode the dialog was made in; kept, not
    // read (the combined list is the same in both).
    [[maybe_unused]] bool m_bOpen;
    bool m_bMultiFiles;
    bool m_bBuilt = false;
};

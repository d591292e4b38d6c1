#pragma once

#include "FileFuncId.h"
#include "UMAXPATH.h"
#include "ZufGuiExport.h"

class UBaseDialog;
class UDirView;
class UGraphObject;
struct UChildMessage;
struct UMessage;
class UDrvComboBox;
class UEditText;
class UFileDlgUtil;
class UFilesListView;
class UListView;
class UWidget;

// What the five file dialogs share: the drive combo box, the folder list
// and (where present) the file list with their views, the path, medium and
// count labels, the current folder and the chosen name, and the common
// steps (drive preselection, drive change, folder opening, drives arriving
// and leaving, labels, the file functions, the masked-drive registration).
// Each dialog holds one and adds what is its own.
class ZUF_GUI_EXPORT UFileDlgCore
{
public:
    static constexpr int kKeyboardId = 0x1000004;
    static constexpr int MSG_REGISTER_FUNC = 0x1000012;
    static constexpr int MSG_UNREGISTER_FUNC = 0x1000013;
    static constexpr int MSG_OPEN_MASKED_DRIVES = 0x1000048;

    using ViewCreator = void (*)(UGraphObject* dialog);
    // What a button's click asks for.
    enum Command
    {
        COMMAND_NONE,
        COMMAND_OK,
        COMMAND_CANCEL,
        COMMAND_FUNCTION,
    };

    explicit UFileDlgCore(UBaseDialog* dialog);
    UFileDlgCore(const UFileDlgCore&) = delete;
    UFileDlgCore& operator=(const UFileDlgCore&) = delete;
    ~UFileDlgCore();

    // Runs the dialog's view hook; false, reported, without one.
    bool RunViewHook(ViewCreator hook, const char* who);
    // Reports missing controls; true when every one is there. The common
    // ones are the drive combo box, the folder list, the path and medium
    // labels and OK and Cancel.
    static bool ControlsMade(bool made);
    bool CommonControlsMade() const;
    // OK and Cancel get the ids that end the modal run with their results.
    void PrepareButtons();
    void SetLabels(UWidget* path, UWidget* medium, UWidget* files, UWidget* dirs);

    // The child mail and messages the dialogs share. Each answers whether
    // the mail was the one it takes (and did its step): the drive chosen
    // (true only when the drive changed), drives arriving or leaving, a
    // folder row opened (true when a new folder is shown), a file row
    // selected or opened (true when an opened row names the chosen file),
    // the masked-drive message.
    bool OnDriveChosen(const UChildMessage* mail);
    bool OnDrivesChanged(const UChildMessage* mail);
    bool OnFolderOpened(const UChildMessage* mail, bool refuseFiles);
    bool OnFileRow(const UChildMessage* mail, UEditText* edit);
    bool OnMaskedDrives(const UMessage* msg);
    // A button click: OK, Cancel or a function (its id in function).
    Command CommandOf(const UChildMessage* mail, FileFuncId& function) const;

    // Construction steps: the mask (at most 26 letters) and the starting
    // folder ("X:\dir", normalised).
    void SetMask(const char* mask);
    void SetPreferPath(const char* path);
    // Gives the combo box the mask and makes it non-editable; a list
    // height above 0 sets its list heights.
    void PrepareDriveCombo(int listHeight);
    // The drive of the starting folder, else the combo box's: the current
    // folder, and whether there is a drive at all.
    void PreselectDrive();
    // The folder view (a folder-and-file view when asked), the files view
    // when there is a file list, and the file functions when asked.
    void CreateViews(bool folderAndFiles, const char* extension, bool functions);
    bool ViewsOpened() const;
    // Registers the masked-drive function with the keyboard and subscribes
    // the dialog to its message; Unregister undoes both.
    void Register();
    void Unregister();

    // The common drive change: true when the new drive was opened, else
    // the previous drive and folder are back and the user was told.
    bool ChangeDriver();
    // Opens the one selected folder row; refuseFiles keeps a row that names
    // no folder from changing anything. True when a new folder is shown.
    bool OpenCurFolder(bool refuseFiles);
    // Drives arrived or left (the letters shown before and now).
    void PlugInOut(char before, char now);
    void RefreshLabelInfo();
    // The one selected file's full name becomes the chosen name (and the
    // edit's caption); OpenedFileIsChosen tells whether an opened file row
    // names the chosen file.
    void ChangeCurFile(UEditText* edit);
    bool OpenedFileIsChosen() const;
    bool CurrentIsCDR() const;
    // folder\name, or null (too long, or no readable folder).
    const char* BuildFullPath();
    // Runs a function button on the current folder; the views read it
    // again when it changed. endCode > 0 asks the dialog to end with it.
    void RespondToFuncBtnCommand(FileFuncId id, int& endCode);

    UBaseDialog* m_pDialog;
    UDrvComboBox* m_pDrvCombo = nullptr;
    UListView* m_pFolderList = nullptr;
    UListView* m_pFileList = nullptr;
    UWidget* m_pPathLabel = nullptr;
    UWidget* m_pMediumLabel = nullptr;
    UWidget* m_pFilesLabel = nullptr;
    UWidget* m_pDirsLabel = nullptr;
    UGraphObject* m_pOKBtn = nullptr;
    UGraphObject* m_pCancelBtn = nullptr;

    UDirView* m_pFolderView = nullptr;
    UFilesListView* m_pFilesView = nullptr;
    UFileDlgUtil* m_pFileDlgUtil = nullptr;

    char m_szPreferPath[UMAXPATH + 1] = {};
    char m_szFileName[UMAXPATH + 1] = {};
    char m_szCurPath[UMAXPATH + 1] = {};
    char m_szFullPath[UMAXPATH + 1] = {};
    char m_szMaskDrv[27] = {};
    int m_nCurDrv = -1;
    bool m_bPathValid = false;
    bool m_bHasDrive = false;
    bool m_bDrvChanged = false;

private:
    bool SetViewsDir(const char* folder, bool force);
    bool m_bRegistered = false;
};

#pragma once

#include "UBaseDialog.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UDirViewWidget;
class UDrvComboBox;
class UGraphObject;
class UWidget;
struct UChildMessage;

// A full-screen dialog that shows a drive's folders and files as a tree
// with check boxes (a two-column directory view) under a drive combo box;
// after OK the caller reads the chosen paths.
//
// The controls come from a view hook the application installs: it makes
// the title label, the drive combo box, the OK button and the directory
// view as children of the dialog, hands them over with the setters and
// binds the combo box's selection mail (0x100200C) to OnChildDriver.
// Without a hook (or without those controls) the dialog is reported, stays
// unbuilt and DoModal ends at once with Cancel.
class ZUF_GUI_EXPORT UDirViewDlg : public UBaseDialog
{
public:
    using ViewCreator = void (*)(UGraphObject* dialog);
    static ViewCreator m_pViewCreator;

    // The bool is not used; fileTypes names the supported types in the
    // title (null: "ALL"); initDir is the folder shown first; maskDrivers
    // the drives the combo box must not offer.
    UDirViewDlg(int id, short x, short y, bool unused, const char* fileTypes, const char* initDir,
                const char* maskDrivers);
    ~UDirViewDlg() override;

    unsigned long DoModal() override;
    // The drive combo box's selection changed: show the new drive.
    bool OnChildDriver(UChildMessage* mail);
    void GetAllSelFiles(std::vector<std::string>& out);

    bool IsBuilt() const { return m_bBuilt; }
    const char* GetCurDir() const { return mCurDir; }
    int GetCurDriveSel() const { return mCurDriveSel; }
    bool HasInitDir() const { return mHasInitDir; }

    // For the view hook.
    void SetTitleLabel(UWidget* label) { mTitleLabel = label; }
    void SetDriveCombo(UDrvComboBox* combo) { mDriveCombo = combo; }
    void SetOKButton(UGraphObject* button) { mOKButton = button; }
    void SetDirViewWidget(UDirViewWidget* view) { m_pDirViewWidget = view; }
    UWidget* GetTitleLabel() const { return mTitleLabel; }
    UDrvComboBox* GetDriveCombo() const { return mDriveCombo; }
    UDirViewWidget* GetDirViewWidget() const { return m_pDirViewWidget; }

private:
    bool InitUIBuilder();
    bool OnChangeDriver();

    UWidget* mTitleLabel = nullptr;
    UDrvComboBox* mDriveCombo = nullptr;
    UGraphObject* mOKButton = nullptr;
    UDirViewWidget* m_pDirViewWidget = nullptr;
    char mCurDir[256] = {};
    char mInitDir[256] = {};
    char mMaskDrivers[27] = {};
    bool mHasInitDir = false;
    int mCurDriveSel = -1;
    bool m_bBuilt = false;
};

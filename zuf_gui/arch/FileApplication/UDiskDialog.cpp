/*
 * Drives a dialog that manages the files of one folder and can also return a chosen file. m_Core
 * holds the controls, the current path and the file name; this class passes it the mail of the
 * controls and acts on its answers. The constructor must finish the hook, the drive preselection
 * and the views before m_bBuilt lets mail through. The function buttons are set again whenever the
 * drive changes, and OnOK decides whether a file may be returned.
 */
#include "UDiskDialog.h"

#include "UChildMessage.h"
#include "UComboBox.h"
#include "UDrvComboBox.h"
#include "UDrvSymbol.h"
#include "UException.h"
#include "UFileDlgConfig.h"
#include "UFileDlgTools.h"
#include "UFsObj.h"
#include "UListView.h"
#include "UMessage.h"
#include "UMessageBoxLayout.h"
#include "UPathTool.h"
#include "USelectionPromptManager.h"
#include "UWidget.h"

#include <cstring>

UDiskDialog::ViewCreator UDiskDialog::m_pViewCreator = nullptr;
const int UDiskDialog::kFuncButtonIds[kFuncButtons] = {0x1004013, 0x1004014, 0x1004018,
                                                        0x1004019, 0x100401A, 0x100401B};

namespace
{
constexpr short kDiskFolderColumn = 160;
// Indexes into m_pFuncBtns, in the order of kFuncButtonIds.
constexpr int kCopyButton = 3;
constexpr int kDiscButton = 5;
} // namespace

UDiskDialog::UDiskDialog(int id, short x, short y, short width, short height, const char* path, const char* mask)
    : UBaseDialog(id, x, y, width, height, nullptr, true), m_Core(this)
{
    SetTitle(UMessageBoxLayout::Text("File Manager"));
    m_Core.SetMask(mask);
    m_Core.SetPreferPath(path);
    if (!InitUIBuilder())
        return;
    ResetFuncButton();
    // Without the open mode there is no file to return, so the OK button is hidden.
    if (!UFileDlgConfig::m_DiskDlgOpen)
        m_Core.m_pOKBtn->SetCanBeVisible(false);
    m_Core.PreselectDrive();
    m_Core.CreateViews(false, "", true);
    EnableFuncButton(m_Core.m_bHasDrive && !m_Core.CurrentIsCDR());
    MoveCursorToItemCenter(m_Core.m_pOKBtn);
    m_Core.RefreshLabelInfo();
    m_Core.Register();
    // Until this is set the child mail handlers do nothing, so mail sent during construction
    // cannot reach views that are not made yet.
    m_bBuilt = true;
}

UDiskDialog::~UDiskDialog() = default;

void UDiskDialog::SetFuncButton(int index, UWidget* button)
{
    // An index outside 0 to 5 is ignored. A slot left null makes InitUIBuilder fail.
    if (index >= 0 && index < kFuncButtons)
        m_pFuncBtns[index] = button;
}

UWidget* UDiskDialog::GetFuncButton(int index) const
{
    return index >= 0 && index < kFuncButtons ? m_pFuncBtns[index] : nullptr;
}

bool UDiskDialog::InitUIBuilder()
{
    if (!m_Core.RunViewHook(m_pViewCreator, "the program installs the disk dialog's view hook"))
        return false;
    bool complete = m_Core.CommonControlsMade() && m_Core.m_pFileList != nullptr &&
                    m_Core.m_pFilesLabel != nullptr && m_Core.m_pDirsLabel != nullptr;
    // One missing button is enough to refuse the dialog; ResetFuncButton and EnableFuncButton use
    // the slots without a null test and rely on this.
    for (UWidget* button : m_pFuncBtns)
        complete = complete && button != nullptr;
    if (!UFileDlgCore::ControlsMade(complete))
        return false;
    m_Core.PrepareButtons();
    m_Core.PrepareDriveCombo(0);
    const short width = kDiskFolderColumn;
    m_Core.m_pFolderList->SetCellsWidth(1, &width);
    m_Core.m_pFolderList->SetSelectionMode(2);
    m_Core.m_pFileList->SetSortable(true, -1);
    m_Core.m_pFileList->SetSelectionMode(2);
    return true;
}

void UDiskDialog::ResetFuncButton()
{
    for (int i = 0; i < kFuncButtons; ++i)
    {
        m_pFuncBtns[i]->ResetId(kFuncButtonIds[i]);
        m_pFuncBtns[i]->SetFocusEnable(false);
    }
}

// Works in layers, each overriding the one before: all buttons follow the argument, then Copy is
// turned back on for an optical drive, then the disc job is turned off when no optical drive is
// counted. With a CD drive current the callers pass false, so Copy stays usable and New, Delete,
// Rename and Paste do not.
void UDiskDialog::EnableFuncButton(bool on)
{
    for (UWidget* button : m_pFuncBtns)
        button->SetEnable(on);
    if (m_Core.m_bHasDrive && m_Core.CurrentIsCDR())
        m_pFuncBtns[kCopyButton]->SetEnable(true);
    int recorders = 0;
    // The null buffer asks for no letters; the count is all that is used here.
    UDrvSymbol::Instance()->GetValidDrv(static_cast<char*>(nullptr), &recorders, MEDIUM_CDR);
    if (recorders == 0)
        m_pFuncBtns[kDiscButton]->SetEnable(false);
}

unsigned long UDiskDialog::DoModal()
{
    if (!m_bBuilt)
        return RTN_ID_CANCEL;
    return UBaseDialog::DoModal();
}

void UDiskDialog::HandleSyncMessage(UMessage* msg)
{
    // A message the core has consumed does not reach the base dialog.
    if (!m_Core.OnMaskedDrives(msg))
        UBaseDialog::HandleSyncMessage(msg);
}

// Each check that fails leaves the dialog open, except outside the open mode, where OK closes it
// with the Cancel code so that the caller takes no file.
void UDiskDialog::OnOK()
{
    if (!m_Core.m_bPathValid)
    {
        ZufErrorBox(UMessageBoxLayout::Text("Invalid path or file name string."));
        return;
    }
    if (!UFileDlgConfig::m_DiskDlgOpen)
    {
        EndDialog(RTN_ID_CANCEL);
        return;
    }
    // With no row or several rows selected, OK does nothing and shows no message.
    if (m_Core.m_pFileList->GetSelItems().size() != 1)
        return;
    UString stem;
    UPathTool::ParseFileName(UString(m_Core.m_szFileName), stem);
    UFsObj fs;
    if (!fs.PathValid(m_Core.m_szCurPath, stem.CStr()))
    {
        ZufErrorBox(UMessageBoxLayout::Text("Invalid path or file name string."));
        return;
    }
    // The extra 1 is for the separator: folder, separator and name together may have at most
    // UMAXPATH characters.
    if (std::strlen(m_Core.m_szFileName) + std::strlen(m_Core.m_szCurPath) + 1 >= UMAXPATH + 1)
    {
        ZufErrorBox(UMessageBoxLayout::Text("Path string or file name too long."));
        return;
    }
    EndDialog(RTN_ID_OK);
}

const char* UDiskDialog::GetPath()
{
    return m_Core.BuildFullPath();
}

bool UDiskDialog::OnChildDriver(UChildMessage* mail)
{
    if (m_bBuilt && m_Core.OnDriveChosen(mail))
    {
        // The new drive may be of another kind, so the buttons are set again before the labels.
        EnableFuncButton(!m_Core.CurrentIsCDR());
        m_Core.RefreshLabelInfo();
    }
    return true;
}

bool UDiskDialog::OnChildPlugInOut(UChildMessage* mail)
{
    if (m_bBuilt && m_Core.OnDrivesChanged(mail))
        EnableFuncButton(m_Core.m_bHasDrive && !m_Core.CurrentIsCDR());
    return true;
}

bool UDiskDialog::OnChildFolderList(UChildMessage* mail)
{
    // The file name belonged to the folder just left and must not be joined to the new one.
    if (m_bBuilt && m_Core.OnFolderOpened(mail, false))
        m_Core.m_szFileName[0] = 0;
    return true;
}

bool UDiskDialog::OnChildFileList(UChildMessage* mail)
{
    // A row that the core reports as chosen goes through the same checks as the OK button.
    if (m_bBuilt && m_Core.OnFileRow(mail, nullptr))
        OnOK();
    return true;
}

bool UDiskDialog::OnChildCommand(UChildMessage* mail)
{
    FileFuncId id = FILE_FUNC_NONE;
    // Before the dialog is built each command counts as none. The id is used just for the function
    // buttons.
    switch (m_bBuilt ? m_Core.CommandOf(mail, id) : UFileDlgCore::COMMAND_NONE)
    {
    case UFileDlgCore::COMMAND_OK: OnOK(); break;
    case UFileDlgCore::COMMAND_CANCEL: OnCancel(); break;
    case UFileDlgCore::COMMAND_FUNCTION:
    {
        // A function ends the dialog by setting a positive code; the starting -1 keeps it open.
        int endCode = -1;
        m_Core.RespondToFuncBtnCommand(id, endCode);
        if (endCode > 0)
            EndDialog(static_cast<unsigned long>(endCode));
        break;
    }
    default: break;
    }
    return true;
}

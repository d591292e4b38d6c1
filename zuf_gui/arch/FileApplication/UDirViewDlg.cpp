/*
 * Runs a dialog that pairs a drive combo box with a checkable folder tree. The constructor copies
 * its texts, lets the view hook make the controls, then selects the drive and fills the tree. A
 * later drive choice arrives through OnChildDriver and is either accepted or rolled back to the
 * last accepted drive and folder, which mCurDriveSel and mCurDir hold.
 */
#include "UDirViewDlg.h"

#include "UChildMessage.h"
#include "UDirModel.h"
#include "UDirViewWidget.h"
#include "UDrvComboBox.h"
#include "UException.h"
#include "UFileDlgTools.h"
#include "UFileFind.h"
#include "UMediumFile.h"
#include "UMessageBoxLayout.h"
#include "USelectionPromptManager.h"
#include "UZufGuiDataExchangeCenter.h"

#include <cstring>
#include <string>

UDirViewDlg::ViewCreator UDirViewDlg::m_pViewCreator = nullptr;

namespace
{
constexpr int kComboListHeight = 62;
constexpr int kNothingMatches = 24;

void CopyBounded(char* target, size_t size, const char* text)
{
    // Cut to the buffer on purpose: the rest of the buffer is zeroed, as the
    // fixed-size records it fills are compared and copied whole.
    const char* from = text != nullptr ? text : "";
    // One byte is kept for the terminator, so size must be at least 1; a 256-byte buffer takes up
    // to 255 characters.
    const size_t length = strnlen(from, size - 1);
    std::memcpy(target, from, length);
    std::memset(target + length, 0, size - length);
}

// Whether the folder of a drive text ("X:") can be read: the view itself
// shows an unreadable drive as an empty root.
bool DriveReadable(const char* drive)
{
    if (drive == nullptr || drive[0] == 0)
        return false;
    UFileFind find;
    FS_NODE_DATA entry;
    // "D:" becomes "D:\*.*", the root of the drive.
    const std::string pattern = std::string(drive) + "\\*.*";
    if (find.GetFirst(pattern.c_str(), entry))
    {
        find.GetDone();
        return true;
    }
    // An empty root finds no entry but still counts as readable.
    return find.GetErrorCode() == kNothingMatches;
}

short ScreenWidth()
{
    return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth();
}

short ScreenHeight()
{
    return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenHeight();
}
} // namespace

UDirViewDlg::UDirViewDlg(int id, short x, short y, bool, const char* fileTypes, const char* initDir,
                         const char* maskDrivers)
    : UBaseDialog(id, x, y, ScreenWidth(), ScreenHeight(), nullptr, true)
{
    // Both copies come before InitUIBuilder, which passes mMaskDrivers to the combo box. A null
    // argument leaves its buffer empty.
    if (initDir != nullptr)
        CopyBounded(mInitDir, sizeof(mInitDir), initDir);
    if (maskDrivers != nullptr)
        CopyBounded(mMaskDrivers, sizeof(mMaskDrivers), maskDrivers);
    if (!InitUIBuilder())
        return;
    // "*.abc" gives "Supported File Type: *.abc", and null gives "Supported File Type:ALL".
    const std::string caption = fileTypes != nullptr ? std::string("Supported File Type") + ": " + fileTypes
                                                     : std::string("Supported File Type") + ":" + "ALL";
    mTitleLabel->SetCaption(caption.c_str());
    // The returned index is kept as the selection to go back to when a later drive is refused.
    mCurDriveSel = UFileDlgTools::SetPreferDrv(mDriveCombo, mInitDir);
    mHasInitDir = mInitDir[0] != 0;
    CopyBounded(mCurDir, sizeof(mCurDir), mInitDir);
    const short widths[2] = {380, 150};
    m_pDirViewWidget->InitView(DIR_VIEW_FOLDER_TREE, mInitDir, 2, widths);
    m_pDirViewWidget->SetBorderStyle(3, true);
    MoveCursorToItemCenter(mOKButton);
    // Set last, so that selection mail sent while the constructor picks the drive is ignored and
    // an early return leaves DoModal answering Cancel.
    m_bBuilt = true;
}

UDirViewDlg::~UDirViewDlg() = default;

bool UDirViewDlg::InitUIBuilder()
{
    if (m_pViewCreator == nullptr)
    {
        UException::Assert("m_pViewCreator", "the program installs the directory dialog's view hook", __FILE__,
                           __LINE__);
        return false;
    }
    m_pViewCreator(this);
    // The hook returns nothing, so its success is judged by the controls it handed over.
    if (mTitleLabel == nullptr || mDriveCombo == nullptr || mOKButton == nullptr || m_pDirViewWidget == nullptr)
    {
        UException::Assert("mTitleLabel && mDriveCombo && mOKButton && m_pDirViewWidget", "", __FILE__, __LINE__);
        return false;
    }
    mOKButton->ResetId(static_cast<int>(RTN_ID_OK));
    mDriveCombo->SetMaxListHeight(kComboListHeight);
    mDriveCombo->SetListHeight(kComboListHeight);
    mDriveCombo->SetMaskDriver(mMaskDrivers);
    mDriveCombo->InputEnable(false);
    return true;
}

unsigned long UDirViewDlg::DoModal()
{
    if (!m_bBuilt)
        return RTN_ID_CANCEL;
    return UBaseDialog::DoModal();
}

bool UDirViewDlg::OnChildDriver(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == UComboBox::MAIL_ITEM_CHOSEN && m_bBuilt)
        OnChangeDriver();
    return true;
}

bool UDirViewDlg::OnChangeDriver()
{
    // The readability test runs first, so the tree is not touched for a drive that fails it. On
    // success mCurDir becomes the bare drive text, such as "D:", and no longer the initial folder.
    std::string drive = mDriveCombo->GetCaption();
    // A drive whose root cannot be read is refused like one that cannot be
    // shown at all.
    if (DriveReadable(drive.c_str()) && m_pDirViewWidget->SetDir(drive.c_str()))
    {
        CopyBounded(mCurDir, sizeof(mCurDir), drive.c_str());
        mCurDriveSel = mDriveCombo->GetCurSel();
        return true;
    }
    ZufMessageBox(UMessageBoxLayout::Text("Can't open the selected disk!"), UMessageBoxLayout::Text("Warning"));
    // Combo box and tree go back together, so the drive shown keeps matching the folder shown.
    mDriveCombo->SetCurSel(mCurDriveSel);
    m_pDirViewWidget->SetDir(mCurDir);
    return false;
}

void UDirViewDlg::GetAllSelFiles(std::vector<std::string>& out)
{
    if (m_pDirViewWidget == nullptr)
    {
        UException::Assert("NULL != m_pDirViewWidget", "", __FILE__, __LINE__);
        out.clear();
        return;
    }
    m_pDirViewWidget->GetAllSelFiles(out);
}

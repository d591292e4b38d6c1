/*
 * Holds the folder logic shared by the directory views, while derived classes fill the rows.
 * SetDir stores the folder, ChangeDir completes its backslash and calls InitView, and m_bOpened
 * then decides whether Update runs. StartSearch and OpticalWithDisc help tell an empty folder from
 * an unreadable one.
 */
#include "UDirView.h"

#include "RudevUrudev.h"
#include "UDrvSymbol.h"
#include "UFileFind.h"
#include "UMediumFile.h"
#include "UMessageBoxLayout.h"
#include "UOpticalDiscUtil.h"
#include "USelectionPromptManager.h"

namespace
{
constexpr int kNothingMatches = 24;
constexpr int kMaxPath = 255;
} // namespace

UDirView::UDirView(const UString& folder)
    : m_pCtrlFactory(RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog)), m_strDir(folder)
{
}

UDirView::~UDirView() = default;

bool UDirView::SetDir(const UString& folder, bool force)
{
    // The stored text normally ends in a backslash, so "C:\dir" differs from a stored "C:\dir\"
    // and is read again.
    if (!force && folder == m_strDir)
        return false;
    m_strDir = folder;
    ChangeDir();
    if (!m_bOpened)
        return false;
    Update();
    return true;
}

UString UDirView::GetDir()
{
    return m_strDir;
}

void UDirView::ChangeDir()
{
    InitPath();
    InitView(UString());
}

void UDirView::InitPath()
{
    if (m_strDir.Length() > kMaxPath)
    {
        ZufErrorBox(UMessageBoxLayout::Text("Path string or file name too long."));
        return;
    }
    if (m_strDir.Length() == 0 || m_strDir[m_strDir.Length() - 1] != '\\')
        m_strDir += "\\";
}

UString UDirView::FolderOf(const UString& folder) const
{
    return folder.Length() > 0 ? folder : m_strDir;
}

bool UDirView::StartSearch(UFileFind& find, const UString& folder, FS_NODE_DATA& entry, bool* empty)
{
    // The folder must already end in a backslash: "C:\dir\" gives "C:\dir\*.*".
    const UString pattern = folder + "*.*";
    const bool found = find.GetFirst(pattern.CStr(), entry);
    if (empty != nullptr)
        *empty = !found && find.GetErrorCode() == kNothingMatches;
    return found;
}

bool UDirView::OpticalWithDisc(const UString& folder)
{
    // The first character is taken as the drive letter; an empty folder gives 0 and no drive is
    // asked.
    const char letter = folder.Length() > 0 ? folder[0] : 0;
    if (letter == 0 || UDrvSymbol::Instance()->GetMediumType(letter) != MEDIUM_CDR)
        return false;
    return UOpticalDiscUtil::Instance()->IsExitCD(letter);
}

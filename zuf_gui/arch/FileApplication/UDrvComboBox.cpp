/*
 * Keeps a combo box of drive letters in step with the drives of the system. InitDriverList builds
 * the list from the drive table, leaves out masked and network drives, and selects the drive that
 * ConfirmValidDrver settles on. Two subscribed messages report drives that come, go or change
 * state; the handlers update the list and mail the parent the letter shown before and after. The
 * default path in UFileUtil is shared state: it steers the selection and is put back to the
 * initial path when its drive is masked or lost.
 */
#include "UDrvComboBox.h"

#include "UDrvSymbol.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UMessage.h"

#include <cstring>

// Holds the drive text ConfirmValidDrver makes up. It is static, so the next such call on any
// combo box overwrites it.
char UDrvComboBox::m_pTemp[4] = {};

namespace
{
bool IsDriveLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The drive letter a path starts with, upper case; 0 when it starts with
// none (null, empty, "/" and relative paths).
char DriveOf(const char* path)
{
    if (path == nullptr)
        return 0;
    char c = path[0];
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    return IsDriveLetter(c) ? c : 0;
}

bool DriveActive(char letter)
{
    return letter != 0 && UDrvSymbol::Instance()->GetDrvActive(letter) &&
           UDrvSymbol::Instance()->GetMediumType(letter) != MEDIUM_NONE;
}

// The present drive letters of the table, in letter order.
int PresentLetters(char* letters)
{
    char keys[257] = {};
    int count = 0;
    UDrvSymbol::Instance()->GetActiveDrv(keys, &count);
    int n = 0;
    // At most 256 keys are read, so the caller's array needs 257 bytes to hold the letters and the
    // terminator. Keys outside A to Z are dropped.
    for (int i = 0; i < count && i < 256; ++i)
        if (IsDriveLetter(keys[i]))
            letters[n++] = keys[i];
    letters[n] = 0;
    return n;
}
} // namespace

UDrvComboBox::UDrvComboBox(UObject* parent, int id, int x, int y, int width, int height, short listHeight,
                           UCtrlAbstractFactory* factory, const char* mask)
    : UMXComboBox(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                  static_cast<short>(height), factory)
{
    SetListHeight(listHeight);
    std::memset(m_szMask, 0, sizeof(m_szMask));
    if (mask != nullptr && mask[0] != 0)
    {
        // The buffer was zeroed and its last byte is not written, so a longer mask is cut but
        // still terminated.
        std::strncpy(m_szMask, mask, sizeof(m_szMask) - 1);
        // Must come before the list is built, as the selection starts from the default path.
        ResetDefaultPathOn(0);
    }
    InitDriverList();
    SubscribeMessage(MSG_DRIVES_CHANGED);
    SubscribeMessage(MSG_DRIVE_STATE);
}

UDrvComboBox::~UDrvComboBox()
{
    UnSubscribeMessage(MSG_DRIVES_CHANGED);
    UnSubscribeMessage(MSG_DRIVE_STATE);
}

void UDrvComboBox::SetMaskDriver(const char* mask)
{
    // Null is reported and the old mask stays; an empty string removes the mask.
    if (mask == nullptr)
    {
        UException::Assert("mask", "", __FILE__, __LINE__);
        return;
    }
    std::memset(m_szMask, 0, sizeof(m_szMask));
    std::strncpy(m_szMask, mask, sizeof(m_szMask) - 1);
    ResetDefaultPathOn(0);
    FillDriverList();
    UpdateList();
}

// With a letter, resets the default path if it lies on that drive; with 0, if it lies on a masked
// drive. For a default of "D:\x", the letter D resets it and E does not, while 0 resets it under
// the mask "CD". A default path without a drive letter is left alone.
void UDrvComboBox::ResetDefaultPathOn(char letter)
{
    const char drive = DriveOf(UFileUtil::m_szDefaultPath);
    if (drive == 0 || (letter != 0 ? drive != letter : !IsMaskDrv(drive)))
        return;
    std::strncpy(UFileUtil::m_szDefaultPath, UFileUtil::m_szInitPath, sizeof(UFileUtil::m_szDefaultPath) - 1);
    // strncpy writes no terminator when the source fills the buffer.
    UFileUtil::m_szDefaultPath[sizeof(UFileUtil::m_szDefaultPath) - 1] = 0;
}

bool UDrvComboBox::IsMaskDrv(char letter) const
{
    // The mask is a run of letters ended by zero, compared with case, so it has to be upper case
    // to match the list: "CD" hides C and D.
    for (int i = 0; i < kMaskSize && m_szMask[i] != 0; ++i)
        if (m_szMask[i] == letter)
            return true;
    return false;
}

bool UDrvComboBox::IsNetDiskDrv(char letter) const
{
    return UDrvSymbol::Instance()->GetMediumType(letter) == MEDIUM_NETWORK;
}

void UDrvComboBox::FillDriverList()
{
    InitDriverList();
}

void UDrvComboBox::InitDriverList()
{
    Clear();
    // An earlier fill that found no drive may have left the box disabled.
    SetEnable(true);
    char letters[257];
    const int n = PresentLetters(letters);
    for (int i = 0; i < n; ++i)
    {
        if (IsMaskDrv(letters[i]) || IsNetDiskDrv(letters[i]))
            continue;
        const char text[3] = {letters[i], ':', 0};
        InsertString(text);
    }
    const char* shown = ConfirmValidDrver(UFileUtil::m_szDefaultPath);
    if (shown == nullptr)
    {
        // No drive can be shown, so the box is emptied and disabled, and ShownLetter gives 0 until
        // a drive is added.
        Clear();
        SetEnable(false);
        return;
    }
    const char letter = DriveOf(shown);
    for (int i = 0; i < GetCount(); ++i)
    {
        const char* entry = GetString(i);
        if (entry != nullptr && entry[0] == letter)
        {
            SetCurSel(i);
            break;
        }
    }
}

// Tries the drive of the path, then that of the default path, then the first present letter that
// is neither masked nor one of those two. With C, D and E present, E masked and D without a
// medium, the path "E:\x" and the default "D:\" give "C:". The result points to the argument, the
// shared default path or m_pTemp, so the caller must not free it; null means no drive is left.
const char* UDrvComboBox::ConfirmValidDrver(const char* path)
{
    const char pathDrive = DriveOf(path);
    if (pathDrive != 0 && DriveActive(pathDrive) && !IsMaskDrv(pathDrive))
        return path;
    const char defaultDrive = DriveOf(UFileUtil::m_szDefaultPath);
    if (defaultDrive != 0 && DriveActive(defaultDrive) && !IsMaskDrv(defaultDrive))
        return UFileUtil::m_szDefaultPath;
    char letters[257];
    const int n = PresentLetters(letters);
    for (int i = 0; i < n; ++i)
    {
        const char c = letters[i];
        if (c == pathDrive || c == defaultDrive || IsMaskDrv(c))
            continue;
        m_pTemp[0] = c;
        m_pTemp[1] = ':';
        m_pTemp[2] = 0;
        return m_pTemp;
    }
    return nullptr;
}

// Packs the list in place, keeping its order, and lowers count. Entries are numbers with 0 for A:
// under the mask "C", the list 2, 3 becomes 3 with count 1. Numbers over 25 are kept, and
// DriverChange reports them on plug-in.
void UDrvComboBox::ClearMaskDrv(int& count, char* drives)
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        const int number = static_cast<unsigned char>(drives[i]);
        if (number <= 25 && IsMaskDrv(static_cast<char>('A' + number)))
            continue;
        drives[kept++] = drives[i];
    }
    count = kept;
}

char UDrvComboBox::ShownLetter()
{
    const int sel = GetCurSel();
    if (sel < 0 || sel >= GetCount())
        return 0;
    const char* text = GetString(sel);
    return text != nullptr ? text[0] : 0;
}

void UDrvComboBox::DriverChange(bool plugIn, int count, char* drives)
{
    ClearMaskDrv(count, drives);
    // When all the named drives are masked, the parent gets no mail.
    if (count <= 0)
        return;
    const int before = GetCurSel();
    if (before >= 0 && GetCount() == 0)
        UException::Assert("GetCount() > 0", "", __FILE__, __LINE__);
    if (before < 0 && GetCount() > 0)
        UException::Assert("GetCount() == 0", "", __FILE__, __LINE__);
    const char previous = ShownLetter();
    char now = previous;
    if (plugIn)
    {
        for (int i = 0; i < count; ++i)
        {
            const int number = static_cast<unsigned char>(drives[i]);
            if (number > 25)
            {
                UException::Assert("drv_list[i] >= 0 && drv_list[i] <= 25", "", __FILE__, __LINE__);
                continue;
            }
            const char text[3] = {static_cast<char>('A' + number), ':', 0};
            InsertString(text);
        }
        SortList();
        // A drive already shown stays the choice; the first entry is selected just when nothing
        // was shown.
        if (previous == 0 && GetCount() > 0)
        {
            SetCurSel(0);
            SetEnable(true);
            now = ShownLetter();
        }
    }
    else
    {
        if (before < 0)
            UException::Assert("index >= 0", "", __FILE__, __LINE__);
        bool shownLeft = false;
        for (int i = 0; i < count; ++i)
            if (previous != 0 && static_cast<unsigned char>(drives[i]) == previous - 'A')
                shownLeft = true;
        if (shownLeft)
        {
            // The refill below takes its selection from the default path, so a path on the lost
            // drive has to be reset first.
            ResetDefaultPathOn(previous);
            FillDriverList();
        }
        else
        {
            for (int i = count - 1; i >= 0; --i)
            {
                const int number = static_cast<unsigned char>(drives[i]);
                for (int e = 0; e < GetCount(); ++e)
                {
                    const char* text = GetString(e);
                    if (text != nullptr && text[0] == 'A' + number)
                    {
                        RemoveString(e);
                        // Removing an entry shifts those after it, so the scan stops and the next
                        // drive starts again from the top.
                        break;
                    }
                }
            }
        }
        UpdateList();
        now = ShownLetter();
    }
    // Sent even if the shown drive stayed the same; both letters are then equal, and 0 stands for
    // no drive. If D was shown and is lost and C takes its place, the parent gets D and C.
    MailToParent(MAIL_DRIVE_CHANGED, static_cast<short>(static_cast<unsigned char>(previous)),
                 static_cast<unsigned char>(now));
}

void UDrvComboBox::OnDrivesChanged(UMessage* msg)
{
    if (msg->LParam == 0)
    {
        UException::Assert("pMsg->LParam", "", __FILE__, __LINE__);
        return;
    }
    // The low byte of WParam is the count and the next byte tells plug-in from removal: 0x0102
    // means two drives were added. LParam points to the drive numbers.
    int count = msg->WParam & 0xFF;
    if (count <= 0)
    {
        UException::Assert("count > 0", "", __FILE__, __LINE__);
        return;
    }
    // The message names at most 32 drives; a longer count is cut to what
    // was copied, so the walk never leaves the copy.
    char drives[kMaskSize];
    if (count > kMaskSize)
        count = kMaskSize;
    // A copy is needed because ClearMaskDrv rewrites the array, which belongs to the sender.
    std::memcpy(drives, reinterpret_cast<const void*>(msg->LParam), static_cast<size_t>(count));
    DriverChange(((msg->WParam >> 8) & 0xFF) != 0, count, drives);
}

void UDrvComboBox::OnDriveState(UMessage* msg)
{
    // A nonzero state changes nothing here. For zero, LParam carries a drive letter, not a number
    // as in the other message.
    if (msg->WParam != 0)
        return;
    const char letter = static_cast<char>(msg->LParam & 0xFF);
    if (IsMaskDrv(letter) || GetCurSel() < 0)
        return;
    // The loss of a drive that is not shown leaves the list as it is.
    if (ShownLetter() != letter)
        return;
    ResetDefaultPathOn(letter);
    FillDriverList();
    UpdateList();
    MailToParent(MAIL_DRIVE_CHANGED, static_cast<short>(static_cast<unsigned char>(letter)),
                 static_cast<unsigned char>(ShownLetter()));
}

void UDrvComboBox::HandleSyncMessage(UMessage* msg)
{
    // The two drive messages end here; anything else, null included, is passed on.
    if (msg != nullptr && msg->Message == MSG_DRIVES_CHANGED)
    {
        OnDrivesChanged(msg);
        return;
    }
    if (msg != nullptr && msg->Message == MSG_DRIVE_STATE)
    {
        OnDriveState(msg);
        return;
    }
    UComboBox::HandleSyncMessage(msg);
}

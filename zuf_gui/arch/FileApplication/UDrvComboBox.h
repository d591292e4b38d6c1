#pragma once

#include "UMXComboBox.h"
#include "ZufGuiExport.h"

// The drive selector of the file dialogs: one entry "X:" per present drive
// letter of the drive table, without the letters of its mask and without
// network drives. It follows drives that arrive or leave (published
// MSG_DRIVES_CHANGED and MSG_DRIVE_STATE) and tells its parent with
// MAIL_DRIVE_CHANGED (wParam the letter shown before, lParam the letter
// shown now, 0 for none) when the drive it shows may have changed.
//
// Only letters are listed: the key "/" of the drive table (the system's own
// disk) is never an entry.
class ZUF_GUI_EXPORT UDrvComboBox : public UMXComboBox
{
public:
    static constexpr int MSG_DRIVES_CHANGED = 0x100002B;
    static constexpr int MSG_DRIVE_STATE = 0x100004E;
    static constexpr int MAIL_DRIVE_CHANGED = 0x1002044;
    static constexpr int kMaskSize = 32;

    UDrvComboBox(UObject* parent, int id, int x, int y, int width, int height, short listHeight,
                 UCtrlAbstractFactory* factory, const char* mask);
    ~UDrvComboBox() override;

    void HandleSyncMessage(UMessage* msg) override;

    // Replaces the mask (at most 32 letters) and rebuilds the list; a
    // default folder on a newly masked drive goes back to its initial value.
    void SetMaskDriver(const char* mask);
    const char* GetMaskInfo() const { return m_szMask; }

protected:
    virtual void DriverChange(bool plugIn, int count, char* drives);
    virtual void FillDriverList();

private:
    void InitDriverList();
    // The path itself, the default folder, or "X:" of another present
    // drive (in a buffer shared by every box); null when there is none.
    const char* ConfirmValidDrver(const char* path);
    // Drops the masked drive numbers, keeping the order.
    void ClearMaskDrv(int& count, char* drives);
    bool IsMaskDrv(char letter) const;
    bool IsNetDiskDrv(char letter) const;
    // The default folder goes back to its initial value when it lies on
    // the letter (any masked letter when letter is 0).
    void ResetDefaultPathOn(char letter);
    char ShownLetter();
    void OnDrivesChanged(UMessage* msg);
    void OnDriveState(UMessage* msg);

    char m_szMask[kMaskSize];
    static char m_pTemp[4];
};

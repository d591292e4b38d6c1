#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UButtonWithPtn;
class UPieGraph;

// The patient disk's status for a tool bar: a pie of used and free space
// while enough is free, a disk-full picture once the free space reaches the
// warning level ("PatDiskStartWarning", a fraction of the disk).
class ZUF_GUI_EXPORT UDisplayDiskSpace : public UWidget
{
public:
    // lParam: the tip text (const char*) of the pie and the full button.
    static constexpr int MSG_SET_TIP = 0x100110C;
    // lParam: the used space in percent.
    static constexpr int MSG_USED_PERCENT = 0x100110D;
    // lParam 1: able to become visible and shown; other: hidden and unable.
    static constexpr int MSG_SHOW = 0x100110E;
    static constexpr int SECTOR_USED = 1;
    static constexpr int SECTOR_FREE = 2;

    UDisplayDiskSpace(UObject* parent, int id, short x, short y, short width, short height);
    ~UDisplayDiskSpace() override;
    UDisplayDiskSpace(const UDisplayDiskSpace&) = delete;
    UDisplayDiskSpace& operator=(const UDisplayDiskSpace&) = delete;

    void HandleSyncMessage(UMessage* msg) override;

    UPieGraph* GetPieGraph() const { return m_pPieGraph; }
    UButtonWithPtn* GetFullButton() const { return m_pFullButton; }

    // The warning fraction and the last percentage shown are kept for the
    // process; tests start afresh with this.
    static void ResetProcessStateForTesting();

private:
    void ShowUsedPercent(int used);

    UPieGraph* m_pPieGraph;
    UButtonWithPtn* m_pFullButton;
    unsigned m_nUsedColor;
    unsigned m_nFreeColor;
};

#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

class UTPSliderPopUpTimer;

// A pop-up that floats over a slider on the topmost layer. It stays while
// it is touched again within 3 seconds or while the cursor rests on it, and
// tells its logical parent when it goes away.
class HALDEN_EXPORT UTPSliderPopUp : public UWidget
{
public:
    static constexpr unsigned kCloseDelayUs = 3000000;
    // Request to the logical parent: the pop-up is being destroyed.
    static constexpr int REQ_POPUP_GONE = 0x10020D9;

    UTPSliderPopUp(short x, short y, short width, short height);
    ~UTPSliderPopUp() override;

    // Shows the pop-up and (re)arms the close timer.
    virtual void OpenWidget();
    // Hides the pop-up unless the cursor lies over it (then it waits again).
    virtual void CloseWidget();
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }
    UObject* GetLogicalparent() override { return m_pLogicalParent; }
    bool IsTimerArmed() const;

private:
    UObject* m_pLogicalParent = nullptr;
    UTPSliderPopUpTimer* mTimer;
};

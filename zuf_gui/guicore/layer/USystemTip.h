#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

struct UMessage;

// Shows a text on the help bar for a given time and takes it away again.
// The system layer makes one; callers send it 0x1001015 with the display
// time in milliseconds as wParam and the text's address as lParam. The time
// is counted in the 10-ms ticks of the time-tick message, to which the tip
// subscribes only while a text is shown. Main task only.
class ZUF_GUI_EXPORT USystemTip : public UObject
{
public:
    enum : int
    {
        Id_SystemTip = -2,
        Id_HelpBar = 0x100100E,
        MSG_TIME_TICK = 0x1000002,
        MSG_SHOW_TIP = 0x1001015,
        MSG_REMOVE_TIP = 0x1001016,
    };

    explicit USystemTip(UObject* parent);
    ~USystemTip() override;

    const char* GetClassName() const override { return "USystemTip"; }
    void HandleSyncMessage(UMessage* msg) override;

    virtual void OnRequested(UMessage* msg);
    virtual void TimeOut();
    virtual void OnTimeTick(int ticks);

    int GetDisplayTime() const { return m_DisplayTime; }
    int GetElapsedTicks() const { return m_ElapsedTicks; }
    bool IsTicking() const { return m_bTicking; }

protected:
    void SubscribeTimeTickMsg(bool subscribe);

private:
    int m_DisplayTime = -1;
    int m_ElapsedTicks = 0;
    bool m_bTicking = false;
};

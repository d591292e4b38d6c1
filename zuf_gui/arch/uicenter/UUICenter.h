#pragma once

#include "UObject.h"
#include "UUiCenterBase.h"
#include "UUiQueue.h"
#include "ZufGuiExport.h"

#include <string>

class UFuncItem;
class UUiLog;

// The object through which the message manager drains the two UI queues:
// each event's function is looked up in the function library, events of
// disabled functions are dropped, and the message the function describes
// is built and recorded in the operation log. It is also the one place
// where functions are enabled, disabled, switched off, checked and masked;
// every change is published so that buttons, menus and soft keys redraw.
//
// GUI start-up creates one as a child of the message manager and hands it
// over with MSG_INSTALL_UI_CENTER, lParam the centre as a UUiCenterBase
// pointer (the manager knows no other base of it).
//
// Main task only.
class ZUF_GUI_EXPORT UUICenter : public UObject, public UUiCenterBase
{
public:
    static constexpr int Id_UICenter = 0x1000002;
    static constexpr int Id_MsgManager = 0x1000001;
    static constexpr int Id_HelpBar = 0x100100E;

    // Published.
    static constexpr int MSG_FUNC_CHECKED = 0x1000016;
    static constexpr int MSG_FUNCS_OFF = 0x100000D;
    static constexpr int MSG_FUNC_EN_STATES = 0x100000E;
    // Sent to the help bar: show a caption, then keep it up for a while.
    static constexpr int MSG_HELP_CAPTION = 0x1001015;
    static constexpr int MSG_HELP_DURATION = 0x1001025;
    // Handled.
    static constexpr int MSG_MASK_FUNCS = 0x100101C;
    static constexpr int MSG_RELINQUISH_MASK = 0x100101D;
    static constexpr int MSG_SET_FUNC_DISABLE = 0x1001022;
    static constexpr int MSG_SET_FUNCS_OFF = 0x1001023;
    static constexpr int MSG_ONLINE_HELP = 0x1001024;
    static constexpr int MSG_SET_FUNC_CHECKED = 0x100102B;
    static constexpr int MSG_SUSPEND = 0x1001040;
    static constexpr int MSG_RESUME = 0x1001042;
    static constexpr int MSG_ENABLE_FUNCS = 0x10010A7;
    static constexpr int MSG_DISABLE_FUNCS = 0x10010C3;
    // Sent by start-up to the message manager.
    static constexpr int MSG_INSTALL_UI_CENTER = 0x10010BD;

    // Operation-log kinds of events from the first and the second queue.
    static constexpr int kLogKindUi1 = 10;
    static constexpr int kLogKindUi2 = 11;

    // Registers as Id_UICenter under the parent, resets the function
    // library and publishes every enable state. The log is not owned and
    // may be null.
    UUICenter(UObject* parent, UUiLog* log);
    ~UUICenter() override;

    bool PeekUi1(UMessage* msg) override;
    bool PeekUi2(UMessage* msg) override;
    // Takes one event of the second queue and hands it to the UI log;
    // false when the queue is empty.
    bool GetUi2(UStandardUi* ui_p);

    void HandleSyncMessage(UMessage* msg) override;

    void PublishAllFuncEnState();
    // An entry of the process-wide operation log.
    void OperationLog(int funcId, int kind, UMessage* msg);
    // "<name>: <action>" (either may be null) to the logger "zuvavir.state",
    // unless it repeats the text this centre wrote last.
    void OperationLog(const char* name, const char* action);

protected:
    // Builds the message of the event into msg; false when the event
    // produces none (unknown or disabled function, or help shown instead).
    bool TransformUi(const UStandardUi& ui, UMessage* msg);

    void OnMsgFuncSetDisable(UMessage* msg);
    void OnMsgFuncSetOff(UMessage* msg);
    void OnMsgFuncSetChecked(UMessage* msg);
    void OnMsgOnlineHelp();
    void OnChangeFuncsEnableState(UMessage* msg, bool disable);

private:
    // Shows the function's help on the help bar and ends online-help mode.
    void ShowOnlineHelp(const UFuncItem& item);
    int OnlineHelpDuration();

    bool m_bOnlineHelp;
    UUiLog* m_pUiLog;
    // Read from the layout information on first use; -1 until then.
    int m_nOnlineHelpDuration;
    std::string m_LastStateText;
};

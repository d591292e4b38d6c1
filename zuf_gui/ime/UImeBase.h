#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

#include <map>
#include <string>
#include <vector>

class UStringArray;

// The base of the input-method engines. The manager routes every key to
// the active engine's MsgKeyChar, whose verdict says what becomes of it:
// 0 the key goes on to the focused control, 1 it is consumed, 2 GetResult
// holds composed text that replaces the characters the control accepted
// since the composition began (the valid input count). The engine keeps
// the flags the manager sets and talks to the IME bar control by id.
class ZUF_GUI_EXPORT UImeBase : public UObject
{
public:
    enum : int
    {
        MSG_EXIT = 0x1000008,
        MSG_CAPS_LOCK = 0x1000020,
        MSG_IME_BAR_WANTED = 0x10000DE,
        MSG_KEY = 0x1002038,
        Id_ImeBarCtrl = 0x1001005,
        // The bar control's messages.
        MSG_DESTROY_BAR = 0x1002036,
        MSG_MOVE_CARET = 0x1002037,
        MSG_CARET_POSITION = 0x1002038,
        MSG_SET_CANDIDATES = 0x1002039,
        MSG_SHOW_CODE = 0x100203A,
        MSG_NEW_EN_BAR = 0x1002058,
        // Asked of 0x1000004 with wParam 9: non-zero while Caps Lock is on.
        MSG_QUERY_KEY_STATE = 0x1001080,
        Id_KeyStateOwner = 0x1000004,
        // A candidate picked on the bar comes as this plus its position.
        CANDIDATE_KEY_BASE = 1024,
    };
    enum Verdict : int
    {
        PASS_ON = 0,
        CONSUMED = 1,
        RESULT_READY = 2,
    };

    UImeBase();
    // Destroys the bar and drops the exit message.
    ~UImeBase() override;

    UImeBase(const UImeBase&) = delete;
    UImeBase& operator=(const UImeBase&) = delete;

    // lParam: the key in the low 32 bits, the modifier word in the high 32.
    virtual int MsgKeyChar(UMessage* msg) = 0;
    virtual char* GetResult() = 0;
    // Ends the composition; true when something was closed.
    virtual bool OnESC();
    virtual int GetImeMethod() const { return m_nImeMethod; }
    // The characters to erase before the result.
    virtual int GetBacksLen() { return 0; }
    virtual void GetFrameInfo(std::map<int, int>& frames, short& currentFrame, int& loaded);
    virtual bool CreateImeBar();
    virtual bool ReleaseImeBar();

    // Esc (0x1000008), Caps Lock (0x1000020) and keys (0x1002038).
    void HandleSyncMessage(UMessage* msg) override;

    static bool GetShiftPressed(unsigned long modifiers) { return (modifiers & 0x1u) != 0; }
    static bool GetAltPressed(unsigned long modifiers) { return (modifiers & 0x2u) != 0; }
    static bool GetAltGrPressed(unsigned long modifiers) { return (modifiers & 0x10u) != 0; }
    void OnCapsLock(UMessage* msg);
    void SubScribeExitMsg(bool on);

    void SetImeMethod(int method) { m_nImeMethod = method; }
    void SetImeBarId(int id) { m_nImeBarId = id; }
    int GetImeBarId() const { return m_nImeBarId; }
    void SetIntelligent(bool on) { m_bIntelligent = on; }
    bool GetIntelligent() const { return m_bIntelligent; }
    int GetValidInputCnt() const { return m_nValidInputCnt; }
    void ClearValidInputCnt() { m_nValidInputCnt = 0; }
    // Adds the change; a count that drops to 0 or below ends the composition.
    void UpdateValidInputCnt(int change);
    bool IsDigitalSelected() const { return m_bDigitalSelected; }
    void SetDigitalSelected(bool on) { m_bDigitalSelected = on; }
    bool IsPassword() const { return m_bPassword; }
    void SetIsPassword(bool on) { m_bPassword = on; }
    bool IsCapsLock() const { return m_bCapsLock; }
    bool IsExitSubscribed() const { return m_bExitSubscribed; }

    // The candidates as the bar control takes them.
    static UStringArray ToStringArray(const std::vector<std::string>& words);

protected:
    // Asks the key-state owner whether Caps Lock is on.
    bool QueryCapsLock();
    long long SendToBar(int message, long long lParam, short wParam = 0);
    void SetCapsLock(bool on) { m_bCapsLock = on; }

private:
    bool m_bExitSubscribed = false;
    int m_nImeMethod = 0;
    bool m_bCapsLock = false;
    int m_nImeBarId = Id_ImeBarCtrl;
    // The manager sets it before the first key; edit fields on focus.
    bool m_bIntelligent = false;
    int m_nValidInputCnt = 0;
    bool m_bDigitalSelected = true;
    bool m_bPassword = false;
};

#pragma once

#include "UMenuItemElem.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UImage;
class UMultiEncoderResApplicant;
class UParamToStr;

// The menu entry that shows and steps a parameter: its caption is the
// parameter's name, its value is shown as text (or as an icon per value). A
// left click steps the value by +1, a right click by -1, and while locked
// (the modifying state) every encoder rotation steps it by the rotation's
// count. The entry never changes the value itself: it queues a step event
// of its function and the parameter's owner publishes the new value, which
// the entry then shows.
class ZUF_GUI_EXPORT UMenuParamItem : public UMenuItemElem
{
public:
    // Owner protocol request codes and the change notice's low wParam byte.
    static constexpr int CodeValue = 9;
    static constexpr int CodeValues = 18;
    static constexpr int CodeChanged = 25;

    // The converter is not owned.
    UMenuParamItem(UObject* parent, int id, int64_t itemId, const UParamToStr* converter, UMenuItemFuncDel* funcDel);
    // An entry of the given place and size bound to no function (the
    // painters' tests draw such entries).
    UMenuParamItem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMenuParamItem() override;

    UMenuParamItem(const UMenuParamItem&) = delete;
    UMenuParamItem& operator=(const UMenuParamItem&) = delete;

    int GetType() const override { return 38; }
    const char* GetClassName() const override { return "UMenuParamItem"; }
    void HandleSyncMessage(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void MouseRBUp(UMessage* msg) override;
    // The layout key "RBToLBOnParamMenu", read on every call.
    bool RBToLB() override;
    using UMenuItemElem::GetWidgetState;
    UWidgetState GetWidgetState() override;
    void OnMenuMessage(UMessage* msg) override;
    bool CapturingMultiEncRes() override;
    void OnCommand(UMenuCommandType type, int step) override;
    void OnSysMenuOnOff(bool on) override;
    void OnParamRotation(UMessage* msg) override;
    void OnSwitch(UMessage* msg) override;
    void OnCurrentStateChanged() override;
    void OnFuncResetParam() override;
    void OperationLogWriter() override;

    // The value as text; empty when the item has none.
    virtual UString GetParamString() { return mParamString; }
    virtual void ToggleLocked();
    // The icon of the current widget state (an icon set for the painters'
    // tests when the value has none).
    virtual const UImage* GetCurIcon();
    virtual void OnRotation(int steps);
    // Loads the value's icon per state when the value is shown as an icon.
    virtual void SetCurIcon();
    virtual void OnParamModifying();

    void SetParamString(const UString& text) { mParamString = text; }
    void SetCurIcon(const UImage* icon) { m_pCurIcon = icon; }
    bool BeParamToIcon() const { return mParamToIcon; }
    void SetParamToIcon(bool toIcon);
    bool GetIsChildOfTitle() const { return mIsChildOfTitle; }
    void SetIsChildOfTitle(bool child) { mIsChildOfTitle = child; }
    bool Locked() const { return mLocked; }
    void SetLocked(bool locked) { mLocked = locked; }

    // Asks the owner for the value and shows it.
    void RefreshParam();
    // Shows the value (its converter text).
    void SetResult(long long value);
    void OnEnterModifyingState();
    void OnExitModifyingState();
    void CaptureMultiEncRes();
    void ReleaseMultiEncRes();

    const UParamToStr* GetParamToStr() const { return m_pParamToStr; }
    int GetDestId() const { return mDestId; }
    int GetMsgIn() const { return mMsgIn; }
    int GetMsgOut() const { return mMsgOut; }
    unsigned char GetParamIndex() const { return mParamIndex; }
    UMultiEncoderResApplicant* GetParamApplicant() const { return m_pApplicant; }
    const UImage* GetIcon(int state) const;

protected:
    // A synchronous request of the code to the owner.
    long long AskOwner(int code);
    bool OwnerExists() const;
    // The text of a value; empty without converter.
    UString ValueText(long long value) const;
    // Whether a published or sent message is the owner's change notice.
    bool IsChangeNotice(const UMessage* msg) const;

private:
    UString mParamString;
    const UParamToStr* m_pParamToStr = nullptr;
    bool mParamToIcon = false;
    int mDestId = 0;
    int mMsgIn = 0;
    int mMsgOut = 0;
    unsigned char mParamIndex = 0;
    bool mLocked = false;
    bool mIsChildOfTitle = false;
    const UImage* mIcons[STATE_MAX] = {};
    const UImage* m_pCurIcon = nullptr;
    UMultiEncoderResApplicant* m_pApplicant = nullptr;
};

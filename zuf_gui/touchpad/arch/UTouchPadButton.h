#pragma once

#include "UButtonWithPtn.h"
#include "UGestureInfo.h"
#include "UPoint.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

class UAbstractAnimation;
class UAbstractAnimationAction;
class UCtrlSaveSpec;
class UTouchPadButtonEditInfo;
class UTouchPadButtonEditMover;
class UTouchPadButtonSwipeInterrupt;
class UTouchpadEditNullButton;

// How the buttons of a page are rearranged in the touch-panel edit mode:
// a button dragged freely by itself, or every gesture handed to the page,
// which keeps the buttons in a list.
enum TouchpadEditMode : int32_t
{
    TouchpadEditMode_Free = 0,
    TouchpadEditMode_List = 1,
};

// A caption that the touch panel shows as an icon instead.
struct CaptionToIconName
{
    const char* caption;
    const char* iconName;
};

// The button of the touch panel, on which its button kinds build: a
// patterned push button with a text id, an icon file and start position,
// an application style, a selected state painted as a state of its own, a
// title switch, captions replaced by icons, the touch sound on every press,
// the touch gestures and the drag of the touch-panel edit mode.
//
// In edit mode a touch held for the swipe time becomes a drag: the button
// is lifted onto the touch panel's topmost layer, follows the finger, asks
// its page to turn at the edges and, released, glides home or lets the
// button it was dropped on glide into its place. The page that owns the
// buttons answers the requests that decide it.
//
// The touch-panel library derives its buttons from this class: the virtual
// operations below keep their order. Main task only.
class ZUF_GUI_EXPORT UTouchPadButton : public UButtonWithPtn
{
public:
    enum : int
    {
        // Published when the touch-panel edit mode ends.
        PUB_EXIT_EDIT_MODE = 0x10000C4,
        // Published when an animation action finished (lParam: the action).
        PUB_ANIMATION_FINISHED = 0x10000AF,
        // The touch-panel sounder and its play request (lParam: the sound).
        ID_TOUCHPAD_SOUNDER = 0x1001034,
        MSG_PLAY_TOUCH_SOUND = 0x10010E3,
        // Requests to the ancestors.
        REQ_MODE_NAME = 0x10020AD,
        REQ_DROP_TARGET = 0x10020A5,
        REQ_END_ANIMATION_CLIP = 0x10020A7,
        REQ_LIST_PLACED = 0x10020A8,
        REQ_EDIT_FINGER_DOWN = 0x10020CB,
        REQ_LIST_GESTURE = 0x1001102,
        REQ_NEXT_PAGE = 0x10010E7,
        REQ_PREVIOUS_PAGE = 0x10010E8,
    };
    // The types GetType answers.
    static constexpr int kType = 123;
    static constexpr int kTypeAppZoneA = 125;
    // The swipe time when "TouchPadSwipeTime" is not configured, in
    // microseconds.
    static constexpr int kDefaultSwipeTime = 200;
    // The period of the page turn at the edges, in microseconds.
    static constexpr unsigned kPageTurnPeriod = 300000;

    static constexpr int CI_NUM = 11;
    static const CaptionToIconName sCaptionIconMap[CI_NUM];

    // What the edit drag hands the page with the list-mode request.
    struct ListGesture
    {
        UGestureInfo* gesture;
        UTouchPadButton* button;
    };

    UTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadButton() override;
    UTouchPadButton(const UTouchPadButton&) = delete;
    UTouchPadButton& operator=(const UTouchPadButton&) = delete;

    // --- overrides of the widget ---------------------------------------------------
    void HandleChildMessage(UChildMessage* mail) override;
    // The animation finish goes to the end animation; the end of the edit
    // mode leaves the layout-editing mode.
    void HandleSyncMessage(UMessage* msg) override;
    // A child's gesture while editing is an edit gesture of the button.
    void HandleChildRequest(UChildMessage* request) override;
    // 125 for the application style "app_zone_a" exactly, else 123.
    int GetType() const override;
    bool IsDisabled() const override;
    bool CanBeEdit() const override;
    UString GetWidgetType() override;
    // Nothing while the button is being edited.
    bool CanReceiveMouseButton(UMessage* msg) override;
    void MouseMove(UMessage* msg) override;
    // The touch sound first, always; the press only outside editing.
    void MouseLBDown(UMessage* msg) override;
    void MouseLBLongPress(UMessage* msg) override;
    // Outside editing the push button's gesture; in editing a touch held
    // for the swipe time becomes an edit drag.
    void TPGesture(UMessage* msg) override;
    using UButtonWithPtn::GetWidgetState;
    // Editing 0; disabled 1; pressed and selected 9; pressed 3; selected 7;
    // highlighted 4; else 0.
    UWidgetState GetWidgetState() override;
    // The plain widget's image, not the pattern button's.
    const char* GetPasteImgName() override;
    bool CanEdit() override { return true; }
    // Mails the click with the message's wParam, sign-extended.
    void NotifyParetnOnMouseLBUp(UMessage* msg) override;
    // Transparent 0; disabled but able to take it 5; else the view's answer.
    MOUSE_DEAL_RESULT MsgMouseButton(UMessage* msg) override;

protected:
    // "ui_style", "title_visible" and "is_editable" after the widget's own.
    void SetWidgetProperty(const UString& key, const UString& value) override;
    void CreateEditDelButton() override;

public:
    // --- operations the button kinds override, in this order ---------------------
    // Repaints only when the value changes.
    virtual void SetSelected(bool selected);
    // Keeps the point as icon start, then the icon at its x for the state.
    virtual void AddTpBtnIcon(const UImage* image, const UPoint& start, unsigned colour, UWidgetState state);
    virtual void AddTpBtnIcon(const char* name, const UPoint& start, unsigned colour, UWidgetState state);
    virtual UPoint GetIconStartPos();
    // -10: no function.
    virtual int GetFuncId();
    virtual void SetIcoFileName(const std::string& name);
    virtual std::string GetIconFileName();
    // The icon file at 15 for every state; nothing without one.
    virtual void ShowIco();
    virtual void SetAppUiStyle(const std::string& style);
    virtual bool IsSubstituteButton();
    // Moves the dragged button (the distances as 16-bit values), capturing
    // it first, and turns the page at the edges. Nothing in list mode.
    virtual void ProcessMoveButton(int dx, int dy);
    // Lifts the button onto the touch panel's topmost layer, once per drag,
    // remembering where it came from. Nothing in list mode.
    virtual void StartEditButton();
    // The end animation is over; the page's kinds finish the drop here.
    virtual void EndEditButton();
    // Which button glides where after a drop: the target of the same size
    // into the dragged button's home, else the dragged button home. False
    // when no home is recorded.
    virtual bool CalEndEditButtonAnimation(UButton*& moved, UTouchPadButton*& partner, UPoint& from, UPoint& to);
    // The icon file with the suffix, centred, for the state; false (and
    // nothing added) when the library has no such icon.
    virtual bool AddIcoByState(UWidgetState state, const std::string& suffix);
    // Asks the sounder for the touch sound, 1 (invalid touch) when disabled.
    virtual void PlayTouchSound();
    virtual void ReleaseEditDelButton();
    virtual UTouchpadEditNullButton* CreatTouchpadEditNullButton(UObject* parent, int id, int x, int y, int width,
                                                                 int height);
    // The touch-panel library records the button's saved spec here.
    virtual void CreateEditSaveSpec();

private:
    // The finger was lifted after an edit drag: the end animation starts.
    virtual void OnGestureEnd();

public:
    // --- plain operations ----------------------------------------------------------------
    void SetButtonId(const char* id);
    // Never null.
    const char* GetButtonId() const;
    void SetTitleVisable(bool visible) { m_bTitleVisible = visible; }
    bool IsTitleVisable() const { return m_bTitleVisible; }
    void SetCanBeEdit(bool can) { m_bCanBeEdit = can; }
    void EnableTextToIcon(bool enable) { m_bTextToIcon = enable; }
    bool IsSelected() const { return m_bSelected; }
    bool isInEditMode() const { return m_bInEditMode; }
    void SetIconStartPosi(const UPoint& start) { m_IconStartPos = start; }
    const std::string& GetAppUiStyle() const { return m_AppUiStyle; }
    // The parent's answer to the mode-name request; empty without one.
    std::string GetModeName();
    // The icon of the first caption of the table that matches the button's
    // translated caption, for all states and "_Disable" for the disabled
    // state; true when a caption matched (also when the button already has
    // a normal image, which is then kept).
    bool TransferTextToIcon();

    // --- edit drag ---------------------------------------------------------------------
    UPoint GetCurTapPoint() const;
    int GetEditOrigX() const;
    int GetEditOrigY() const;
    // -1 without a delete button.
    int GetDelButtonId() const;
    TouchpadEditMode GetEditMode() const { return m_EditMode; }
    void SetEditMode(TouchpadEditMode mode) { m_EditMode = mode; }
    // Puts a dragged button back where it came from and forgets the drag,
    // so that the next drag captures it again.
    void RestoreBeforeEdit();
    // Kept until UnRegisterAnimation or the button's end.
    void RegisterAnimation(UAbstractAnimation* animation);
    // Deletes the registered animation through the life-cycle manager.
    void UnRegisterAnimation();
    // Subscribes to (or leaves) the animation finish once.
    void SubscribeAnimationMsg(bool subscribe);
    // The swipe time has passed since the finger came down.
    void SwipeTimeOut();
    // Edit gestures of free placement and of list mode.
    void OnTpGesture(UGestureInfo* info);
    void OnListTpGesture(UGestureInfo* info);
    // The end animation in progress and its partners; null when none runs.
    UAbstractAnimation* GetRunningAnimation() const { return m_pRunningAnimation; }
    UAbstractAnimationAction* GetRunningAnimationAction() const { return m_pRunningAction; }
    UTouchPadButton* GetAnimatedPartner() const { return m_pAnimatedPartner; }
    UAbstractAnimation* GetRegisteredAnimation() const { return m_pRegisteredAnimation; }
    UObject* GetEditHomeParent() const;
    int GetSwipeTime() const { return m_nSwipeTime; }
    UTouchPadButtonEditInfo* GetEditInfo() const { return m_pEditInfo; }
    // The saved place CreateEditSaveSpec made last; null before. Owned.
    UCtrlSaveSpec* GetEditSaveSpec() const { return m_pEditSaveSpec; }

    // Whether an end animation of any touch-panel button runs: edit
    // gestures of every button wait for it.
    static bool IsEndAnimationRunning() { return s_bEndAnimationRunning; }
    // For test programs: no end animation runs.
    static void ResetForTesting() { s_bEndAnimationRunning = false; }

protected:
    // Whether the parent refuses editing: true unless it answers the
    // can-enter-edit request for this button with 1.
    bool ParentDisableEdit();
    void SetInEditMode(bool in) { m_bInEditMode = in; }
    // Takes the spec and deletes the one it replaces.
    void SetEditSaveSpec(UCtrlSaveSpec* spec);
    // The finished action of an end animation: EndEditButton and the end of
    // the animation when it is this button's; the shared flag goes in any
    // case.
    void OnAnimationFinished(long long action);

private:
    // The gesture record a message points to.
    static UGestureInfo* GestureOf(UMessage* msg);
    // The edit-drag handler of the current mode.
    void EditDragGesture(UGestureInfo* info);

    std::string m_IconFileName;
    UPoint m_IconStartPos{-1, -1};
    std::string m_AppUiStyle;
    UTouchPadButtonEditInfo* m_pEditInfo;
    UCtrlSaveSpec* m_pEditSaveSpec = nullptr;
    std::string m_ButtonId;
    bool m_bSelected = false;
    bool m_bInEditMode = false;
    TouchpadEditMode m_EditMode = TouchpadEditMode_Free;
    UTouchPadButtonEditMover* m_pEditMover;
    UAbstractAnimation* m_pRunningAnimation = nullptr;
    UAbstractAnimationAction* m_pRunningAction = nullptr;
    UAbstractAnimation* m_pRegisteredAnimation = nullptr;
    UTouchPadButton* m_pAnimatedPartner = nullptr;
    bool m_bTextToIcon = false;
    bool m_bTitleVisible = true;
    bool m_bCanBeEdit = false;
    bool m_bAnimationMsgSubscribed = false;
    bool m_bGesturePending = false;
    bool m_bSwipeHandled = false;
    UGestureInfo m_LastGesture{};
    UTouchPadButtonSwipeInterrupt* m_pSwipeInterrupt = nullptr;
    int32_t m_nSwipeTime = kDefaultSwipeTime;

    static bool s_bEndAnimationRunning;
};

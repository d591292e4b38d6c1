#pragma once

#include "ULayoutAlign.h"
#include "UNewWidgetInfo.h"
#include "URectView.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UAbstractBorderCreateStrategy;
class UAbstractScreen;
class UAutoSizeArea;
class UFollowWidgetDisplayData;
class UFontAttribute;
class UFontDescriptor;
class UMultiText;
class UObjectVisitor;
class UWidgetInfoPreprocessToolBase;
class UWidgetPrivate;
struct UGestureInfo;

// The border style of a widget: 0 is no border; the other codes belong to
// the skin's delegates (3 is the plain ring that popups use).
using UBorderStyle = int32_t;

using UTextHAlign = LayoutHAlign;
using UTextVAlign = LayoutVAlign;

// The kind of on-screen keyboard a widget asks for; the keyboard gives the
// codes their meaning.
using USoftKeyBoardType = int32_t;

// Where a widget's tip appears.
enum TipLocation : int32_t
{
    Tip_Left = 0,
    Tip_Right = 1,
    Tip_Above = 2,
    Tip_Below = 3,
    Tip_AtCursor = 4,
};

// Which way a pan gesture may move a widget.
enum UPanDirectionLimit : int32_t
{
    Pan_Horizontal = 0,
    Pan_Vertical = 1,
    Pan_Any = 2,
};

// Child requests a widget sends up the tree or answers.
enum UWidgetRequest : int
{
    // The background colour behind the asking child.
    REQ_BACKGROUND_COLOR = 0x1002076,
    // Whether the subtree shows reversed colours in the storage run mode.
    REQ_REVERSE_COLOR_STORAGE = 0x10020C2,
    // Mouse and focus reports (lParam: the widget unless said otherwise).
    REQ_LB_DOWN = 0x1002007,
    // wParam 0: a press that does not move the focus.
    REQ_LB_DOWN_NO_FOCUS = 0x100209D,
    REQ_LB_UP = 0x1002053,
    // wParam 0: sent after everything else a release does.
    REQ_LB_UP_DONE = 0x100209E,
    REQ_LB_DOUBLE_CLICK = 0x100207E,
    REQ_RB_UP = 0x1002080,
    REQ_LB_LONG_PRESS = 0x1002099,
    // wParam 0.
    REQ_FOCUS_RECEIVED = 0x100209C,
    // lParam: the gesture record the widget does not take.
    REQ_GESTURE = 0x100103D,
};

// Child mail a widget sends.
enum UWidgetMail : int
{
    // wParam and lParam of the mouse message.
    MAIL_MOUSE_ENTERED = 0x1002008,
    // lParam 0.
    MAIL_MOUSE_LEFT = 0x1002009,
};

// Objects a widget reaches by id alone.
enum UWidgetPeerId : int
{
    ID_IME_MANAGER = 0x1001003,
    ID_SCREEN_KEYBOARD = 0x1001050,
};

// Messages a widget sends to those objects.
enum UWidgetPeerMessage : int
{
    // To the input-method manager: the focused widget let the focus go.
    MSG_IME_FOCUS_LOST = 0x1000008,
    // To the on-screen keyboard: the focused widget let the focus go.
    MSG_SCREEN_KEYBOARD_FOCUS_LOST = 0x100118B,
};

// The key codes of the character message (low 32 bits of lParam; the high
// 32 bits hold the modifiers, 1 Shift, 2 Alt, 4 Ctrl).
enum UWidgetKey : int
{
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_UP = 144,
    KEY_DOWN = 145,
    KEY_LEFT = 147,
    KEY_PAGE_UP = 148,
    KEY_PAGE_DOWN = 149,
    KEY_HOME = 150,
    KEY_END = 151,
    KEY_CLEAR_ALL = 152,
    KEY_RIGHT = 153,
};

// The base of every control: a rectangular view with a caption (font,
// margins, alignment), a border, one skin image per paint state and the
// paint state itself. The widget paints nothing itself: its UI delegate
// reads these values and paints. Most state lives in the owned private
// record so that the class stays small to derive from. Main thread only.
class ZUF_GUI_EXPORT UWidget : public URectView
{
public:
    // The paint state that picks a widget's skin entry; every per-state skin
    // table is indexed by it.
    enum UWidgetState : int32_t
    {
        STATE_NORMAL = 0,
        STATE_DISABLE = 1,
        STATE_FLOAT = 2,
        STATE_SINK = 3,
        STATE_ACTIVE = 4,
        STATE_READONLY = 5,
        STATE_REQUESTED = 6,
        STATE_SELECTED = 7,
        STATE_NORMAL_SELECTED = 8,
        STATE_SINK_SELECTED = 9,
        STATE_FLOAT_SELECTED = 10,
        STATE_DISABLE_SELECTED = 11,
        STATE_FOCUS_SELECTED = 12,
        STATE_FOCUS_UNSELECTED = 13,
        STATE_EDIT = 14,
        STATE_STORAGE_NORMAL = 15,
        STATE_STORAGE_DISABLE = 16,
        STATE_STORAGE_FLOAT = 17,
        // The number of states; also "every state" for the per-state setters
        // and the answer for an unknown state name.
        STATE_MAX = 18
    };

    // How the caption is laid out: one line, or wrapped.
    enum TextShowMode : int32_t
    {
        SingleLine = 0,
        MultiLine = 1,
    };

    // The cached extent of the caption in the text font; a caption change
    // makes it stale, a font change does not.
    class ZUF_GUI_EXPORT UCaptionDim
    {
    public:
        explicit UCaptionDim(UWidget* target = nullptr);
        virtual ~UCaptionDim() = default;
        void SetTarget(UWidget* target) { mTarget = target; }
        UWidget* GetTarget() const { return mTarget; }
        bool IsValid() const { return mValid; }
        void Invalidate() { mValid = false; }
        int Width();
        int Height();

    private:
        // Measures the caption when the cache is stale; false without a
        // target or font.
        bool Measure();

        UWidget* mTarget;
        bool mValid = false;
        int mWidth = 0;
        int mHeight = 0;
    };

    UWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UWidget() override;
    UWidget(const UWidget&) = delete;
    UWidget& operator=(const UWidget&) = delete;

    // The character message the key handlers read.
    static constexpr int MSG_CHAR = 0x1000003;
    // The time tick that paces the tip.
    static constexpr int MSG_TIME_TICK = 0x1000002;

    // --- overrides of the graphic object ---------------------------------------
    // Answers the background colour request for its children, passes on the
    // reverse-colour-storage question and, while moved by pan gestures,
    // moves by the pan records its children do not take.
    void HandleChildRequest(UChildMessage* request) override;
    // Visits the widget as a widget, then as an object.
    void Accept(UObjectVisitor& visitor) override;
    // Logs under the UI log name, else under the log caption.
    void LogUI(const char* action) override;
    // Hides the tip and the widget, passes the focus back and tells the
    // parent.
    void Hide() override;
    void ReceiveFocus(int type) override;
    // Also tells the input-method manager, and the on-screen keyboard when
    // it does not close by itself.
    void LoseFocus() override;
    // The key table: a focused child gets the message; else the key's
    // handler, then the printable-character handler.
    void ProcessCharMsg(UMessage* msg) override;
    // A see-through widget clips below it only when it paints its
    // background all the same.
    void DoClipBelow() override;
    bool CanProcessGesture(UGestureInfo* info) override;
    int GetType() const override { return 2; }
    // With a delegate painting pasted images and a clip or paste image name,
    // the clip region is that image's shape; else the view's rectangle.
    void GenerateClipRegion() override;
    // Followers repaint whole with the widget.
    void InvalidateRegion(const URegion* r) override;
    // A mouse-transparent widget takes no button; a disabled one that could
    // take it swallows it without action.
    MOUSE_DEAL_RESULT MsgMouseButton(UMessage* msg) override;
    // Each mouse handler reports to the parent and repeats itself on the
    // buddy widget.
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;
    void MouseRBUp(UMessage* msg) override;
    void MouseLBLongPress(UMessage* msg) override;
    void TPGesture(UMessage* msg) override;
    // A pan in the direction the widget does not take goes to the parent.
    void ProcessGesture(UMessage* msg) override;
    void DoClipParentBelow(UGraphObject* parent) override;

    // --- paint state ---------------------------------------------------------------
    // The state of a "STATE_..." name; STATE_MAX for an unknown one.
    virtual UWidgetState GetWidgetState(const UString& name);
    // The current paint state.
    virtual UWidgetState GetWidgetState();
    // The state's name; "STATE_MAX" for any value outside 0..17.
    static const char* GetWidgetStateName(int state);

    // --- caption ---------------------------------------------------------------------
    // Where a text starts, in screen coordinates.
    virtual UPoint GetTextPosi(const UString& text);
    // right -1 takes the left margin.
    virtual void SetTextHMargin(short left, short right = -1);
    // The whole subtree follows, and the buddy widget with it.
    virtual void SetEnable(bool enable);
    virtual void SetCaption(const UString& caption);
    virtual void SetCaption(const char* caption);
    virtual const char* GetCaption();
    virtual const char* GetVisibleCaption();
    virtual int CaptionWidth();
    virtual int CaptionHeight();
    // The width the caption may use.
    virtual int UserAreaWidth();
    // With a border create strategy installed, the strategy builds the
    // border; the stored style and thickness stay as they are.
    virtual void SetBorderStyle(UBorderStyle style, unsigned char thickness);
    virtual void SetHeightLight(bool on);
    virtual void SetTextAlign(UTextHAlign h, UTextVAlign v);
    // Builds the widget's own font from the two attributes through the
    // system font manager; nothing before the manager exists.
    virtual void SetTextFont(const UFontAttribute& ascii, const UFontAttribute& ext);
    // The two attributes of a UI font group.
    virtual void SetTextFont(const char* group_name);
    // Not owned; the font must outlive the widget.
    virtual void SetTextFont(UFontDescriptor* font);
    // The caption's leading number (0 when there is none); always true.
    virtual bool GetValue(int* value);
    virtual bool GetValue(float* value);
    // The widget shows as pressed.
    virtual bool IsSink() { return false; }
    // Removes the tip window and the caption popup and restarts the resting
    // time.
    virtual void HideTip();
    // state STATE_MAX sets every state; null clears.
    virtual void SetPasteImgName(const char* name, UWidgetState state);
    // The image of the current state: the widget's own, else the delegate's
    // default for the type and state; may be null.
    virtual const char* GetPasteImgName();
    virtual void SetClipImgName(const char* name);
    // The colour behind the widget: an opaque widget's delegate colour, else
    // the parent's answer.
    virtual unsigned GetBgColor();
    // Hooks of the input controls; the base takes none of them.
    virtual bool ToTransferFocus(UMessage*) { return false; }
    virtual bool OutOfLimit() { return false; }
    virtual bool NeedCapsFirstLetter() { return false; }
    virtual int GetCaretPosi() const { return -1; }
    virtual const char* GetInputText() { return nullptr; }
    // Whether the caption was painted whole, as the delegate found.
    virtual void SetMouseHabitatCaptionCanBeDisplayComplete(bool complete);
    virtual void InitMouseHabitatCaptionCanBeDisplayComplete();
    // The caption shown under the mouse: the visible caption.
    virtual void GetMouseHabitatCaption(UString& out);
    // Only widgets that lay out an area take one; the base reports the call.
    virtual void SetAreaView(UAutoSizeArea* area);
    virtual void OnBlankDoubleClick() {}
    virtual bool CanEdit() { return false; }
    // The link is mutual; null clears this side only.
    virtual void SetBuddyWidget(UWidget* buddy);
    // True when the flag is set and an ancestor asks for reversed colours.
    virtual bool NeedReverseColorStoreage();
    // The follower (moved to the end when present) shows this widget as
    // its lead; null is ignored.
    virtual void AddFollowDisplayWidget(UWidget* follower);
    virtual void DeleteFollowDisplayWidget(UWidget* follower);
    // What followers show of this widget.
    virtual UFollowWidgetDisplayData GetFollowWidgetDisplayData();
    // "******" while the need-hide-log flag is set, else the caption.
    virtual UString GetLogCaption();
    // Stores the caption (and visible caption) without repainting; false
    // when nothing changed.
    virtual bool ReallocCaption(const UString& caption);
    // Shows the caption whole in a popup on the topmost layer: over the
    // widget (the default) or beside the cursor.
    virtual void DisplayMouseHabitatCaptionComplete();
    virtual void HideMouseHabitatCaption();
    // The key handlers get the modifiers and answer whether they took the
    // key. Tab and the arrows ask the parent to move the focus.
    virtual bool OnTabPressed(unsigned long modifiers);
    virtual bool OnEnterPressed(unsigned long) { return false; }
    virtual bool OnLeftPressed(unsigned long modifiers);
    virtual bool OnRightPressed(unsigned long modifiers);
    virtual bool OnUpPressed(unsigned long modifiers);
    virtual bool OnDownPressed(unsigned long modifiers);
    virtual bool OnHomePressed(unsigned long) { return false; }
    virtual bool OnEndPressed(unsigned long) { return false; }
    virtual bool OnPageUpPressed(unsigned long) { return false; }
    virtual bool OnPageDownPressed(unsigned long) { return false; }
    virtual bool OnClearAllPressed(unsigned long) { return false; }
    virtual void OnCharInput(unsigned long, int) {}
    // Where a widget moved by pan may go: the main screen.
    virtual URect GetMovingScope();
    virtual void OnTextFontChanged() {}
    virtual bool IsLeafWidget();

    // Makes every descendant widget of child follow: enabled for a non-null
    // enable, else disabled.
    static void SetEnableChild(UObjectData& child, void* enable);
    // The wrapped-text popup of clipped captions and tips: a child of the
    // screen's topmost layer (null without one), lines wrapped at maxWidth,
    // sized to the text with the given side margins.
    static UMultiText* BuildTextPopup(UAbstractScreen* screen, UFontDescriptor* font, int maxWidth,
                                      const UString& text, short left, short right);
    // 1 (vertical) when the pan is steeper than 45 degrees or has no
    // horizontal part, else 0.
    static UPanDirectionLimit CalculatePanDirection(const UPoint& start, const UPoint& current);

    // --- plain accessors ---------------------------------------------------------------
    // Asks the delegate once per caption-fit state; true when the caption fits.
    bool MouseHabitatCaptionCanBeDisplayComplete();
    // The stored caption-fit state: 0 not asked, 1 fits, 2 does not.
    int GetCaptionCompleteState() const;
    void EnableToDisplayCaptionComplete(bool enable);
    bool GetDisplayCaptionComplete() const;
    // True places the caption popup over the widget, false beside the cursor.
    void EnableToDisplayCaptionShroudWidget(bool enable);
    // The caption becomes the value in decimal.
    void SetValue(int value);
    // The caption becomes the value with count decimals; count 10 or more
    // is reported and leaves the caption as it was.
    void SetValue(float value, unsigned count);
    // Sets the caption only, for constructors of subclasses.
    void InitCaption(const UString& caption);
    const UString& GetCaptionImp() const;
    const UString& GetVisibleCaptionImp() const;
    // Sets what is painted without touching the caption.
    void SetVisibleCaption(const UString& caption);
    short GetCapBufSize() const;
    void SetCapBufSize(short size);
    UFontDescriptor* GetTextFont() const;
    int GetCaptionShowMode() const;
    void SetCaptionShowMode(TextShowMode mode);
    short GetTextLeftMargin() const;
    short GetTextRightMargin() const;
    short GetTextVMargin() const;
    void SetTextVMargin(short margin);
    void InitTextLeftMargin(short margin);
    UTextHAlign GetTextHAlign() const;
    UTextVAlign GetTextVAlign() const;
    UBorderStyle GetBorderStyle() const;
    unsigned char GetBorderThickness() const;
    bool GetHasBorder() const;
    void SetHasBorder(bool has);
    // Sets the thickness without repainting.
    void InitBorderThickness(unsigned char thickness);
    bool GetHeightLight() const;
    bool GetForcePaintBackGround() const;
    void SetForcePaintBackGround(bool force);
    bool GetNeedReverseStorage() const;
    void SetNeedReverseColorStorage(bool need);
    // The strategy that builds the border from child strips; null while the
    // delegate paints it.
    UAbstractBorderCreateStrategy* GetBorderCreateStrategy() const;
    // Type 1 lays strips inside the widget, type 2 shows no border; any
    // other type changes nothing. The strips take the colour; the border
    // is then rebuilt as style 3, thickness 1.
    void SetBorderCreateStrategy(int type, unsigned colour);
    // Takes ownership and deletes the previous strategy; the one already
    // held is kept as it is.
    void SetBorderCreateStrategy(UAbstractBorderCreateStrategy* strategy);
    // The stored clip image name, else the paste image name.
    const char* GetClipImgName();
    // The widget's own image of a state (0..17), without the delegate's.
    const char* GetOwnPasteImgName(int state) const;
    UWidget* GetBuddyWidget() const;
    // The re-entry guard of buddy synchronisation.
    bool IsNotified() const;
    void SetNotified(bool notified);
    UWidget* GetBuddyLabel() const;
    void SetBuddyLabel(UWidget* label);
    UWidget* GetLeadDisplayWidget() const;
    const UString& GetDescription() const;
    void SetDescription(const UString& description);
    bool IsNeedHideLog() const { return m_bNeedHideLog; }
    void SetNeedHideLog(bool hide) { m_bNeedHideLog = hide; }
    // Repaints the widget's whole area.
    void Repaint();

    // --- input settings ------------------------------------------------------------
    // The paste image of every state, from the description text: pairs of an
    // image name and a state word; an unknown or missing word means all
    // states.
    void SetPasteImgName(const UString& pairs);
    void SetNeedSyncWithBuddy(bool need);
    bool GetNeedSyncWithBuddy() const;
    void SetNeedSoftKeyBoard(bool need);
    bool IsNeedSoftKeyBoard() const;
    void SetAutoClosetSoftKeyBoard(bool autoClose);
    bool IsAutoClosetSoftKeyBoard() const;
    void SetSoftKeyBoardType(USoftKeyBoardType type);
    USoftKeyBoardType GetSoftKeyBoardType() const;
    void SetNumericSoftKeyBoardLimit(int lower, int upper);
    int GetNumericSoftKeyBoardLowerLimit() const;
    int GetNumericSoftKeyBoardUpperLimit() const;
    void SetAutoCapsFirstLetter(bool caps);
    bool GetAutoCapsFirstLetter() const;
    void SetCanReceiveBlankDoubleClick(bool can);
    bool GetCanReceiveBlankDoubleClick() const;
    // Gestures starting in the bound rectangle with its edges moved by the
    // deltas are the widget's.
    void SetGestureSenseRegion(int leftDelta, int rightDelta, int topDelta, int bottomDelta);
    void SetMovedByPanGesture(bool moved);
    bool GetMovedByPanGesture() const;
    void SetPanDirectionLimit(UPanDirectionLimit limit);
    UPanDirectionLimit GetPanDirectionLimit() const;
    void SetPanDirection(UPanDirectionLimit direction);
    UPanDirectionLimit GetPanDirection() const;
    void SetPanDirectionConfirmed(bool confirmed);
    bool GetPanDirectionConfirmed() const;

protected:
    UWidgetPrivate* WidgetPrivate() const { return m_pPrivate; }
    // The horizontal offsets a rounded corner imposes on text: the long
    // radius when a left (0, 2) or right (1, 3) corner is on, else 0.
    int LeftCornerRadius() const;
    int RightCornerRadius() const;

private:
    UWidgetPrivate* m_pPrivate;
    bool m_bNeedHideLog;
    // Set while the followers repaint, so that a cycle of followers ends.
    bool m_bRepaintingFollowers = false;

    // Runs the same handler on the buddy, unless the buddy is the one that
    // started it.
    void SyncBuddy(void (UWidget::*handler)(UMessage*), UMessage* msg);
    // Moves the widget by a pan record: begin starts the moving state,
    // end stops it.
    void MoveByPan(UGestureInfo* info);
    // Where the caption popup goes when the cursor places it.
    void PlaceCaptionPopupAtCursor(UMultiText* popup, UAbstractScreen* screen);

    // --- tips, descriptions and edit mode ----------------------------------------------
public:
    // Messages a widget answers beside those of its view.
    enum UWidgetMessage : int
    {
        // Published when the layout editor switches edit mode.
        MSG_LAYOUT_EDIT = 0x10000EF,
        // Child mail of a button: it was clicked.
        MAIL_BUTTON_CLICKED = 0x1002004,
        // Mail to the parent: delete this widget (lParam).
        MAIL_DELETE_WIDGET = 0x10020D0,
        // Request to the parent: the tip was shown (lParam 1) or removed (0).
        REQ_TIP_SHOWN = 0x1002041,
        // Request to the parent: whether the tip shows at once.
        REQ_TIP_AT_ONCE = 0x1002042,
        // Request to the parent: whether drops are taken while editing.
        REQ_ACCEPT_DROPS = 0x10020CC,
    };
    using PropertyPairs = std::vector<UNewWidgetInfo::Pair>;
    using PropertyMap = std::map<UString, UString>;

    // Counts the mouse's rest on the time tick and switches edit mode on
    // the layout-edit message; the rest goes to the view.
    void HandleSyncMessage(UMessage* msg) override;
    // The delete button's click asks the parent to delete the widget.
    void HandleChildMessage(UChildMessage* mail) override;

    void SetTipEnable(bool on);
    bool IsTipOn() const;
    // Stores a copy (null clears); a visible tip shows the new text at once,
    // the same text changes nothing.
    virtual void SetTip(const char* text);
    virtual const char* TipText();
    void SetTipLocation(TipLocation location);
    TipLocation GetTipLocation() const;
    // A screen coordinate the tip keeps; negative removes the appointment.
    void SetTipHorizontalPosi(int x);
    void SetTipVerticalPosi(int y);
    void SetTipPosi(int x, int y);
    void CancelTipPosiAppoint(bool x_appointed, bool y_appointed);
    void SetMaxTipWidth(short width);
    short GetMaxTipWidth() const;
    int GetTickTimes() const;
    void SetTickTimes(int ticks);
    UMultiText* GetTipBar() const;
    // The caption-complete popup while it exists.
    UMultiText* GetTipToDisplayComplete() const;
    // The layout key "TimeToShowTip", read once per process.
    static int TimeToShowTip();
    // Forgets the value read, so that the next use reads the key again.
    static void ResetTimeToShowTip();

    // Applies the special pairs in order and remembers their keys.
    virtual bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool);
    virtual void GenerateWidgetInfo(UNewWidgetInfo& info);
    UString GetWidgetType() override;
    // A special property as the widget would write it; empty when none.
    virtual UString GetPropertyValue(const UString& key);
    virtual void SetSubstituteWidgetInfo(const UNewWidgetInfo& info);
    const UNewWidgetInfo& GetSubstituteWidgetInfo() const;
    void RecordBeSetPropertyKey(const UString& key);
    bool IsKeyNeedGatherProperty(const UString& key) const;
    // Keeps only the pairs whose key the widget was once given.
    void FilterSpecialPropertyKey(PropertyPairs& pairs) const;
    void GenerateAddtionalPropertie(PropertyPairs& pairs) const;
    // Replaces the first pair with the key, or appends one.
    void SetAddtionalPropertie(const UString& key, const UString& value);
    void SetUserDataStr(const UString& text);
    const UString& GetUserDataStr() const;
    // Subscribes to the layout-edit message while editable.
    void SetEditable(bool editable) override;
    void OnEnterEditMode() override;
    void OnExitEditMode() override;
    bool GetAcceptDrops() const override;
    UObject* GetEditDelButton() const;

protected:
    virtual void ShowTip();
    // Where the tip goes, before it is kept on the screen.
    virtual void LocateTip(short& x, short& y);
    // Called once when the tip window is made.
    virtual void CustomTip(UMultiText* tip);
    virtual void SetWidgetProperty(const UString& key, const UString& value);
    virtual void GatherWidgetSpecialProperty(PropertyPairs& pairs);
    virtual void GatherWidgetGlobalProperty(PropertyMap& properties);
    virtual void GatherWidgetInfo(UNewWidgetInfo& info);
    virtual void GeneratePosition(PropertyMap& properties);
    // Makes the delete button of edit mode (through SetEditDelButton).
    virtual void CreateEditDelButton();
    // Takes the button; deletes the one held before.
    void SetEditDelButton(UObject* button);

private:
    // The mouse entered: with tips on, the rest time starts, and the tip
    // shows at once when the parent asks for it.
    void TipMouseEntered();
    // The mouse left: the tip goes; with tips on the rest time stops.
    void TipMouseLeft();
    // Shows the tip window when tips are on and there is a text.
    void DisplayTip();
    // Adds the ticks of a time tick and shows the tip once they are due.
    void CountTipTicks(long long ticks);
};

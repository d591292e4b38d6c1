#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UButtonWithPtn;
class USysPopupToolBar;
class UToolButton;
class UToolButtonSpec;

// Which layout a horizontal tool bar uses to fit its buttons.
enum UToolBarExpandType : int32_t
{
    // Keeps its place and grows to the right and downwards.
    EXPAND_DIAGONAL = 0,
    // Keeps its bottom-right corner and grows to the left and upwards.
    EXPAND_ANTIDIAG = 1,
    // One row, pages instead of opening a board.
    EXPAND_NON = 2,
    EXPAND_FOR_TOUCHPAD = 3,
};

// A bar that owns an ordered row of tool buttons and lays them out. The
// buttons are made from descriptions (UToolButtonSpec) handed to the bar,
// directly or as message parameters; an equal button (same key) is
// counted instead of added twice. A horizontal bar grows inside its
// largest size; buttons that do not fit are hidden, and a control button
// (id 0x1004027) opens a board of them or pages the row.
class ZUF_GUI_EXPORT UToolBar : public UWidget
{
public:
    enum : int
    {
        MSG_ADD_TOOLBUTTON = 0x1000036,
        MSG_MODIFY_BUTTON_IMAGE = 0x1000037,
        MSG_REMOVE_TOOLBUTTON = 0x1000038,
        MSG_MODIFY_BUTTON_TIP = 0x1000039,
        MSG_SET_ALL_BUTTONS = 0x1001015,
        MSG_RELEASE = 0x1001016,
        MSG_CLEAR = 0x100102A,
        MSG_SHOW_FUNC_BUTTON = 0x100107D,
        MSG_TOGGLE_BOARD = 0x100107F,
        MSG_QUERY_Y = 0x100108C,
        REQ_CHILD_SIZE_CHANGED = 0x1002072,
        Id_PopButton = 0x1004027,
    };

    // What 0x1000037 carries.
    struct ModifyImageRecord
    {
        const char* picName;
        long long key;
    };

    // extra1 and extra2 are kept for the caller; the bar does not read them.
    UToolBar(UObject* parent, int id, short x, short y, short width, short height, short btnWidth, short btnHeight,
             short hMargin, short vMargin, short extra1, short extra2);
    ~UToolBar() override;

    UToolBar(const UToolBar&) = delete;
    UToolBar& operator=(const UToolBar&) = delete;

    int GetType() const override { return 66; }
    const char* GetClassName() const override { return "UToolBar"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void OnMouseOut() override;

    // Takes the button; an equal one already on the bar is counted instead
    // and the new one destroyed. A negative index appends. No layout. False
    // when the bar refuses the button: it stays the caller's.
    virtual bool InsertButton(UToolButton* button, int index);
    // True when a button went; a counted one only loses a count (false).
    virtual bool RemoveButton(long long key);
    // Destroys every button.
    virtual void Clear();
    // Lays the buttons out.
    virtual void Refresh();
    // lParam: the description; wParam: the index (0 appends).
    virtual void OnMsgAddButton(UMessage* msg);
    // lParam: a ModifyImageRecord.
    virtual void OnMsgModifyButtonImage(UMessage* msg);

    // lParam: a description whose id names the button and whose tip it gets.
    void OnMsgModifyToolButtonTip(UMessage* msg);
    // Brings the function's button forward until the bar shows it.
    void OnCmdToolBtnVisible(int funcId);
    // Whether every button fits into the largest size.
    bool Containable() const;
    void SetMaxSize(short width, short height);
    bool IsHorizontal() const { return mHorizontal; }
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }
    int GroupIndex() const { return mGroupIndex; }
    void SetGroupIndex(int group) { mGroupIndex = group; }
    void SetDiagonalLayout(UToolBarExpandType type) { mExpandType = type; }
    UToolBarExpandType GetExpandType() const { return mExpandType; }

    const std::vector<UToolButton*>& GetButtons() const { return mButtons; }
    int GetLastVisibleIndex() const { return mLastVisibleIndex; }
    bool NeedRelayout() const { return mNeedRelayout; }
    UButtonWithPtn* GetPopButton() const { return m_pPopbutton; }
    USysPopupToolBar* GetExtendBoard() const { return m_pExtendBoard; }
    short GetBtnWidth() const { return mBtnWidth; }
    short GetBtnHeight() const { return mBtnHeight; }
    short GetHMargin() const { return mHMargin; }
    short GetVMargin() const { return mVMargin; }
    short GetExtra1() const { return mExtra1; }
    short GetExtra2() const { return mExtra2; }

protected:
    // The button of the description, of its own or the bar's standard size.
    virtual UToolButton* CreateButton(UToolButtonSpec* spec);
    // lParam: the key.
    virtual void OnMsgRemoveButton(UMessage* msg);
    virtual void ExpandDiagonal();
    virtual void ExpandAntidiag();
    virtual void ExpandNon();
    virtual void ExpandForTouchpad();

    // Opens or closes the board of hidden buttons; pages a single row.
    void ResetExtendBoard();
    // Shows the next page of buttons in the row.
    void OnPageDown();

    // The single-row layout with the given y of the shown buttons and the
    // control button's tip.
    void LayoutSingleRow(short buttonY, const char* tip);
    std::vector<UToolButton*>& Buttons() { return mButtons; }
    short MaxWidth() const { return mMaxWidth; }
    short MaxHeight() const { return mMaxHeight; }
    short AnchorX() const { return mAnchorX; }
    short AnchorY() const { return mAnchorY; }
    void DestroyPopButton();
    // The skin's image for a key; the key itself when the skin has none.
    static UString ImageOfKey(const char* key);
    void SetNeedRelayout(bool need) { mNeedRelayout = need; }

private:
    friend class USysPopupToolBar;

    // Destroys the old control button; false (width 0) without buttons.
    bool StartLayout();
    // Shows the first buttons up to the last visible index at their places
    // and hides the others.
    void ApplyPlaces(const std::vector<UPoint>& places);
    // Places the counted buttons from the bar's right edge leftwards,
    // wrapping to the row above at the reserve.
    std::vector<UPoint> PlaceFromRight(int width, int height, int reserve, int rowPitch) const;
    void CreatePopButton(short x, short y, short width, short height, const char* tip);
    void SetPopButtonPictures(bool boardOpen);
    void CloseBoard();

    std::vector<UToolButton*> mButtons;
    bool mHorizontal = true;
    UToolBarExpandType mExpandType = EXPAND_ANTIDIAG;
    short mAnchorX;
    short mAnchorY;
    USysPopupToolBar* m_pExtendBoard = nullptr;
    int32_t mTipShown = 0;
    short mMaxWidth = 0;
    short mMaxHeight = 0;
    short mBtnWidth;
    short mBtnHeight;
    short mHMargin;
    short mVMargin;
    short mExtra1;
    short mExtra2;
    UButtonWithPtn* m_pPopbutton = nullptr;
    short mLastVisibleIndex = -1;
    int32_t mGroupIndex = -1;
    bool mNeedRelayout = false;
};

#pragma once

#include "URect.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UAbstractUIDelegate;
class UCtrlAbstractFactory;
class ULabel;

// A framed container with an optional title label in a gap of its top line.
// It keeps at most one of its radio buttons selected, numbers them 1, 2, ...
// by their focus indexes, moves the selection with the arrow keys and tells
// its parent when the selection changes. A box of radio buttons alone is one
// Tab stop.
class ZUF_GUI_EXPORT UGroupBox : public UWidget
{
public:
    // The title label is this many times as high as its caption.
    static constexpr float sRatioToCaptionH = 2.0f;

    UGroupBox(UObject* parent, int id, short x, short y, short width, short height,
              UCtrlAbstractFactory* factory = nullptr);
    ~UGroupBox() override;

    const char* GetClassName() const override { return "UGroupBox"; }
    // A radio button's release selects it.
    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 29; }
    // A box of radio buttons alone hands the focus straight to its focus
    // child.
    void ReceiveFocus(int type) override;
    // Out of the box at once unless a child other than a radio button can
    // take the focus.
    void OnReqTab(UChildMessage* request) override;
    void OnReqShiftTab(UChildMessage* request) override;
    // The arrows move the focus and, when a radio button was selected, the
    // selection with it.
    void OnReqLeft(UChildMessage* request) override;
    void OnReqRight(UChildMessage* request) override;
    void OnReqUp(UChildMessage* request) override;
    void OnReqDown(UChildMessage* request) override;
    void SetCornerEnable(UCornerDirection dir, bool enable) override;
    void SetCornerEnable(bool enable) override;
    void SetCornerSpec(int long_radius, int short_radius) override;
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    // The title: made on the first call.
    void SetCaption(const UString& caption) override;
    void SetCaption(const char* caption) override;

    // The 1-based place of the selected radio button among the radio
    // buttons' focus indexes; -1 when none (or one without an index) is.
    virtual short GetCurSel();
    // Selects the sel-th radio button by focus index; 0 or less unselects
    // all. No mail.
    virtual void SetCurSel(int sel);
    // The child with that focus index, or null.
    UGraphObject* GetItem(int focus_index);
    // The number of radio-button children.
    int GetRadioBtnNum();
    // Owned by the title label; nothing without a title.
    void SetTitleUIDelegate(UAbstractUIDelegate* delegate);

    // The title label's rectangle (in the parent's coordinates); empty
    // without a title.
    URect GetTitleRect();
    ULabel* GetTitleLabel() const { return m_pTitleLabel; }
    void SetTitleVisible(bool visible);
    void SetRadioBtnCanbeCancel(bool can) { m_bRadioCanBeCancelled = can; }
    bool GetRadioBtnCanbeCancel() const { return m_bRadioCanBeCancelled; }
    UCtrlAbstractFactory* GetCtrlFactory() const { return m_pFactory; }

protected:
    // The graphic children, first to last.
    std::vector<UGraphObject*> GraphChildren();
    // Rebuilds the sorted list of focus indexes of the children the box
    // numbers (0 or more), of the given type or of any type for -1.
    void BuildFocusIndexList(std::vector<int>& list, int type);
    // The 1-based place of the selected child among the list; -1 when none.
    short SelectionOf(const std::vector<int>& list, UGraphObject* selected);
    // Moves the focus to the newly selected child as SetCurSel does.
    void FocusSelected(UGraphObject* child);
    // A title widget made by a subclass; the box does not delete the one
    // it held.
    void SetTitleLabel(ULabel* label) { m_pTitleLabel = label; }

private:
    // A child other than a radio button that can take the focus.
    bool HasNonRadioBtnFocusChild();
    // The selected radio child, or null.
    UGraphObject* SelectedRadio();
    void UnselectAllRadios();
    // After an arrow moved the focus: the selection follows it.
    void FollowFocusWithSelection(short before);
    // Places the title label by the corners and its caption.
    void ReLayoutTitle();
    // The title's left inset: the long radius with corners, at least 5.
    int TitleInset() const;

    std::vector<int> mRadioBtnChildFocusIndexList;
    ULabel* m_pTitleLabel;
    UCtrlAbstractFactory* m_pFactory;
    bool m_bRadioCanBeCancelled;
};

#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UMouseResApplicant;

// The draggable block of a scroll bar; it moves along one axis. A press
// starts a drag that holds the mouse until the next press or until another
// object takes the mouse; each move step mails the cursor movement to the
// bar, which moves the block back under the cursor.
class ZUF_GUI_EXPORT USlideBlock : public UWidget
{
public:
    static constexpr int REQ_CAPTURE_PRIORITY = 0x1002083;
    static constexpr int MAIL_MOVED = 0x1002004;

    USlideBlock(UObject* parent, int id, short x, short y, short width, short height);
    ~USlideBlock() override;

    int GetType() const override { return 62; }
    // Pressed while its applicant holds the mouse.
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    virtual void SetIsVertical(bool vertical) { m_bVertical = vertical; }
    virtual bool GetIsVertical() { return m_bVertical; }

    void SetWidth(short width) override;
    void SetHeight(short height) override;
    // While the mouse is held the cursor follows the block.
    void SetPosi(short x, short y) override;
    void MouseLBDown(UMessage* msg) override;
    void MouseMove(UMessage* msg) override;
    void OnResCapturedBy(UObject* by, const UString& resource) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void StartMoving(UGraphObjectMovingState* state) override;
    void OnMoving(UMessage* msg) override;
    void EndMoving() override;
    void ParentHide() override;
    void Move(UMessage* msg) { OnMoving(msg); }

    // From the press: the last cursor point, the grab offset and the cursor
    // range the bar allows.
    void SetMoveParameters(UMessage* msg);
    short RectifyCursorPosi(short position) const;
    // The position becomes the target limited as a move step is; the
    // target minus the old position.
    int MoveSlideByPoint(short& position, short target) const;

    unsigned GetParentBKColor() const { return m_nParentBkColor; }
    void SetParentBKColor(unsigned colour) { m_nParentBkColor = colour; }
    UMouseResApplicant* GetMouseApplicant() const { return m_pMouseApplicant; }
    short GetLastCursorX() const { return m_nLastCursorX; }
    short GetLastCursorY() const { return m_nLastCursorY; }
    int GetMinCursorPosi() const { return m_nMinCursorPosi; }
    int GetMaxCursorPosi() const { return m_nMaxCursorPosi; }
    int GetGrabOffset() const { return m_nGrabOffset; }
    bool IsMoving() const;

private:
    bool Usable();

    short m_nLastCursorX;
    short m_nLastCursorY;
    UMouseResApplicant* m_pMouseApplicant;
    bool m_bVertical;
    unsigned m_nParentBkColor;
    int m_nMinCursorPosi;
    int m_nMaxCursorPosi;
    int m_nGrabOffset;
};

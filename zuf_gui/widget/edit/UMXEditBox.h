#pragma once

#include "UEditBox.h"
#include "ZufGuiExport.h"

class UButton;
struct UChildMessage;

// The MX skin's multi-line edit box: two page buttons, "previous" and
// "next", below the text or, when the box holds less than a line, at its
// right edge. The buttons show only while the box holds text and are
// enabled while there is a page to go to.
class ZUF_GUI_EXPORT UMXEditBox : public UEditBox
{
public:
    UMXEditBox(UObject* parent, int id, short x, short y, short width, short height,
               UCtrlAbstractFactory* factory = nullptr);
    ~UMXEditBox() override;

    // A click on a page button pages the text.
    void HandleChildMessage(UChildMessage* mail) override;
    int GetType() const override { return 22; }
    // Mails, then requests, the focus gain before the box takes the focus.
    void ReceiveFocus(int type) override;
    void GetViewPortAddMargin(int& right, int& bottom) override;
    void RefreshView() override;

    // Moves the buttons below the text (true) or to the right edge; the
    // text stays.
    void SetButtonPosition(bool bottom);
    bool GetButtonsAtBottom() const { return mButtonsAtBottom; }
    UButton* GetPreviousButton() const { return mPrevious; }
    UButton* GetNextButton() const { return mNext; }

private:
    void InitCtrl();
    void InitBottomButton();
    void InitRightButton();
    void DeleteButtons();
    UButton* MakeButton(short x, short y, short width, short height);
    // The four state icons of a page button.
    static void AddIcons(UButton* button, bool previous, bool byPos, short left, short top);
    static void ShowButton(UButton* button, bool show);

    UButton* mPrevious;
    UButton* mNext;
    bool mButtonsAtBottom;
};

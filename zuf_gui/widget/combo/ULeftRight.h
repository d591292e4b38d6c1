#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UClickNodeT;
class UCtrlAbstractFactory;

// The pair of arrow buttons (previous, next) that a page control or a tab
// widget shows at the right end of a tab row that does not fit. A click on
// an arrow becomes one child mail to the parent: scroll left or right.
class ZUF_GUI_EXPORT ULeftRight : public UWidget
{
public:
    // The object ids of the two arrows.
    static constexpr int ID_LEFT_ARROW = 0x1004004;
    static constexpr int ID_RIGHT_ARROW = 0x1004005;
    // The mail to the parent: lParam 1 scrolls left, 0 right.
    static constexpr int MAIL_SCROLL = 0x1002015;

    // Each arrow is (width - interval) / 2 wide, the gap between them
    // interval. A null factory is reported; the dialog factory stands in.
    ULeftRight(UObject* parent, int id, short x, short y, short width, short height,
               UCtrlAbstractFactory* factory = nullptr, short interval = 0);
    ~ULeftRight() override;

    int GetType() const override { return 73; }
    // An arrow's click becomes the scroll mail; a click of any other
    // sender is reported.
    void HandleChildMessage(UChildMessage* mail) override;

    UClickNodeT* GetLeft() const { return m_pLeft; }
    UClickNodeT* GetRight() const { return m_pRight; }
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }
    short GetInterval() const { return mInterval; }

private:
    UClickNodeT* m_pLeft;
    UClickNodeT* m_pRight;
    UCtrlAbstractFactory* mFactory;
    short mInterval;
};

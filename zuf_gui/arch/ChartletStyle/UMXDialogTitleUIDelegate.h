#pragma once

#include "UDialogTitleUIDelegate.h"
#include "ZufGuiExport.h"

// Creates and paints the MX skin's dialog titles: on a full-screen title the
// maker's logo with the second title left of it, then a rule along the
// bottom and the caption, centred or at the left margin.
class ZUF_GUI_EXPORT UMXDialogTitleUIDelegate : public UDialogTitleUIDelegate
{
public:
    // The colour of the bottom rule.
    static constexpr unsigned kRuleColour = 0xFF010101u;

    UMXDialogTitleUIDelegate();
    ~UMXDialogTitleUIDelegate() override;

    // A new UMXDialogtTitle.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
};

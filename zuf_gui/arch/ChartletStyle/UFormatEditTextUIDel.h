#pragma once

#include "UEditTextUIDelegate.h"
#include "ZufGuiExport.h"

// Creates and paints formatted edits (fields such as dates and numbers):
// background, the edit's caption with its selected fields, then the
// edit's own caret. A read-only formatted edit is first fully deselected
// and shows no caret.
class ZUF_GUI_EXPORT UFormatEditTextUIDel : public UEditTextUIDelegate
{
public:
    UFormatEditTextUIDel();
    ~UFormatEditTextUIDel() override;

    // A new UFormatEditText; no minimum height.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
};

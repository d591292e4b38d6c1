#pragma once

#include "UTouchpadEditNullButton.h"
#include "ZufGuiExport.h"

// A place shown only in the touch-panel edit mode; it has no add button
// and cannot be edited.
class ZUF_GUI_EXPORT UTouchpadEditPlaceholderButton : public UTouchpadEditNullButton
{
public:
    UTouchpadEditPlaceholderButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchpadEditPlaceholderButton() override;

    bool CanBeEdit() const override;
    void EnterEditMode() override;
    void ExitEditMode() override;
    void MouseLBUp(UMessage* msg) override;
};

#pragma once

#include "UTouchpadEditNullButton.h"
#include "ZufGuiExport.h"

#include <cstdint>

// An empty place whose chosen control is built at once and handed to the
// page for insertion at the index its button id carries ("Page-3": 3).
// After an insertion the place leaves the page and asks the touch-panel
// resource manager to delete it.
class ZUF_GUI_EXPORT UTouchpadEditNullButtonForInsert : public UTouchpadEditNullButton
{
public:
    enum : int
    {
        // To the page: insert the widget (lParam) at the index (wParam).
        MAIL_INSERT_WIDGET = 0x10020A8,
        // To the page: this place (lParam) goes.
        REQ_PLACE_LEAVES = 0x10020A9,
        // To the resource manager: delete the object (lParam) later.
        ID_TOUCHPAD_RES_MANAGER = 0x100100C,
        MSG_DELETE_LATER = 0x1001143,
    };

    using UTouchpadEditNullButton::UTouchpadEditNullButton;
    ~UTouchpadEditNullButtonForInsert() override;

    void HandleChildMessage(UChildMessage* mail) override;

    // The second field of the button id split at "-" as a 16-bit integer;
    // 0 without one.
    int16_t GetIndex() const;

private:
    void InsertChoice(long long choice);
};

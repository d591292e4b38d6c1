#pragma once

#include "UEditText.h"
#include "ZufGuiExport.h"

// The edit of the on-screen keyboard. Whether it shows its text is fixed
// when it is built; the keyboard may change it from its layout data.
class ZUF_GUI_EXPORT UKeyboardEditText : public UEditText
{
public:
    UKeyboardEditText(UObject* parent, int id, short x, short y, short width, short height,
                      bool textDisplay = true);
    ~UKeyboardEditText() override;

    bool GetTextDisplay() const { return mTextDisplay; }
    void SetTextDisplay(bool display);

private:
    bool mTextDisplay;
};

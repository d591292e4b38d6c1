#pragma once

#include "UKeyboardEditText.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The edit of an input method: the keyboard edit with an overlay string
// (the text being composed) shown at an x position of its own.
class ZUF_GUI_EXPORT UImeEditText : public UKeyboardEditText
{
public:
    UImeEditText(UObject* parent, int id, short x, short y, short width, short height);
    ~UImeEditText() override;

    const UString& GetOverlayString() const { return mOverlayString; }
    void SetOverlayString(const UString& overlay);
    // Relative to the edit.
    int16_t GetOverlayX() const { return mOverlayX; }
    void SetOverlayX(int16_t x);

private:
    UString mOverlayString;
    int16_t mOverlayX;
};

#pragma once

#include "SUPPORT_STATE.h"
#include "ZufGuiExport.h"

// The skin image and text colour of the rows of list-like views, picked by
// whether the row is selected, under the mouse, odd or even. The text
// colours are read from the system colour group once, when the instance
// is made.
class ZUF_GUI_EXPORT UItemImageGenerator
{
public:
    // Made on first use and kept in the once-per-process values of the
    // delegates (UDelegateOnceValues).
    static UItemImageGenerator* Instance();

    // The focus argument is not used.
    const char* GetImageName(bool selected, int focus, bool floating, bool evenRow);
    // The focus argument is not used.
    unsigned GetFontColor(bool selected, int focus, bool floating);
    void SetColorGeneratorStyle(SUPPORT_STATE style);

    // Reads the colours from the system colour group; without one the
    // lack is reported and every colour is 0.
    UItemImageGenerator();
    UItemImageGenerator(const UItemImageGenerator&) = delete;
    UItemImageGenerator& operator=(const UItemImageGenerator&) = delete;

private:
    const char* m_pImageNames[5]; // selected+floating, selected, floating, odd, even
    unsigned m_nFontColors[5];    // selected+floating, selected, floating, normal, normal
    SUPPORT_STATE m_eStyle;
};

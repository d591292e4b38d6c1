#pragma once

#include "URect.h"
#include "ZufGuiExport.h"

class UFontDescriptor;

// The rectangle of a message box from the length of its text: the text is
// wrapped to the minimum width and, when it then needs more than the
// maximum height, to the maximum width; the box is centred on the screen
// with 30 pixels of frame around the text.
class ZUF_GUI_EXPORT UMessageBoxSizeAdaptor
{
public:
    UMessageBoxSizeAdaptor() = delete;

    // touch picks the limits of the touch-panel boxes. The result is one
    // process-wide rectangle that the next call overwrites. A null text is
    // reported and measured as empty.
    static const URect& Adaptive(const char* text, const UFontDescriptor* font, bool touch);

private:
    static URect s_Rect;
};

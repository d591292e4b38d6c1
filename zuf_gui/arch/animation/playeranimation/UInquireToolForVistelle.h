#pragma once

#include "URect.h"
#include "ZufGuiExport.h"

#include <vector>

// Tells which areas of an image of a given size are painted over with the
// mask colour before the image leaves the toolkit. Hosts derive from it and
// install their tool with UInquireToolForVistelleManager; the toolkit's own
// asks for nothing.
class ZUF_GUI_EXPORT UInquireToolForVistelle
{
public:
    UInquireToolForVistelle() = default;
    virtual ~UInquireToolForVistelle();

    // Appends the rectangles to fill, in the order they are to be filled.
    virtual void InquireFillRect(std::vector<URect>& rects, short width, short height);
};

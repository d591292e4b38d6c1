#pragma once

// Data attached to a drawn cell of a result view window. A cell deletes its
// data only when the data says the cell owns it.

#include "GaugeworkExport.h"

struct UChildMessage;
struct UMessage;

class GAUGEWORK_EXPORT UMeasResultViewUserData
{
public:
    virtual ~UMeasResultViewUserData() = default;
    virtual bool IsOwnedByCell() { return false; }
    // True when the data dealt with the click itself.
    virtual bool OnClick(UMessage*) { return false; }
    virtual bool OnChildMessage(UChildMessage*) { return false; }
};

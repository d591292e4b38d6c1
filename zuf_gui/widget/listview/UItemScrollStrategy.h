#pragma once

#include "ZufGuiExport.h"

// An outside strategy that scrolls a new list view vertically in its own
// way: the view asks it to lay out again, hands it a position to take and
// reads the position it is at.
class ZUF_GUI_EXPORT UItemScrollStrategy
{
public:
    UItemScrollStrategy() = default;
    UItemScrollStrategy(const UItemScrollStrategy&) = default;
    UItemScrollStrategy& operator=(const UItemScrollStrategy&) = default;
    virtual ~UItemScrollStrategy() = default;

    virtual void Relayout() = 0;
    virtual void SetPosition(int position) = 0;
    virtual int GetPosition() const = 0;
};

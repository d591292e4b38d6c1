#pragma once

#include "ZufGuiExport.h"

class UModelIndex;
class UPainter;
class UViewItemStyleOption;

// Paints the cells of an item view that want more than the view's own
// cell painting.
class ZUF_GUI_EXPORT UAbstractDelegate
{
public:
    UAbstractDelegate() = default;
    UAbstractDelegate(const UAbstractDelegate&) = default;
    UAbstractDelegate& operator=(const UAbstractDelegate&) = default;
    virtual ~UAbstractDelegate() = default;

    // True when the delegate painted the cell; the view then paints
    // nothing more of it.
    virtual bool Paint(UPainter* painter, const UModelIndex& index, const UViewItemStyleOption& option) = 0;
};

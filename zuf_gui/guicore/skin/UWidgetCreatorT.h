#pragma once

#include "UAbstractWidgetCreator.h"

// The usual creator: constructs a TWidget from the parent, id, position
// and size; the factory is not used.
template <class TWidget> class UWidgetCreatorT : public UAbstractWidgetCreator
{
public:
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory*) override
    {
        return new TWidget(parent, id, x, y, width, height);
    }
};

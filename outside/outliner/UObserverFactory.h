#pragma once

// Makes the observers that show drawers on a canvas. The caller owns what
// it gets (and usually hands it to a drawer with UOutliner::Attach).

#include "OutlinerExport.h"

class UDrawerObserver;
class UPointExport;

class OUTLINER_EXPORT UObserverFactory
{
public:
    UObserverFactory() = default;
    UObserverFactory(const UObserverFactory&) = delete;
    UObserverFactory& operator=(const UObserverFactory&) = delete;
    virtual ~UObserverFactory();

    // An observer of the kind for the canvas, or null for a kind the
    // factory does not make. The two further values are the kinds' own.
    virtual UDrawerObserver* CreateDrawerObserver(int n_type, UPointExport* p_canvas, void* p_first,
                                                  void* p_second) = 0;
};

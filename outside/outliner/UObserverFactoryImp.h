#pragma once

// The library's own observer factory: kind 0 is the polyline observer on
// the canvas; kind 1 with a bit pattern of the GUI toolkit as the first
// value is the pattern observer on it; other kinds come with the drawers
// that need them.

#include "OutlinerExport.h"
#include "UObserverFactory.h"

class OUTLINER_EXPORT UObserverFactoryImp : public UObserverFactory
{
public:
    static constexpr int kPolylineObserver = 0;
    static constexpr int kBitPatternObserver = 1;

    UDrawerObserver* CreateDrawerObserver(int n_type, UPointExport* p_canvas, void* p_first,
                                          void* p_second) override;
};

#pragma once

// The library's own observer factory: kind 0 is the polyline observer on
// the canvas; kind 1 with a bit pattern of the GUI toolkit as the first
// value is the pattern observer on it. Either kind with neither a canvas
// nor a first value but a pattern group of the GUI toolkit (a ruler's
// canvas, UBitPtnGroup) as the second value is the polyline observer on a
// piece of its own of that group. Other kinds come with the drawers that
// need them.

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

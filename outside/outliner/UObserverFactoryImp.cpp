#include "UObserverFactoryImp.h"

#include "UPolylineObserver.h"

UDrawerObserver* UObserverFactoryImp::CreateDrawerObserver(int n_type, UPointExport* p_canvas, void*, void*)
{
    if (n_type == kPolylineObserver)
        return new UPolylineObserver(p_canvas);
    return nullptr;
}

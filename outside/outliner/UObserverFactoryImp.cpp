#include "UObserverFactoryImp.h"

#include "UBitPatternObserver.h"
#include "UPolylineObserver.h"

UDrawerObserver* UObserverFactoryImp::CreateDrawerObserver(int n_type, UPointExport* p_canvas, void* p_first, void*)
{
    if (n_type == kPolylineObserver)
        return new UPolylineObserver(p_canvas);
    if (n_type == kBitPatternObserver && p_first != nullptr)
        return new UBitPatternObserver(static_cast<UBitPattern*>(p_first));
    return nullptr;
}

#include "UObserverFactoryImp.h"

#include "UBitPatternObserver.h"
#include "UBitPtnGroup.h"
#include "UPolylineObserver.h"

UDrawerObserver* UObserverFactoryImp::CreateDrawerObserver(int n_type, UPointExport* p_canvas, void* p_first,
                                                           void* p_second)
{
    // A ruler's canvas shows its drawers' whole shapes, whichever of the
    // two kinds the ruler asks for.
    if ((n_type == kPolylineObserver || n_type == kBitPatternObserver) && p_canvas == nullptr &&
        p_first == nullptr && p_second != nullptr)
        return new UPolylineObserver(static_cast<UBitPtnGroup*>(p_second));
    if (n_type == kPolylineObserver)
        return new UPolylineObserver(p_canvas);
    if (n_type == kBitPatternObserver && p_first != nullptr)
        return new UBitPatternObserver(static_cast<UBitPattern*>(p_first));
    return nullptr;
}

#include "URulerFactoryImp.h"

URulerUIProxy* URulerFactoryImp::CreateRulerUIProxy(UMeasView* /*p_view*/, const URulerInfo& /*info*/)
{
    return nullptr;
}

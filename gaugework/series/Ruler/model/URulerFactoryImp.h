#pragma once

// The product factory start-up registers: each ruler gets an adapter in
// its view's group (with a shell canvas for the strain kinds).

#include "URulerFactoryImpBase.h"

class GAUGEWORK_EXPORT URulerFactoryImp : public URulerFactoryImpBase
{
public:
    URulerUIProxy* CreateRulerUIProxy(UMeasView* p_view, const URulerInfo& info) override;
};

#pragma once

// The product factory start-up registers. Its ports come with the
// user-interface adapters; until then a ruler runs without one.

#include "URulerFactoryImpBase.h"

class GAUGEWORK_EXPORT URulerFactoryImp : public URulerFactoryImpBase
{
public:
    URulerUIProxy* CreateRulerUIProxy(UMeasView* p_view, const URulerInfo& info) override;
};

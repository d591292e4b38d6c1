#pragma once

#include "DataElement.h"
#include "DcmtkElementCore.h"

// An element holding texts or numbers.
class DcmtkValueElement : public DcmtkElementCore<DcmFrmDataStruct::DataElement>
{
public:
    using DcmtkElementCore::DcmtkElementCore;
};

#pragma once

#include "DcmtkElementCore.h"
#include "SequenceElement.h"

#include <vector>

class DcmSequenceOfItems;

// A sequence; its item wrappers are made on first use.
class DcmtkSequenceElement : public DcmtkElementCore<DcmFrmDataStruct::SequenceElement>
{
public:
    DcmtkSequenceElement(DcmtkArena& arena, DcmSequenceOfItems* sequence);

    const std::vector<DcmFrmDataStruct::DataItem*>& GetItems() override;

private:
    bool m_bItemsListed = false;
    std::vector<DcmFrmDataStruct::DataItem*> m_Items;
};

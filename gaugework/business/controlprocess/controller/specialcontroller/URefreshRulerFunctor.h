#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>

// Gives an item a new ruler type in the menu entries of every study it
// visits; an item id of -1 changes nothing.
class GAUGEWORK_EXPORT URefreshRulerFunctor : public UTravelFunctor
{
public:
    URefreshRulerFunctor(int32_t n_item_id, int32_t n_ruler_type);
    URefreshRulerFunctor(const URefreshRulerFunctor&) = default;
    URefreshRulerFunctor(URefreshRulerFunctor&&) = default;
    URefreshRulerFunctor& operator=(const URefreshRulerFunctor&) = default;
    URefreshRulerFunctor& operator=(URefreshRulerFunctor&&) = default;
    ~URefreshRulerFunctor() override;

    void Visit(UObjectData* p_node) override;

    int32_t m_nItemId;
    int32_t m_nRulerType;
};

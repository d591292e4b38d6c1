#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>

// Removes from every study it visits the controllers of an item whose
// first result carries the qualifier text. The text is the caller's and
// must outlive the walk.
class GAUGEWORK_EXPORT UClearMeasControllerWithQualifier : public UTravelFunctor
{
public:
    UClearMeasControllerWithQualifier(int32_t n_item_id, const char* sz_qualifier);
    UClearMeasControllerWithQualifier(const UClearMeasControllerWithQualifier&) = default;
    UClearMeasControllerWithQualifier(UClearMeasControllerWithQualifier&&) = default;
    UClearMeasControllerWithQualifier& operator=(const UClearMeasControllerWithQualifier&) = default;
    UClearMeasControllerWithQualifier& operator=(UClearMeasControllerWithQualifier&&) = default;
    ~UClearMeasControllerWithQualifier() override;

    void Visit(UObjectData* p_node) override;

    int32_t m_nItemId;
    const char* m_szQualifier;
};

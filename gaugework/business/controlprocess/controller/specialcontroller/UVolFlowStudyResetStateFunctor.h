/*
 * Declares a tree-walk functor that holds a single view type. The caller passes the view whose
 * studies must keep their state. The functor gathers no result, so there is nothing to read back
 * from it after the walk.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

#include <cstdint>

// Clears the done flags of the volume-flow studies of every other view.
class GAUGEWORK_EXPORT UVolFlowStudyResetStateFunctor : public UTravelFunctor
{
public:
    explicit UVolFlowStudyResetStateFunctor(int32_t n_view_type);
    UVolFlowStudyResetStateFunctor(const UVolFlowStudyResetStateFunctor&) = default;
    UVolFlowStudyResetStateFunctor(UVolFlowStudyResetStateFunctor&&) = default;
    UVolFlowStudyResetStateFunctor& operator=(const UVolFlowStudyResetStateFunctor&) = default;
    UVolFlowStudyResetStateFunctor& operator=(UVolFlowStudyResetStateFunctor&&) = default;
    ~UVolFlowStudyResetStateFunctor() override;

    void Visit(UObjectData* p_node) override;

    int32_t m_nViewType;
};

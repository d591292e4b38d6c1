/*
 * Declares a tree visitor that adds no data of its own, so a local instance can serve a whole walk
 * and nothing has to be read from it afterwards.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UTravelFunctor.h"

// Stops every study it passes.
class GAUGEWORK_EXPORT UFinishMeasFunctor : public UTravelFunctor
{
public:
    UFinishMeasFunctor() = default;
    UFinishMeasFunctor(const UFinishMeasFunctor&) = default;
    UFinishMeasFunctor(UFinishMeasFunctor&&) = default;
    UFinishMeasFunctor& operator=(const UFinishMeasFunctor&) = default;
    UFinishMeasFunctor& operator=(UFinishMeasFunctor&&) = default;
    ~UFinishMeasFunctor() override;

    void Visit(UObjectData* p_node) override;
};

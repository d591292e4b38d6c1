/*
 * Calls Stop on a visited node that passes both the class-name check and the cast to UMeasStudy.
 */
#include "UFinishMeasFunctor.h"

#include "UMeasStudy.h"
#include "UTreeNodeTest.h"

UFinishMeasFunctor::~UFinishMeasFunctor() = default;

void UFinishMeasFunctor::Visit(UObjectData* p_node)
{
    if (!tree_node_test::HasClassName(p_node, "MeasStudy", true))
        return;
    if (auto* p_study = dynamic_cast<UMeasStudy*>(p_node))
        p_study->Stop();
}

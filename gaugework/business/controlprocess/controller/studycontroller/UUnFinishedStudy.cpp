/*
 * A study without a current controller leaves the pointer alone, so it does not erase an earlier
 * find.
 */
#include "UUnFinishedStudy.h"

#include "UMeasStudy.h"
#include "UTreeNodeTest.h"

UUnFinishedStudy::~UUnFinishedStudy() = default;

void UUnFinishedStudy::Visit(UObjectData* p_node)
{
    if (!tree_node_test::HasClassName(p_node, "MeasStudy", true))
        return;
    auto* p_study = dynamic_cast<UMeasStudy*>(p_node);
    if (p_study != nullptr && p_study->GetCurController() != nullptr)
        m_pStudy = p_study;
}

/*
 * Resets the menu and selection state of each study node it visits, and passes over other nodes.
 */
#include "UClearMenuFunctor.h"

#include "UMeasStudy.h"
#include "UMeasStudyDesc.h"
#include "UTreeNodeTest.h"

UClearMenuFunctor::~UClearMenuFunctor() = default;

void UClearMenuFunctor::Visit(UObjectData* p_node)
{
    if (!tree_node_test::HasClassName(p_node, "MeasStudy", true))
        return;
    auto* p_study = dynamic_cast<UMeasStudy*>(p_node);
    if (p_study == nullptr)
        return;
    // A study without a menu description still gets the resets below.
    if (UMeasStudyDesc* p_desc = p_study->GetMenuDesc())
        p_desc->ResetCurrentIndex();
    p_study->ResetCurController();
    p_study->SetCurrentChild(nullptr);
    p_study->ClearHelpLine();
}

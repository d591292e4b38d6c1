#include "UClearControllersOfStudy.h"

#include "UCompleteDeletor.h"
#include "UMeasStudy.h"
#include "UTreeNodeTest.h"

UClearControllersOfStudy::~UClearControllersOfStudy() = default;

void UClearControllersOfStudy::Visit(UObjectData* p_node)
{
    // The walk goes on into the study's children after this call: only the
    // study's own controllers go, never the study's sub studies, so the
    // walk never meets a deleted node.
    if (!tree_node_test::HasClassName(p_node, "MeasStudy", false))
        return;
    UCompleteDeletor deletor(m_bAll);
    deletor.Delete(dynamic_cast<UMeasStudy*>(p_node), nullptr);
}

#pragma once

#include "CStringFunctions.h"
#include "UObjectData.h"

#include <cstring>

class UMeasStudy;
class UStepController;

// The class-name tests the tree walkers share. Most walkers compare the
// name exactly; the strain and shadow walkers and a few finders compare it
// without regard to letter case.
namespace tree_node_test
{
inline bool HasClassName(UObjectData* p_node, const char* sz_name, bool b_ignore_case)
{
    if (p_node == nullptr)
        return false;
    const char* sz_class = p_node->GetClassName();
    if (sz_class == nullptr)
        return false;
    return b_ignore_case ? Strcmpi(sz_class, sz_name) == 0 : std::strcmp(sz_class, sz_name) == 0;
}

// The node as a step controller, or null when it is none.
template <typename T = UStepController>
T* AsController(UObjectData* p_node, bool b_ignore_case = false)
{
    if (!HasClassName(p_node, "StepController", b_ignore_case))
        return nullptr;
    return dynamic_cast<T*>(p_node);
}

inline bool SameText(const char* sz_a, const char* sz_b, bool b_ignore_case)
{
    if (sz_a == nullptr || sz_b == nullptr)
        return false;
    return b_ignore_case ? Strcmpi(sz_a, sz_b) == 0 : std::strcmp(sz_a, sz_b) == 0;
}

// The node as a study (class name "MeasStudy", compared exactly), or null.
template <typename T = UMeasStudy>
T* AsStudy(UObjectData* p_node)
{
    if (!HasClassName(p_node, "MeasStudy", false))
        return nullptr;
    return dynamic_cast<T*>(p_node);
}
} // namespace tree_node_test

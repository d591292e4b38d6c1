#include "UChildObjectFinder.h"

#include "UException.h"
#include "UObject.h"
#include "ZOrder_Reverse_Iterator.h"

bool UChildObjectFinder::FindTargetObject(UObject* target)
{
    for (UObject* handle : m_HandleObjects)
    {
        if (handle == nullptr)
            continue;
        // The reverse walk ends with the handle object itself; the end lies
        // just past it, which is null for a handle without a parent.
        ZOrder_Reverse_Iterator iter = handle->RBegin();
        const ZOrder_Reverse_Iterator r_end = handle->REnd();
        if (*iter == nullptr)
            UException::Assert("iter != NULL", "", __FILE__, __LINE__);
        if (*r_end == nullptr)
            UException::Assert("r_end != NULL", "", __FILE__, __LINE__);
        for (; iter != r_end && *iter != nullptr; ++iter)
        {
            if (*iter == static_cast<UObjectData*>(target))
                return true;
        }
    }
    return false;
}

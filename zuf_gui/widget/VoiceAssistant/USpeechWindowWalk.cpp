/*
 * Walks a window's objects in reverse z-order for a caller's visitor, and picks out the objects
 * that may take part in voice control. The walk itself does no filtering: a visitor sees hidden
 * and transparent objects too unless it asks CandidateAssistant.
 */
#include "USpeechWindowWalk.h"

#include "UException.h"
#include "UGraphObject.h"
#include "URegion.h"
#include "ZOrder_Reverse_Iterator.h"

UObject* USpeechWindowWalk::Find(UGraphObject* top, UGraphObject* owner, const std::function<bool(UObject*)>& visit)
{
    if (top == nullptr || owner == nullptr)
        return nullptr;
    ZOrder_Reverse_Iterator iter = top->RBegin();
    // The walk ends behind the owner, not behind the top object, so objects lying below the owner
    // are not visited.
    ZOrder_Reverse_Iterator r_end = owner->REnd();
    if (*iter == nullptr)
        UException::Assert("iter != NULL", "", __FILE__, __LINE__);
    if (*r_end == nullptr)
        UException::Assert("r_end != NULL", "", __FILE__, __LINE__);
    // An owner outside the top object's tree is never met: the walk then
    // ends with the top object's tree.
    const ZOrder_Reverse_Iterator top_end = top->REnd();
    for (; iter != r_end && iter != top_end && *iter != nullptr; ++iter)
    {
        auto* object = static_cast<UObject*>(*iter);
        if (visit(object))
            return object;
    }
    return nullptr;
}

UAbstractSpeechApplicationAssistant* USpeechWindowWalk::CandidateAssistant(UObject* object)
{
    // The walk yields plain UObject pointers, so the kind is checked before the downcast.
    if (object == nullptr || !object->IsGraphObject())
        return nullptr;
    auto* graph = static_cast<UGraphObject*>(object);
    if (!graph->IsVisible() || graph->IsTransparent() || graph->GetExposedRegion().IsEmpty())
        return nullptr;
    return graph->GetSpeechApplicationAssistant();
}

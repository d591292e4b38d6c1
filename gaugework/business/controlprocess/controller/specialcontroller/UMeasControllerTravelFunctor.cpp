/*
 * Applies a stored action to the visited nodes that a stored predicate accepts.
 */
#include "UMeasControllerTravelFunctor.h"

#include <utility>

UMeasControllerTravelFunctor::UMeasControllerTravelFunctor(std::function<bool(UObjectData*)> fn_predicate,
                                                           std::function<void(UObjectData*)> fn_action)
    : m_fnPredicate(std::move(fn_predicate)), m_fnAction(std::move(fn_action))
{
}

UMeasControllerTravelFunctor::~UMeasControllerTravelFunctor() = default;

void UMeasControllerTravelFunctor::Visit(UObjectData* p_node)
{
    // The predicate is tested for a target first, because calling an empty std::function throws.
    if (p_node == nullptr || !m_fnPredicate || !m_fnPredicate(p_node))
        return;
    if (m_fnAction)
        m_fnAction(p_node);
}

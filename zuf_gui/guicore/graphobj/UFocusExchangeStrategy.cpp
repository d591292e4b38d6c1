#include "UFocusExchangeStrategy.h"

#include "UException.h"
#include "UGraphObject.h"

namespace
{
UGraphObject* AsGraph(UObjectData* node)
{
    auto* object = static_cast<UObject*>(node);
    return object != nullptr && object->IsGraphObject() ? static_cast<UGraphObject*>(object) : nullptr;
}

bool Eligible(UObjectData* node, void*)
{
    return UFocusExchangeStrategy::IsEligible(AsGraph(node));
}

bool HasFocusObjectChild(UGraphObject* g)
{
    UGraphObject* focus = g->GetFocus();
    return focus != nullptr && focus->IsFocusObj();
}
} // namespace

bool UFocusExchangeStrategy::IsEligible(UGraphObject* child)
{
    return child != nullptr && child->IsFocusObj() && child->IsVisuallyVisible();
}

// --- by z-order -----------------------------------------------------------------------

UFocusExchangeByZOrder* UFocusExchangeByZOrder::Instance()
{
    static UFocusExchangeByZOrder instance;
    return &instance;
}

UGraphObject* UFocusExchangeByZOrder::FirstFocusChild(UGraphObject* parent)
{
    return AsGraph(parent->LastThat(&Eligible, nullptr));
}

UGraphObject* UFocusExchangeByZOrder::LastFocusChild(UGraphObject* parent)
{
    return AsGraph(parent->FirstThat(&Eligible, nullptr));
}

UGraphObject* UFocusExchangeByZOrder::NextFocusChild(UGraphObject*, UGraphObject* current, bool)
{
    if (current == nullptr || current->IsFirstSibling())
        return nullptr;
    UObjectData* prev = current->Previous();
    ZUF_ASSERT(prev);
    for (UObjectData* node = prev; node != nullptr; node = node->Previous())
    {
        UGraphObject* g = AsGraph(node);
        if (IsEligible(g) &&
            (HasFocusObjectChild(g) || g->GetLastFocusTerminalChild() != nullptr || g->GetCanBeFocusTerminal()))
            return g;
        if (node->IsFirstSibling())
            break;
    }
    return nullptr;
}

UGraphObject* UFocusExchangeByZOrder::PrevFocusChild(UGraphObject*, UGraphObject* current, bool)
{
    if (current == nullptr || current->IsLastSibling())
        return nullptr;
    for (UObjectData* node = current->Next(); node != nullptr; node = node->Next())
    {
        UGraphObject* g = AsGraph(node);
        if (IsEligible(g) &&
            (HasFocusObjectChild(g) || g->GetFirstFocusTerminalChild() != nullptr || g->GetCanBeFocusTerminal()))
            return g;
        if (node->IsLastSibling())
            break;
    }
    return nullptr;
}

// --- by index ----------------------------------------------------------------------------

UFocusExchangeByIndex* UFocusExchangeByIndex::Instance()
{
    static UFocusExchangeByIndex instance;
    return &instance;
}

namespace
{
// The eligible child, among those the walk offers, whose index is best by
// the comparison; the first met wins a tie.
template <typename Better>
UGraphObject* PickByIndex(UObjectData* first, bool skipFirst, Better better)
{
    UGraphObject* best = nullptr;
    if (first == nullptr)
        return nullptr;
    UObjectData* node = first;
    do
    {
        if (!(skipFirst && node == first))
        {
            UGraphObject* g = AsGraph(node);
            if (UFocusExchangeStrategy::IsEligible(g) && g->GetFocusIndex() >= 0 &&
                (best == nullptr ? better(g->GetFocusIndex(), -1) : better(g->GetFocusIndex(), best->GetFocusIndex())))
                best = g;
        }
        node = node->Next();
    } while (node != nullptr && node != first);
    return best;
}
} // namespace

UGraphObject* UFocusExchangeByIndex::FirstFocusChild(UGraphObject* parent)
{
    return PickByIndex(parent->FirstChild(), false, [](int index, int best) { return best < 0 || index < best; });
}

UGraphObject* UFocusExchangeByIndex::LastFocusChild(UGraphObject* parent)
{
    return PickByIndex(parent->FirstChild(), false, [](int index, int best) { return best < 0 || index > best; });
}

UGraphObject* UFocusExchangeByIndex::NextFocusChild(UGraphObject*, UGraphObject* current, bool)
{
    if (current == nullptr)
        return nullptr;
    const int basic_id = current->GetFocusIndex();
    ZUF_ASSERT(basic_id >= 0);
    return PickByIndex(current, true,
                       [basic_id](int index, int best) { return index > basic_id && (best < 0 || index < best); });
}

UGraphObject* UFocusExchangeByIndex::PrevFocusChild(UGraphObject*, UGraphObject* current, bool)
{
    if (current == nullptr)
        return nullptr;
    const int basic_id = current->GetFocusIndex();
    ZUF_ASSERT(basic_id >= 0);
    return PickByIndex(current, true,
                       [basic_id](int index, int best) { return index < basic_id && (best < 0 || index > best); });
}

/*
 * Keeps a process-wide set of operation ids and swaps the position property of a qualifier for its
 * thyroid variant when its id is in the set. Registration and lookup take the same mutex, so they
 * may run on different threads. An id has to be registered before CheckModifyQual is called for
 * it, or the qualifier stays as it is.
 */
#include "UMeasThyroidQualModify.h"

#include "UMeasQualifier.h"

#include <mutex>
#include <set>

namespace
{
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::set<int>& Ids()
{
    static std::set<int> ids;
    return ids;
}
} // namespace

bool UMeasThyroidQualModify::IsCanModify(int id)
{
    std::lock_guard<std::mutex> guard(Lock());
    return Ids().count(id) != 0;
}

int UMeasThyroidQualModify::GetThyroidProperty(int property)
{
    switch (property)
    {
    case QUAL_POSITION_PROPERTY_RIGHT:
        return QUAL_POSITION_PROPERTY_THYROID_RIGHT;
    case QUAL_POSITION_PROPERTY_LEFT:
        return QUAL_POSITION_PROPERTY_THYROID_LEFT;
    case QUAL_POSITION_PROPERTY_THMUS:
        return QUAL_POSITION_PROPERTY_THYROID_THMUS;
    default:
        return property;
    }
}

void UMeasThyroidQualModify::CheckModifyQual(int id, UMeasQualifier* qualifier)
{
    if (qualifier == nullptr || !IsCanModify(id))
        return;
    const int property = qualifier->GetPositionPropertyQualifier();
    const int variant = GetThyroidProperty(property);
    // A property that was changed before maps to itself, so a second call does nothing.
    if (variant != property)
        qualifier->SetPositionPropertyQualifier(variant);
}

void UMeasThyroidQualModify::RegisterThyroidId(int id)
{
    std::lock_guard<std::mutex> guard(Lock());
    Ids().insert(id);
}

void UMeasThyroidQualModify::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(Lock());
    Ids().clear();
}

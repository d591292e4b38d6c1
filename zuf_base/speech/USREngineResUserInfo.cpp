/*
 * Extends the base claim record with a scene list: Clone returns a new heap object to be deleted
 * later, and FreeRes empties only the list.
 */
#include "USREngineResUserInfo.h"

USREngineResUserInfo::USREngineResUserInfo(UResourceApplicant* applicant, int priority, bool refuse,
                                           const UStringArray& scenes)
    : ResUserInfo(applicant, priority, refuse), mScenes(scenes)
{
}

USREngineResUserInfo::~USREngineResUserInfo() = default;

ResUserInfo* USREngineResUserInfo::Clone() const
{
    return new USREngineResUserInfo(*this);
}

void USREngineResUserInfo::FreeRes()
{
    mScenes.clear();
}

/*
 * Ties a junior to the request it made, owning the request but not the junior.
 */
#include "UResourceAppInfo.h"

#include "ResUserInfo.h"

UResourceAppInfo::UResourceAppInfo(UResourceApplicant* junior, ResUserInfo* request)
    : mApp(junior), mUserInfo(request)
{
}

UResourceAppInfo::~UResourceAppInfo()
{
    delete mUserInfo;
}

void UResourceAppInfo::SetUserInfo(const ResUserInfo& request)
{
    if (mUserInfo == &request)
        return;
    // Cloned before the old request is deleted: if Clone throws, the entry is unchanged.
    ResUserInfo* copy = request.Clone();
    delete mUserInfo;
    mUserInfo = copy;
}

bool UResourceAppInfo::IsActive() const
{
    return mUserInfo != nullptr && !mUserInfo->m_bRefuse;
}

#pragma once

#include "ZufBaseExport.h"

class ResUserInfo;
class UResourceApplicant;

// One entry of a senior applicant's junior list: the junior and its current
// request (an owned clone; null while the junior has not asked).
class ZUF_BASE_EXPORT UResourceAppInfo
{
public:
    explicit UResourceAppInfo(UResourceApplicant* junior, ResUserInfo* request = nullptr);
    virtual ~UResourceAppInfo();

    // The entry owns its request: a copy would free it twice.
    UResourceAppInfo(const UResourceAppInfo&) = delete;
    UResourceAppInfo& operator=(const UResourceAppInfo&) = delete;

    // Takes a clone of request; nothing when it already holds that record.
    void SetUserInfo(const ResUserInfo& request);
    // Has a request that did not abdicate.
    bool IsActive() const;

    UResourceApplicant* mApp;
    ResUserInfo* mUserInfo;
};

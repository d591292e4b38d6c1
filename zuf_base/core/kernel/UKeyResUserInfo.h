#pragma once

#include "ResUserInfo.h"
#include "UString.h"
#include "ZufBaseExport.h"

// A request for the keys: the disable flag and the name given to
// UKeyResApplicant::CaptureKeyRes, carried for the key manager.
class ZUF_BASE_EXPORT UKeyResUserInfo : public ResUserInfo
{
public:
    explicit UKeyResUserInfo(UResourceApplicant* applicant = nullptr, int priority = PRIORITY_NORMAL,
                             bool refuse = false, bool disable = false, const UString& name = UString());
    ~UKeyResUserInfo() override;

    ResUserInfo* Clone() const override;
    void FreeRes() override;

    bool m_bDisable;
    UString m_Name;
};

#pragma once

#include "ResUserInfo.h"
#include "UStringArray.h"
#include "ZufBaseExport.h"

// A request for the speech-recognition engine: besides who asks and how
// strongly, the names of the recognition scenes the asker wants active.
class ZUF_BASE_EXPORT USREngineResUserInfo : public ResUserInfo
{
public:
    explicit USREngineResUserInfo(UResourceApplicant* applicant = nullptr, int priority = PRIORITY_NORMAL,
                                  bool refuse = false, const UStringArray& scenes = UStringArray());
    ~USREngineResUserInfo() override;

    // The manager keeps clones: a clone owns its own scene list.
    ResUserInfo* Clone() const override;
    void FreeRes() override;

    UStringArray mScenes;
};

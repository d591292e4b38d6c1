#pragma once

#include "ResUserInfo.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A request for the two function keys beside the track ball: the functions
// the left and the right key trigger while the applicant holds them.
// FUNCID_NONE (-10) leaves a key without function.
class ZUF_GUI_EXPORT UTrackBallFuncKeyUserInfo : public ResUserInfo
{
public:
    static constexpr int32_t FUNCID_NONE = -10;

    UTrackBallFuncKeyUserInfo(int32_t leftFuncId, int32_t rightFuncId);
    UTrackBallFuncKeyUserInfo(const UTrackBallFuncKeyUserInfo& other) = default;
    UTrackBallFuncKeyUserInfo& operator=(const UTrackBallFuncKeyUserInfo& other) = default;
    ~UTrackBallFuncKeyUserInfo() override;

    ResUserInfo* Clone() const override;

    int32_t m_nLeftFuncId;
    int32_t m_nRightFuncId;
};

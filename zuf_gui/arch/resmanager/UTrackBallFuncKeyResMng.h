#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

// Arbitrates the two function keys beside the track ball. A key press
// becomes a click of the function the holder assigned to that key, queued
// as a UI event for the UI centre; the key message itself goes no further.
// Main task only.
class ZUF_GUI_EXPORT UTrackBallFuncKeyResMng : public UResManager
{
public:
    static constexpr int Id_TrackBallFuncKeyResMng = 0x1001031;
    static constexpr int MSG_LEFT_KEY = 0x10010CC;
    static constexpr int MSG_RIGHT_KEY = 0x10010CD;

    explicit UTrackBallFuncKeyResMng(UObject* parent);
    ~UTrackBallFuncKeyResMng() override;

protected:
    void Dispatch(UMessage* msg) override;
};

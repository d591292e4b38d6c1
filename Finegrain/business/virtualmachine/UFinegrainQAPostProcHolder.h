#pragma once

// The process-wide holder of the quality-analysis post-processor. No
// post-processor is held yet: every forwarder answers false.
class UFinegrainQAPostProcHolder {
public:
    static UFinegrainQAPostProcHolder* GetInstance();

    bool HasPostProc() const { return false; }
    // Sends the analysis parameters again (after a smoothing change); false
    // while no post-processor is held.
    bool UpdateAlgmParams();

private:
    UFinegrainQAPostProcHolder() = default;
};

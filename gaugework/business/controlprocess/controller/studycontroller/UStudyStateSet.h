#pragma once

#include "GaugeworkExport.h"

class UMeasStudyState;

// The process-wide set of the four study states, in the order a study asks
// them: common, histogram, profile, colour profile.
class GAUGEWORK_EXPORT UStudyStateSet
{
public:
    static constexpr int MAX_STATE_NUM = 4;

    static UStudyStateSet& Instance();

    // Null for an index outside 0..3.
    UMeasStudyState* GetState(int n_index);
    UMeasStudyState* GetDefaultState();
    int Size();
    // Every state's channel manager back to its first channel, all free.
    void Reset();

    UStudyStateSet& operator=(const UStudyStateSet& other);

protected:
    UStudyStateSet();
    ~UStudyStateSet();
    UStudyStateSet(const UStudyStateSet& other) = delete;

private:
    UMeasStudyState* m_pStates[MAX_STATE_NUM];
};

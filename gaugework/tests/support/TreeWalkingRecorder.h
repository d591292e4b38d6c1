#pragma once

// The measurement manager (2471) as a recorder whose tree walk (26157)
// visits only the nodes the test lists.

#include "MeasRecorder.h"
#include "UMessage.h"
#include "UObjectData.h"
#include "UTravelFunctor.h"

#include <cstdint>
#include <vector>

namespace meas_test
{
class TreeWalkingRecorder : public MeasRecorder
{
public:
    explicit TreeWalkingRecorder(int64_t n_answer = 0) : MeasRecorder(2471, n_answer) {}
    std::vector<UObjectData*> vecNodes;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        MeasRecorder::HandleSyncMessage(p_msg);
        if (p_msg->Message != 26157)
            return;
        auto* p_functor = reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(p_msg->LParam));
        for (UObjectData* p_node : vecNodes)
            p_functor->Visit(p_node);
    }
};
} // namespace meas_test

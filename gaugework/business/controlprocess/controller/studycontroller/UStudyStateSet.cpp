/*
 * Builds the four states on the first call of Instance and hands out unowned pointers to them,
 * which stay valid until the set is destroyed at program exit. Slots are indexed by the state
 * type, so a new type needs both a larger MAX_STATE_NUM and a line in the constructor.
 */
#include "UStudyStateSet.h"

#include "UChannelMng.h"
#include "UGenStudyColorProMeasState.h"
#include "UGenStudyHistMeasState.h"
#include "UGenStudyProfileMeasState.h"
#include "UStudyCommMeasState.h"

UStudyStateSet& UStudyStateSet::Instance()
{
    static UStudyStateSet s_set;
    return s_set;
}

UStudyStateSet::UStudyStateSet() : m_pStates{}
{
    // Each state prepares its channels as soon as it exists, in set order.
    m_pStates[UMeasStudyState::COMM] = new UStudyCommMeasState;
    // This runs while the static in Instance is still being constructed, so InitMeasChannel must
    // not call Instance itself.
    m_pStates[UMeasStudyState::COMM]->InitMeasChannel();
    m_pStates[UMeasStudyState::HIST] = new UGenStudyHistMeasState;
    m_pStates[UMeasStudyState::HIST]->InitMeasChannel();
    m_pStates[UMeasStudyState::PROFILE] = new UGenStudyProfileMeasState;
    m_pStates[UMeasStudyState::PROFILE]->InitMeasChannel();
    m_pStates[UMeasStudyState::COLOR_PROFILE] = new UGenStudyColorProMeasState;
    m_pStates[UMeasStudyState::COLOR_PROFILE]->InitMeasChannel();
}

UStudyStateSet::~UStudyStateSet()
{
    for (UMeasStudyState*& p_state : m_pStates)
    {
        delete p_state;
        p_state = nullptr;
    }
}

UStudyStateSet& UStudyStateSet::operator=(const UStudyStateSet& other)
{
    for (int i = 0; i < MAX_STATE_NUM; ++i)
        m_pStates[i] = other.m_pStates[i];
    return *this;
}

UMeasStudyState* UStudyStateSet::GetState(int n_index)
{
    if (n_index < 0 || n_index >= MAX_STATE_NUM)
        return nullptr;
    return m_pStates[n_index];
}

UMeasStudyState* UStudyStateSet::GetDefaultState() { return m_pStates[0]; }

int UStudyStateSet::Size() { return MAX_STATE_NUM; }

void UStudyStateSet::Reset()
{
    for (UMeasStudyState* p_state : m_pStates)
    {
        // Relies on the constructor having filled every slot; a state without a channel manager is
        // passed over.
        if (UChannelMng* p_mng = p_state->GetChannelMng())
            p_mng->Reset();
    }
}

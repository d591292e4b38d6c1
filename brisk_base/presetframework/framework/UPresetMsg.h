#pragma once

#include "BriskBaseExport.h"

#include <cstdint>

// Message ids of the preset records that travel to single services.
enum PRESET_MSG_ID : std::int32_t
{
    PRESET_MSG_UPDATE_DATA = 23325,
    PRESET_MSG_LOAD_DATA = 23326,
    PRESET_MSG_GET_SERVICE = 23327,
};

// Object id of the preset service manager, the receiver of most preset
// messages.
inline constexpr int PRESET_SERVICE_MANAGER_ID = 1857;

// Base of every preset message record. The sender owns the record (as a rule
// a local), fills it, sends its address as the message's long parameter and
// reads it back after the call; no receiver keeps it.
//
// Status word: bits 0-11 hold a signed result code (import handlers set 1
// when they imported something); bit 12 says whether the handler answered
// true, set or cleared by the service's message dispatch.
class BRISK_BASE_EXPORT UPresetMsg
{
public:
    static constexpr std::int32_t s_nHandledBit = 0x1000;

    UPresetMsg() = default;
    virtual ~UPresetMsg();

    bool IsHandled() const { return (m_nStatus & s_nHandledBit) != 0; }
    void SetHandled(bool b_handled)
    {
        m_nStatus = b_handled ? (m_nStatus | s_nHandledBit) : (m_nStatus & ~s_nHandledBit);
    }

    std::int32_t m_nStatus = 0;
};

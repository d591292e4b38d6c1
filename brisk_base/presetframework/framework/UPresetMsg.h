#pragma once

#include "BriskBaseExport.h"

#include <cstdint>

// Message ids of the preset records. Most go to the service manager; 23325
// and 23326 travel to single services. 23304 and 23306 carry no record.
enum PRESET_MSG_ID : std::int32_t
{
    PRESET_MSG_IMPORT_ALL = 23296,
    PRESET_MSG_IMPORT_MODULE = 23297,
    PRESET_MSG_IMPORT_PROBE = 23298,
    PRESET_MSG_IMPORT_EXAM_MODE = 23299,
    PRESET_MSG_IMPORT_SCENE = 23300,
    PRESET_MSG_EXPORT_ALL = 23301,
    PRESET_MSG_IS_INITIALIZING = 23304,
    PRESET_MSG_FAILED_MODULE = 23306,
    PRESET_MSG_EXPORT_MODULE = 23307,
    PRESET_MSG_EXPORT_REGION = 23308,
    PRESET_MSG_IMPORT_REGION = 23309,
    PRESET_MSG_RESET_REGION_CONFIG = 23310,
    PRESET_MSG_EXPORT_PROBE = 23311,
    PRESET_MSG_EXPORT_EXAM_MODE = 23312,
    PRESET_MSG_EXPORT_SCENE = 23313,
    PRESET_MSG_DELETE_PROBE = 23314,
    PRESET_MSG_DELETE_EXAM_MODE = 23315,
    PRESET_MSG_DELETE_IP = 23316,
    PRESET_MSG_COPY_EXAM_MODE = 23317,
    PRESET_MSG_COPY_PROBE = 23318,
    PRESET_MSG_ADD_SCENE = 23319,
    PRESET_MSG_DELETE_SCENE = 23320,
    PRESET_MSG_SWITCH_SCENE = 23321,
    PRESET_MSG_QUERY_SCENE = 23322,
    PRESET_MSG_LOAD_FACTORY = 23324,
    PRESET_MSG_UPDATE_DATA = 23325,
    PRESET_MSG_LOAD_DATA = 23326,
    PRESET_MSG_GET_SERVICE = 23327,
    PRESET_MSG_NEW_EXAM_MODE = 23329,
    PRESET_MSG_NEW_IP = 23330,
    PRESET_MSG_CLEAR_REGION_INFO = 23346,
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

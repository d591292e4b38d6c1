#pragma once

#include "UPresetMsg.h"

#include <string>

class UPresetService;

// 23327 to the service manager: find a service by title (when the title is
// not empty) or else by object id; when found, all three fields are set from
// the service.
class BRISK_BASE_EXPORT UPresetGetServiceMsg : public UPresetMsg
{
public:
    int m_nServiceId = 0;
    std::string m_strTitle;
    UPresetService* m_pService = nullptr; // out; owned by the manager
};

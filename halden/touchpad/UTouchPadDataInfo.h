#pragma once

#include "HaldenExport.h"

#include <string>
#include <vector>

class UAppDataFuncDesc;

// One batch of function descriptions for one zone of an application's
// touch panel, in display order. The batch owns its descriptions, so it is
// never copied.
class HALDEN_EXPORT UTouchPadDataInfo
{
public:
    UTouchPadDataInfo() = default;
    UTouchPadDataInfo(const UTouchPadDataInfo&) = delete;
    UTouchPadDataInfo& operator=(const UTouchPadDataInfo&) = delete;
    virtual ~UTouchPadDataInfo();

    std::string m_strAppName;
    std::string m_strZoneName;
    std::vector<UAppDataFuncDesc*> m_vecFuncDesc;
};

#pragma once

#include "GaugeworkExport.h"
#include "URptPreviewBase.h"

#include <cstdint>
#include <string>

// One find item: caption, value and fetus label in the base, and what
// marks a fetus score or a maternal item.
class GAUGEWORK_EXPORT FindDataItem : public URptPreviewBase
{
public:
    FindDataItem();
    ~FindDataItem() override;
    FindDataItem(const FindDataItem&) = default;
    FindDataItem& operator=(const FindDataItem&) = default;

    std::string m_strId;
    std::string m_strGroup;
    std::string m_strDescription;
    std::string m_strLocation;
    int32_t m_nFindKind = 3;
    int32_t m_nGroupKind = FIND_FETUS_GROUP;
};

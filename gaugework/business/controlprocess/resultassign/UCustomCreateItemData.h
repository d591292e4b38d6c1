#pragma once

#include "GaugeworkExport.h"
#include "UMeasMap.h"
#include "UMeasParamHolder.h"

#include <cstdint>
#include <memory>

// What one creation of custom definitions from a general measurement needs
// and learns: the source op, the target package, which new op and item
// copies which source definition, and the parameters every new item gets.
// Built and owned by the caller for one creation.
class GAUGEWORK_EXPORT UCustomCreateItemData
{
public:
    // The package of definitions that belong to no package.
    static constexpr int32_t s_nUndefinedPackId = 18;
    static constexpr int32_t s_nMapRoom = 16;

    UCustomCreateItemData();
    ~UCustomCreateItemData();
    UCustomCreateItemData(const UCustomCreateItemData&) = delete;
    UCustomCreateItemData& operator=(const UCustomCreateItemData&) = delete;

    int32_t m_nSrcOpId = -1;
    int32_t m_nPackId = s_nUndefinedPackId;
    // (source op id, new op id) and (source item id, new item id); a source
    // id already present takes the new value.
    std::unique_ptr<UMeasMap> m_pOpIdMap;
    std::unique_ptr<UMeasMap> m_pItemIdMap;
    UMeasParamHolder m_ParamHolder;
};

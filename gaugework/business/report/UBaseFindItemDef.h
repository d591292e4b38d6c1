#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <cstdint>
#include <string>

// The common part of the analysis find definitions: groups of findings and
// their items. The two questions tell the kinds apart; the class has no
// virtual destructor, so definitions are deleted through their own type.
class GAUGEWORK_EXPORT UBaseFindItemDef
{
public:
    UBaseFindItemDef() = default;
    UBaseFindItemDef(const UBaseFindItemDef& other) = default;
    UBaseFindItemDef& operator=(const UBaseFindItemDef& other) = default;
    UBaseFindItemDef(UBaseFindItemDef&& other) noexcept = default;
    ~UBaseFindItemDef() = default;
    UBaseFindItemDef& operator=(UBaseFindItemDef&& other) noexcept = default;

    virtual bool IsFindGroup() const { return false; }
    virtual bool IsFindItem() const { return false; }

    const UGUID& GetId() const { return m_uid; }
    void SetId(const UGUID& uid) { m_uid = uid; }
    const std::string& GetUniqueName() const { return m_strUniqueName; }
    void SetUniqueName(const std::string& str_name) { m_strUniqueName = str_name; }
    const std::string& GetCaption() const { return m_strCaption; }
    void SetCaption(const std::string& str_caption) { m_strCaption = str_caption; }
    const std::string& GetTag() const { return m_strTag; }
    void SetTag(const std::string& str_tag) { m_strTag = str_tag; }
    int32_t GetAppRegion() const { return m_nAppRegion; }
    void SetAppRegion(int32_t n_region) { m_nAppRegion = n_region; }

private:
    UGUID m_uid;
    std::string m_strUniqueName;
    std::string m_strCaption;
    std::string m_strTag;
    int32_t m_nAppRegion = -1;
};

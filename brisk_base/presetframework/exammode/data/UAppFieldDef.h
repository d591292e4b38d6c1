#pragma once

#include "BriskBaseExport.h"
#include "UExamModeTypes.h"

#include <string>

// An application field (abdomen, cardiology ...), the group of its exam modes.
class BRISK_BASE_EXPORT UAppFieldDef
{
public:
    static const UGUID s_GUID_ABD;
    static const UGUID s_GUID_CARD;
    static const UGUID s_GUID_EM;
    static const UGUID s_GUID_GYN;
    static const UGUID s_GUID_NERV;
    static const UGUID s_GUID_OB;
    static const UGUID s_GUID_PED;
    static const UGUID s_GUID_SMP;
    static const UGUID s_GUID_URO;
    static const UGUID s_GUID_VAS;

    UAppFieldDef();
    UAppFieldDef(const UAppFieldDef& other);
    UAppFieldDef(const UGUID& guid, const std::string& str_caption);
    // A built-in application field: the identifier is made from its name.
    UAppFieldDef(const char* sz_name, const std::string& str_caption);
    UAppFieldDef& operator=(const UAppFieldDef& other);
    virtual ~UAppFieldDef();

    virtual bool IsValid() const;

    UGUID GetGUID() const { return m_GUID; }
    void SetGUID(const UGUID& guid) { m_GUID = guid; }
    void SetGUID(const char* sz_name) { m_GUID = GenerateStdGUID(sz_name); }
    // The caption is a text id of the national-language table.
    std::string GetCaption() const;
    std::string GetCaptionID() const { return m_strCaption; }
    void SetCaption(const std::string& str_caption) { m_strCaption = str_caption; }
    // The built-in name of one of the ten standard fields; empty otherwise.
    std::string GetCategoryName() const;

    bool operator==(const UAppFieldDef& other) const { return m_GUID == other.m_GUID; }
    bool operator==(const UGUID& guid) const { return m_GUID == guid; }

private:
    void Copy(const UAppFieldDef& other);

    UGUID m_GUID;
    std::string m_strCaption;
};

#pragma once

#include "BriskBaseExport.h"
#include "UExamModeTypes.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

// One row of ExamModeCustomLib: a standard exam mode taken over from the
// configuration or one the user made.
class BRISK_BASE_EXPORT UExamModePersist : public UPersistObject
{
public:
    struct Data
    {
        UGUID GUID{0};
        UGUID AppField{0};
        std::int32_t nType = CUSTOM;
        std::string strCaption;
        std::string strCaptionAbbr;
        std::string strSourceExamMode;
    };
    static const UPersistFieldDef s_FieldDef[6];

    // New identifiers for the exam mode and its application field.
    explicit UExamModePersist(ExamModeType n_type = CUSTOM);
    UExamModePersist(const UExamModePersist& other);
    UExamModePersist& operator=(const UExamModePersist& other);
    ~UExamModePersist() override;
    UPersistObject* Clone() const override;

    virtual UGUID GetGUID() const { return m_Data.GUID; }
    virtual UGUID GetAppField() const { return m_Data.AppField; }
    virtual std::string GetCaption() const { return m_Data.strCaption; }
    virtual std::string GetCaptionAbbr() const { return m_Data.strCaptionAbbr; }
    virtual std::string GetSourceExamMode() const { return m_Data.strSourceExamMode; }
    virtual bool IsValid() const { return !m_Data.GUID.IsNull(); }
    ExamModeType GetType() const { return static_cast<ExamModeType>(m_Data.nType); }

    void SetGUID(const UGUID& guid) { m_Data.GUID = guid; }
    void SetAppField(const UGUID& guid) { m_Data.AppField = guid; }
    void SetCaption(const std::string& str) { m_Data.strCaption = str; }
    void SetCaptionAbbr(const std::string& str) { m_Data.strCaptionAbbr = str; }
    void SetSourceExamMode(const std::string& str) { m_Data.strSourceExamMode = str; }

    void SetData(const UGUID& guid, const UGUID& app_field, const std::string& str_caption,
                 const std::string& str_abbr, const std::string& str_source);
    // A standard exam mode from the configuration: the identifiers are made
    // from the names and the exam mode's name is its source exam mode.
    void SetData(const char* sz_name, const char* sz_app_field, const std::string& str_caption,
                 const std::string& str_abbr);

    bool operator==(const UExamModePersist& other) const { return m_Data.GUID == other.m_Data.GUID; }
    bool operator==(const UGUID& guid) const { return m_Data.GUID == guid; }

private:
    Data m_Data;
};

#pragma once

#include "BriskBaseExport.h"
#include "UExamModeTypes.h"

#include <string>

class UExamModePersist;

// An exam mode: a preset for one kind of examination, in one application
// field. A standard exam mode's source exam mode is its own built-in name; a
// custom one carries the name of the standard exam mode it was copied from.
class BRISK_BASE_EXPORT UExamModeDef
{
public:
    static const UGUID s_GUID_ABD_PENETR;
    static const UGUID s_GUID_ADULT_ABD;
    static const UGUID s_GUID_ADULT_CARDIAC;
    static const UGUID s_GUID_BREAST;
    static const UGUID s_GUID_CAROTID;
    static const UGUID s_GUID_CAR_PENETR;
    static const UGUID s_GUID_DEEP_NERVE;
    static const UGUID s_GUID_EM_AAA;
    static const UGUID s_GUID_EM_ABD;
    static const UGUID s_GUID_EM_CARDIAC;
    static const UGUID s_GUID_EM_FAST;
    static const UGUID s_GUID_EM_OB;
    static const UGUID s_GUID_EM_PED_CARDIAC;
    static const UGUID s_GUID_EM_SUPERFICIAL;
    static const UGUID s_GUID_EM_VASCULAR;
    static const UGUID s_GUID_FETAL_CAR;
    static const UGUID s_GUID_FETAL_LOW_EXAM;
    static const UGUID s_GUID_GYN;
    static const UGUID s_GUID_HYSA_VAVE;
    static const UGUID s_GUID_IMT;
    static const UGUID s_GUID_INTRAOPERATIVE;
    static const UGUID s_GUID_IVF;
    static const UGUID s_GUID_KIDNEY;
    static const UGUID s_GUID_LO_EXT_ART;
    static const UGUID s_GUID_LO_EXT_VEI;
    static const UGUID s_GUID_LVO;
    static const UGUID s_GUID_MSK;
    static const UGUID s_GUID_NEONT_ABD;
    static const UGUID s_GUID_NEONT_CARD;
    static const UGUID s_GUID_NEONT_HEAD;
    static const UGUID s_GUID_NERVE;
    static const UGUID s_GUID_OB1;
    static const UGUID s_GUID_OB1_FETAL_CAR;
    static const UGUID s_GUID_OB23;
    static const UGUID s_GUID_ORTHOPEDIC;
    static const UGUID s_GUID_PED_ABD;
    static const UGUID s_GUID_PED_CARDI;
    static const UGUID s_GUID_PELVIC;
    static const UGUID s_GUID_PROSTATE;
    static const UGUID s_GUID_SHALLOW_NERVE;
    static const UGUID s_GUID_SUPER;
    static const UGUID s_GUID_TCI;
    static const UGUID s_GUID_TEE;
    static const UGUID s_GUID_TESTICLE;
    static const UGUID s_GUID_THY;
    static const UGUID s_GUID_UP_EXT_ART;
    static const UGUID s_GUID_UP_EXT_VEI;
    static const UGUID s_GUID_UROLOGY;
    static const UGUID s_GUID_VASCULAR;

    UExamModeDef();
    UExamModeDef(const UExamModeDef& other) = default;
    explicit UExamModeDef(const UExamModePersist& record);
    UExamModeDef& operator=(const UExamModeDef& other) = default;
    virtual ~UExamModeDef();

    ExamModeType GetType() const { return m_nType; }
    void SetType(ExamModeType n_type) { m_nType = n_type; }
    bool IsCustom() const { return m_nType != STANDARD; }

    UGUID GetGUID() const { return m_GUID; }
    void SetGUID(const UGUID& guid) { m_GUID = guid; }
    UGUID GetAppField() const { return m_AppField; }
    void SetAppField(const UGUID& guid) { m_AppField = guid; }

    // Custom captions are the user's own text and are never translated.
    std::string GetCaption(bool b_translate) const;
    std::string GetCaptionAbbr(bool b_translate) const;
    void SetCaption(const std::string& str_caption) { m_strCaption = str_caption; }
    void SetCaptionAbbr(const std::string& str_abbr) { m_strCaptionAbbr = str_abbr; }

    std::string GetSourceExamMode() const { return m_strSourceExamMode; }
    void SetSourceExamMode(const std::string& str_source) { m_strSourceExamMode = str_source; }

    bool IsValid() const { return !m_GUID.IsNull(); }
    bool operator==(const UGUID& guid) const { return m_GUID == guid; }

private:
    ExamModeType m_nType = STANDARD;
    UGUID m_GUID;
    UGUID m_AppField;
    std::string m_strCaption;
    std::string m_strCaptionAbbr;
    std::string m_strSourceExamMode;
};

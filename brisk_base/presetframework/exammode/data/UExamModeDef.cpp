#include "UExamModeDef.h"

#include "ExamModeTranslate.h"
#include "UExamModePersist.h"

// The names are part of the stored format byte for byte: configuration files
// name standard exam modes by them and stored rows hold the identifiers.
const UGUID UExamModeDef::s_GUID_ABD_PENETR = GenerateStdGUID("ABD_PENETR_EXAM");
const UGUID UExamModeDef::s_GUID_ADULT_ABD = GenerateStdGUID("ADULT_ABD_EXAM");
const UGUID UExamModeDef::s_GUID_ADULT_CARDIAC = GenerateStdGUID("ADULT_CARDIAC");
const UGUID UExamModeDef::s_GUID_BREAST = GenerateStdGUID("BREAST_EXAM");
const UGUID UExamModeDef::s_GUID_CAROTID = GenerateStdGUID("CAROTID_EXAM");
const UGUID UExamModeDef::s_GUID_CAR_PENETR = GenerateStdGUID("CAR_PENETR_EXAM");
const UGUID UExamModeDef::s_GUID_DEEP_NERVE = GenerateStdGUID("DEEP_NERVE_EXAM");
const UGUID UExamModeDef::s_GUID_EM_AAA = GenerateStdGUID("EM_AAA_EXAM");
const UGUID UExamModeDef::s_GUID_EM_ABD = GenerateStdGUID("EM_ABD_EXAM");
const UGUID UExamModeDef::s_GUID_EM_CARDIAC = GenerateStdGUID("EM_CAR_EXAM");
const UGUID UExamModeDef::s_GUID_EM_FAST = GenerateStdGUID("EM_FAST_EXAM");
const UGUID UExamModeDef::s_GUID_EM_OB = GenerateStdGUID("EM_OB_EXAM");
const UGUID UExamModeDef::s_GUID_EM_PED_CARDIAC = GenerateStdGUID("EM_PED_CAR_EXAM");
const UGUID UExamModeDef::s_GUID_EM_SUPERFICIAL = GenerateStdGUID("EM_SUPERFI_EXAM");
const UGUID UExamModeDef::s_GUID_EM_VASCULAR = GenerateStdGUID("EM_VASCU_EXAM");
const UGUID UExamModeDef::s_GUID_FETAL_CAR = GenerateStdGUID("FETAL_CAR_EXAM");
const UGUID UExamModeDef::s_GUID_FETAL_LOW_EXAM = GenerateStdGUID("FETAL_LOW_EXAM");
const UGUID UExamModeDef::s_GUID_GYN = GenerateStdGUID("GYN_EXAM");
const UGUID UExamModeDef::s_GUID_HYSA_VAVE = GenerateStdGUID("HySa_VAVE_EXAM");
const UGUID UExamModeDef::s_GUID_IMT = GenerateStdGUID("IMT_EXAM");
const UGUID UExamModeDef::s_GUID_INTRAOPERATIVE = GenerateStdGUID("INTRAOPER_EXAM");
const UGUID UExamModeDef::s_GUID_IVF = GenerateStdGUID("IVF_EXAM");
const UGUID UExamModeDef::s_GUID_KIDNEY = GenerateStdGUID("KIDNEY_EXAM");
const UGUID UExamModeDef::s_GUID_LO_EXT_ART = GenerateStdGUID("LO_EXT_ART_EXAM");
const UGUID UExamModeDef::s_GUID_LO_EXT_VEI = GenerateStdGUID("LO_EXT_VEI_EXAM");
const UGUID UExamModeDef::s_GUID_LVO = GenerateStdGUID("LVO_EXAM");
const UGUID UExamModeDef::s_GUID_MSK = GenerateStdGUID("MSK_EXAM");
const UGUID UExamModeDef::s_GUID_NEONT_ABD = GenerateStdGUID("NEONT_ABD_EXAM");
const UGUID UExamModeDef::s_GUID_NEONT_CARD = GenerateStdGUID("NEONT_CARD_EXAM");
const UGUID UExamModeDef::s_GUID_NEONT_HEAD = GenerateStdGUID("NEONT_HEAD_EXAM");
const UGUID UExamModeDef::s_GUID_NERVE = GenerateStdGUID("NERVE_EXAM");
const UGUID UExamModeDef::s_GUID_OB1 = GenerateStdGUID("OB1_EXAM");
const UGUID UExamModeDef::s_GUID_OB1_FETAL_CAR = GenerateStdGUID("OB1_F_CAR_EXAM");
const UGUID UExamModeDef::s_GUID_OB23 = GenerateStdGUID("OB23_EXAM");
const UGUID UExamModeDef::s_GUID_ORTHOPEDIC = GenerateStdGUID("ORTHOPEDIC_EXAM");
const UGUID UExamModeDef::s_GUID_PED_ABD = GenerateStdGUID("PED_ABD_EXAM");
const UGUID UExamModeDef::s_GUID_PED_CARDI = GenerateStdGUID("PED_CARDI_EXAM");
const UGUID UExamModeDef::s_GUID_PELVIC = GenerateStdGUID("PELVIC_EXAM");
const UGUID UExamModeDef::s_GUID_PROSTATE = GenerateStdGUID("PROSTATE_EXAM");
const UGUID UExamModeDef::s_GUID_SHALLOW_NERVE = GenerateStdGUID("LOW_NERVE_EXAM");
const UGUID UExamModeDef::s_GUID_SUPER = GenerateStdGUID("SUPER_EXAM");
const UGUID UExamModeDef::s_GUID_TCI = GenerateStdGUID("TCI_EXAM");
const UGUID UExamModeDef::s_GUID_TEE = GenerateStdGUID("TEE_EXAM");
const UGUID UExamModeDef::s_GUID_TESTICLE = GenerateStdGUID("TESTICLE_EXAM");
const UGUID UExamModeDef::s_GUID_THY = GenerateStdGUID("THY_EXAM");
const UGUID UExamModeDef::s_GUID_UP_EXT_ART = GenerateStdGUID("UP_EXT_ART_EXAM");
const UGUID UExamModeDef::s_GUID_UP_EXT_VEI = GenerateStdGUID("UP_EXT_VEI_EXAM");
const UGUID UExamModeDef::s_GUID_UROLOGY = GenerateStdGUID("UROLOGY_EXAM");
const UGUID UExamModeDef::s_GUID_VASCULAR = GenerateStdGUID("VASCULAR_EXAM");

UExamModeDef::UExamModeDef() : m_GUID(0), m_AppField(0) {}

UExamModeDef::UExamModeDef(const UExamModePersist& record)
    : m_nType(record.GetType()),
      m_GUID(record.GetGUID()),
      m_AppField(record.GetAppField()),
      m_strCaption(record.GetCaption()),
      m_strCaptionAbbr(record.GetCaptionAbbr()),
      m_strSourceExamMode(record.GetSourceExamMode())
{
}

UExamModeDef::~UExamModeDef() = default;

std::string UExamModeDef::GetCaption(bool b_translate) const
{
    return b_translate && m_nType == STANDARD ? TranslateExamModeText(m_strCaption) : m_strCaption;
}

std::string UExamModeDef::GetCaptionAbbr(bool b_translate) const
{
    return b_translate && m_nType == STANDARD ? TranslateExamModeText(m_strCaptionAbbr) : m_strCaptionAbbr;
}

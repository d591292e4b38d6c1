#include "UAppFieldDef.h"

#include "ExamModeTranslate.h"

namespace
{
// The built-in names, in the order GetCategoryName tests them.
constexpr const char* kAbd = "ABD_APP_FIELD";
constexpr const char* kCard = "CARD_APP_FIELD";
constexpr const char* kGyn = "GYN_APP_FIELD";
constexpr const char* kOb = "OB_APP_FIELD";
constexpr const char* kUro = "URO_APP_FIELD";
constexpr const char* kSmp = "SMP_APP_FIELD";
constexpr const char* kVas = "VAS_APP_FIELD";
constexpr const char* kPed = "PED_APP_FIELD";
constexpr const char* kEm = "EM_APP_FIELD";
constexpr const char* kNerv = "NERV_APP_FIELD";
}  // namespace

const UGUID UAppFieldDef::s_GUID_ABD = GenerateStdGUID(kAbd);
const UGUID UAppFieldDef::s_GUID_CARD = GenerateStdGUID(kCard);
const UGUID UAppFieldDef::s_GUID_EM = GenerateStdGUID(kEm);
const UGUID UAppFieldDef::s_GUID_GYN = GenerateStdGUID(kGyn);
const UGUID UAppFieldDef::s_GUID_NERV = GenerateStdGUID(kNerv);
const UGUID UAppFieldDef::s_GUID_OB = GenerateStdGUID(kOb);
const UGUID UAppFieldDef::s_GUID_PED = GenerateStdGUID(kPed);
const UGUID UAppFieldDef::s_GUID_SMP = GenerateStdGUID(kSmp);
const UGUID UAppFieldDef::s_GUID_URO = GenerateStdGUID(kUro);
const UGUID UAppFieldDef::s_GUID_VAS = GenerateStdGUID(kVas);

UAppFieldDef::UAppFieldDef() : m_GUID(0) {}

UAppFieldDef::UAppFieldDef(const UAppFieldDef& other) : m_GUID(0)
{
    Copy(other);
}

UAppFieldDef::UAppFieldDef(const UGUID& guid, const std::string& str_caption) : m_GUID(guid), m_strCaption(str_caption)
{
}

UAppFieldDef::UAppFieldDef(const char* sz_name, const std::string& str_caption)
    : m_GUID(GenerateStdGUID(sz_name)), m_strCaption(str_caption)
{
}

UAppFieldDef& UAppFieldDef::operator=(const UAppFieldDef& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

UAppFieldDef::~UAppFieldDef() = default;

bool UAppFieldDef::IsValid() const
{
    return !m_GUID.IsNull();
}

std::string UAppFieldDef::GetCaption() const
{
    return TranslateExamModeText(m_strCaption);
}

std::string UAppFieldDef::GetCategoryName() const
{
    struct Category
    {
        const UGUID* pGUID;
        const char* szName;
    };
    const Category categories[] = {
        {&s_GUID_ABD, kAbd}, {&s_GUID_CARD, kCard}, {&s_GUID_GYN, kGyn}, {&s_GUID_OB, kOb},  {&s_GUID_URO, kUro},
        {&s_GUID_SMP, kSmp}, {&s_GUID_VAS, kVas},   {&s_GUID_PED, kPed}, {&s_GUID_EM, kEm}, {&s_GUID_NERV, kNerv},
    };
    for (const Category& category : categories)
        if (m_GUID == *category.pGUID)
            return category.szName;
    return std::string();
}

void UAppFieldDef::Copy(const UAppFieldDef& other)
{
    m_GUID = other.m_GUID;
    m_strCaption = other.m_strCaption;
}

/*
 * Maps an image parameter to its database row and back. The constructors give the base class the
 * field table and the address of m_Data, so a copied record must point its base at its own data
 * again.
 */
#include "UImageParameterPersist.h"

#include "DBGUID.h"
#include "ExamModeFieldDefs.h"
#include "UExamModeTables.h"
#include "UImageParameterDef.h"

namespace
{
// The two statement ids are passed by address to SetStmtID, so records of this class share them.
std::int32_t g_nInsertId = -1;
std::int32_t g_nUpdateId = -1;
// Must stay above s_FieldDef, which is initialised after it and passes this object and its members
// to ExamModeField.
const UImageParameterPersist::Data kSample{};
}  // namespace

// In column order, which differs from the member order.
const UPersistFieldDef UImageParameterPersist::s_FieldDef[7] = {
    ExamModeField(&g_ImageParameterTableDef, "IPID", kSample, kSample.strIPID, DB_STRING),
    ExamModeField(&g_ImageParameterTableDef, "IPType", kSample, kSample.nType, DB_INT),
    ExamModeField(&g_ImageParameterTableDef, "IPCaption", kSample, kSample.strCaption, DB_STRING),
    ExamModeField(&g_ImageParameterTableDef, "IPStatus", kSample, kSample.nStatus, DB_INT),
    ExamModeField(&g_ImageParameterTableDef, "ProbeIndex", kSample, kSample.nProbeIndex, DB_INT),
    ExamModeField(&g_ImageParameterTableDef, "ParentExamModeID", kSample, kSample.ParentExamMode, DB_GUID),
    ExamModeField(&g_ImageParameterTableDef, "SourceExamModeID", kSample, kSample.SourceExamMode, DB_GUID),
};

// The base receives the address of m_Data before that member is constructed, so values can be
// filled in no earlier than the body.
UImageParameterPersist::UImageParameterPersist(ImageParameterStatus n_status, ImageParameterType n_type)
    : UPersistObject(s_FieldDef, 7, &m_Data)
{
    m_Data.nStatus = n_status;
    m_Data.nType = n_type;
    // UGUID() draws a new identifier, replacing the null one Data starts with.
    m_Data.ParentExamMode = UGUID();
    m_Data.SourceExamMode = UGUID();
    SetStmtID(&g_nInsertId, &g_nUpdateId);
}

UImageParameterPersist::UImageParameterPersist(const UImageParameterPersist& other)
    : UPersistObject(other), m_Data(other.m_Data)
{
    // The copied base part may still refer to the other record's buffer, so it is pointed at this
    // object's own.
    SetBufferData(&m_Data);
}

UImageParameterPersist::UImageParameterPersist(const UImageParameterDef& def)
    : UImageParameterPersist(def.GetIPStatus(), def.GetIPType())
{
    m_Data.strIPID = def.GetIPID();
    // Untranslated, so that the row keeps the original text and not the wording of the current
    // language.
    m_Data.strCaption = def.GetIPCaption(false);
    m_Data.nProbeIndex = def.GetProbeindex();
    m_Data.ParentExamMode = def.GetParentExamMode();
    m_Data.SourceExamMode = def.GetSourcePodExamMode();
}

UImageParameterPersist& UImageParameterPersist::operator=(const UImageParameterPersist& other)
{
    if (this != &other)
    {
        UPersistObject::operator=(other);
        // As in the copy constructor, the base must end up on this object's buffer, not the
        // source's.
        SetBufferData(&m_Data);
        m_Data = other.m_Data;
    }
    return *this;
}

UImageParameterPersist::~UImageParameterPersist() = default;

UPersistObject* UImageParameterPersist::Clone() const
{
    return new UImageParameterPersist(*this);
}

void UImageParameterPersist::SetData(const std::string& str_ipid, const std::string& str_caption,
                                     std::int32_t n_probe, const UGUID& parent, const UGUID& source)
{
    m_Data.strIPID = str_ipid;
    m_Data.strCaption = str_caption;
    m_Data.nProbeIndex = n_probe;
    m_Data.ParentExamMode = parent;
    m_Data.SourceExamMode = source;
}

std::string UImageParameterPersist::GenerateIPID() const
{
    DBGUID text;
    // For probe 2 this gives "2-", 36 characters for the parent, "-IP-" and 36 more, 78 in all.
    return std::to_string(m_Data.nProbeIndex) + "-" + text.GetString(m_Data.ParentExamMode) + "-IP-" +
           text.GetString(UGUID());
}

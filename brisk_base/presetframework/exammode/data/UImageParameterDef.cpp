/*
 * Builds the in-memory image parameter from a database record and picks the caption to show.
 */
#include "UImageParameterDef.h"

#include "ExamModeTranslate.h"
#include "UImageParameterPersist.h"

UImageParameterDef::UImageParameterDef() : m_ParentExamMode(0), m_SourceExamMode(0) {}

UImageParameterDef::UImageParameterDef(const UImageParameterPersist& record)
    : m_strIPID(record.GetIPID()),
      m_nStatus(record.GetIPStatus()),
      m_strCaption(record.GetIPCaption()),
      m_nType(record.GetIPType()),
      m_nProbeIndex(record.GetProbeindex()),
      m_ParentExamMode(record.GetParentExamMode()),
      m_SourceExamMode(record.GetSourcePodExamMode())
{
}

UImageParameterDef::~UImageParameterDef() = default;

std::string UImageParameterDef::GetIPCaption(bool b_translate) const
{
    // An IP_SYSTEM caption is translated when b_translate is true; with false the stored text
    // comes back, which is what building a record needs.
    return b_translate && m_nType != IP_CUSTOM ? TranslateExamModeText(m_strCaption) : m_strCaption;
}

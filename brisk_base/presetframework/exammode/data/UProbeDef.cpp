/*
 * Builds and copies probes; copy construction and assignment share Copy, so a new member must be
 * added there or copies will lose it. The default exam mode starts as the null identifier.
 */
#include "UProbeDef.h"

UProbeDef::UProbeDef() : m_DefaultExamMode(0) {}

UProbeDef::UProbeDef(const UProbeDef& other) : m_DefaultExamMode(0)
{
    Copy(other);
}

UProbeDef::UProbeDef(std::int32_t n_index, const std::string& str_caption)
    : m_nIndex(n_index), m_strCaption(str_caption), m_DefaultExamMode(0)
{
}

UProbeDef& UProbeDef::operator=(const UProbeDef& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

UProbeDef::~UProbeDef() = default;

void UProbeDef::Copy(const UProbeDef& other)
{
    m_nIndex = other.m_nIndex;
    m_strCaption = other.m_strCaption;
    m_DefaultExamMode = other.m_DefaultExamMode;
}

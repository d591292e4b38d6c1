/*
 * Pairs an exam mode with its list place; default construction uses UGUID(0) because UGUID() would
 * draw a new identifier.
 */
#include "UExamModeWithPosition.h"

#include "UException.h"

UExamModeWithPosition::UExamModeWithPosition() : m_ExamMode(0) {}

UExamModeWithPosition::UExamModeWithPosition(const UGUID& guid, std::int32_t n_position)
    : m_ExamMode(guid), m_nPosition(n_position)
{
    ZUF_ASSERT(n_position >= 0);
}

void UExamModeWithPosition::SetPosition(std::int32_t n_position)
{
    ZUF_ASSERT(n_position >= 0);
    m_nPosition = n_position;
}

#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <cstdint>

// An exam mode's place in one probe's exam-mode list (0 first, -1 unset).
class BRISK_BASE_EXPORT UExamModeWithPosition
{
public:
    UExamModeWithPosition();
    UExamModeWithPosition(const UGUID& guid, std::int32_t n_position);
    UExamModeWithPosition(const UExamModeWithPosition& other) = default;
    UExamModeWithPosition(UExamModeWithPosition&& other) = default;
    UExamModeWithPosition& operator=(const UExamModeWithPosition& other) = default;
    UExamModeWithPosition& operator=(UExamModeWithPosition&& other) = default;

    UGUID GetExamModeGuid() const { return m_ExamMode; }
    void SetExamModeGuid(const UGUID& guid) { m_ExamMode = guid; }
    std::int32_t GetPosition() const { return m_nPosition; }
    std::int32_t& GetPosition() { return m_nPosition; }
    // A negative position is reported and stored all the same.
    void SetPosition(std::int32_t n_position);

    bool operator==(const UExamModeWithPosition& other) const
    {
        return m_ExamMode == other.m_ExamMode && m_nPosition == other.m_nPosition;
    }
    bool operator==(std::int32_t n_position) const { return m_nPosition == n_position; }
    bool operator==(const UGUID& guid) const { return m_ExamMode == guid; }
    // Sorts a probe's list by place.
    bool operator<(const UExamModeWithPosition& other) const { return m_nPosition < other.m_nPosition; }

private:
    UGUID m_ExamMode;
    std::int32_t m_nPosition = -1;
};

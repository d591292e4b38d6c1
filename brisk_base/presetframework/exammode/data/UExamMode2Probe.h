#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

// One row of ExamMode2ProbeXref: the place of an exam mode in a probe's
// exam-mode list. The identifier is stored as text.
class BRISK_BASE_EXPORT UExamMode2Probe : public UPersistObject
{
public:
    struct Data
    {
        std::string strExamModeID;
        std::int32_t nProbeIndex = -1;
        std::int32_t nPosition = -1;
    };
    static const UPersistFieldDef s_FieldDef[3];

    UExamMode2Probe();
    UExamMode2Probe(const UExamMode2Probe& other);
    UExamMode2Probe& operator=(const UExamMode2Probe& other);
    ~UExamMode2Probe() override;
    // A new empty record for the next row to be read into, not a copy.
    UPersistObject* Clone() const override;

    void SetData(const UGUID& exam_mode, std::int32_t n_probe, std::int32_t n_position);
    UGUID GetExamModeID() const;
    std::int32_t GetProbeIndex() const { return m_Data.nProbeIndex; }
    std::int32_t GetPosition() const { return m_Data.nPosition; }
    void SetPosition(std::int32_t n_position) { m_Data.nPosition = n_position; }
    bool IsValidPosition() const { return m_Data.nPosition >= 0; }

    // The same probe and exam mode, at whatever place.
    bool operator==(const UExamMode2Probe& other) const
    {
        return m_Data.nProbeIndex == other.m_Data.nProbeIndex && m_Data.strExamModeID == other.m_Data.strExamModeID;
    }
    // Groups by probe, then orders each probe's list by place.
    bool operator<(const UExamMode2Probe& other) const;
    bool operator>(const UExamMode2Probe& other) const { return other < *this; }

private:
    Data m_Data;
};

/*
 * Carries a probe's index, caption and default exam mode between the program and its table. Apart
 * from the default exam mode, the values are fixed at construction, by assignment or by a load
 * through the base.
 */
#pragma once

#include "BriskBaseExport.h"
#include "UPersistObject.h"
#include "UGUID.h"

#include <cstdint>
#include <string>

// One row of Probe.
class BRISK_BASE_EXPORT UProbePersist : public UPersistObject
{
public:
    struct Data
    {
        std::int32_t nIndex = 0;
        std::string strCaption;
        UGUID DefaultExamMode{0};
    };
    // Its three entries must match the count given to the base constructor.
    static const UPersistFieldDef s_FieldDef[3];

    // A newly drawn identifier as default exam mode.
    UProbePersist();
    UProbePersist(const UProbePersist& other);
    UProbePersist(std::int32_t n_index, const std::string& str_caption, const UGUID& default_exam_mode);
    UProbePersist& operator=(const UProbePersist& other);
    ~UProbePersist() override;
    UPersistObject* Clone() const override;

    std::int32_t GetIndex() const { return m_Data.nIndex; }
    std::string GetCaption() const { return m_Data.strCaption; }
    UGUID GetDefaultExamMode() const { return m_Data.DefaultExamMode; }
    void SetDefaultExamMode(const UGUID& guid) { m_Data.DefaultExamMode = guid; }

private:
    // The base keeps this member's address, hence the hand-written copy operations.
    Data m_Data;
};

#pragma once

// The patient and exam questions of the measurement package, answered for
// the Qt programs: images keep the identifiers the archive filed them with,
// exam modes are named by the exam-mode provider, and patient records are
// copied between the archive's form and the measurement package's. The
// programs read no patient records from a database of their own.

#include "VelmoraPlatformExport.h"

#include "UMeasZuvavirAccessor.h"

#include <cstdint>
#include <string>

class VELMORA_PLATFORM_EXPORT UMeasZuvavirAccessorImp : public UMeasZuvavirAccessor
{
public:
    UMeasZuvavirAccessorImp() = default;
    ~UMeasZuvavirAccessorImp() override;

    void QueryNewImageID(UGUID& id, const std::string& str_key) override;
    std::string GetExamModeCaption(const UGUID& exam_mode) override;
    void CopyPatientInfo(UMeasPatientInfoDataDef* p_to, const UPatientInfo* p_from) override;
    void CopyPatientInfo(UPatientInfo* p_to, const UMeasPatientInfoDataDef* p_from) override;
    // Not available in the programs: reported, and nothing is changed.
    void GetPatientInfo(int32_t n_patient, int32_t n_study, int32_t n_series, UMeasPatientInfoDataDef* p_info) override;
    void GetItemStringValue(UDBInterface* p_db, const char* sz_item, int32_t n_id, int32_t n_index,
                            std::string& str_value) override;
    bool IsMeasPackAvailable(int32_t n_pack) override;
    bool IsBackApp() override;
};

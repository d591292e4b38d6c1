#pragma once

#include <cstdint>
#include <string>

#include "BriskExport.h"
#include "UPatientAttributeDef.h"

// Which exam files a listing returns: those of one exam, named by its three
// indexes (patient, study, series), and of those only the file of one name
// when a name is set. An index of 0 or less does not narrow the listing, so
// a filter without indexes lists the files of every exam. A label mask
// keeps the files whose own label set it passes
// (UPatientAttributeDef::matchesMask); the default keeps every file.
class BRISK_EXPORT UExamFileFilter {
public:
    explicit UExamFileFilter(std::int32_t series_index = 0);
    UExamFileFilter(std::int32_t patient_index, std::int32_t study_index, std::int32_t series_index);

    void SetPatientIndex(std::int32_t patient_index);
    void SetStudyIndex(std::int32_t study_index);
    void SetSeriesIndex(std::int32_t series_index);
    void SetFileName(const char* file_name);
    // Narrows an image listing (GetExamImgFileList) to the files derived
    // from the image of that SOP Instance UID: those stored under its name
    // ("<uid>-" and more: its results and copies), not the image itself.
    void SetInstanceUID(const char* uid);
    void SetLabelMask(UPatientAttributeDef::Labels mask) { m_nLabelMask = mask; }
    UPatientAttributeDef::Labels GetLabelMask() const { return m_nLabelMask; }

    std::int32_t GetPatientIndex() const { return m_nPatientIndex; }
    std::int32_t GetStudyIndex() const { return m_nStudyIndex; }
    std::int32_t GetSeriesIndex() const { return m_nSeriesIndex; }
    // True once a file name was set, even an empty one.
    bool HasFileName() const { return m_bHasFileName; }
    const std::string& GetFileName() const { return m_strFileName; }
    // Empty when not set.
    const std::string& GetInstanceUID() const { return m_strInstanceUID; }

private:
    std::int32_t m_nPatientIndex = 0;
    std::int32_t m_nStudyIndex = 0;
    std::int32_t m_nSeriesIndex;
    bool m_bHasFileName;
    std::string m_strFileName;
    std::string m_strInstanceUID;
    UPatientAttributeDef::Labels m_nLabelMask = UPatientAttributeDef::AnyLabels;
};

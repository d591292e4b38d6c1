#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// The patient's sex as the patient records keep it; any other value
// (the unset -1 among them) is unknown.
enum Gender : int32_t
{
    GENDER_MALE = 0,
    GENDER_FEMALE = 1,
};

// The patient codes of the report side as texts and back: the gender
// caption, the identifier and flag text of a fetus, and the flag text of an
// elastography metric. The texts handed out are static or belong to the
// national-language table; callers never free them.
class GAUGEWORK_EXPORT UMeasPatientTools
{
public:
    static constexpr int FetusNum = 15;
    static constexpr int MetricNum = 3;

    UMeasPatientTools() = delete;

    // The translated "Male" or "Female"; the translated "Unknown" for any
    // other value.
    static const char* GetGenderString(Gender e_gender);
    // The translated letter of fetus 1 to 15; null (reported) otherwise.
    static const char* GetFetusIdentifier(int n_fetus);
    // "Fetus A" to "Fetus O", not translated; null (reported) otherwise.
    static const char* GetFetusFlag(int n_fetus);
    // The fetus whose flag equals the text byte for byte; -1 for none.
    static int GetFetusID(const char* sz_flag);
    // "E", "Cs" or "G" for 0 to 2; null (reported) otherwise.
    static const char* GetMetricFlag(int n_index);
    // The index whose flag equals the text; -1 for none.
    static int GetMetricID(const char* sz_flag);
    // The metric to use where the package set lacks "Cs": "G" instead.
    static int GetMetricTypeByIndex(int n_index);
};

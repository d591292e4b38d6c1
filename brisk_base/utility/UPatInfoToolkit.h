#pragma once

#include "BriskBaseExport.h"

#include <cstdint>

// Exam types of patient records. New patient task records get
// EXAM_TYPE_EXAM, which has no name.
enum ExamType : int32_t
{
    EXAM_TYPE_OB = 0,
    EXAM_TYPE_GYN = 1,
    EXAM_TYPE_CARD = 2,
    EXAM_TYPE_VAS = 3,
    EXAM_TYPE_ABD = 4,
    EXAM_TYPE_URO = 5,
    EXAM_TYPE_SMP = 6,
    EXAM_TYPE_PED = 7,
    EXAM_TYPE_BREAST = 8,
    EXAM_TYPE_UNKNOWN = 9,
    EXAM_TYPE_EXAM = 10,
    EXAM_TYPE_EM_FAST = 11,
    EXAM_TYPE_EM_ABD = 12,
    EXAM_TYPE_EM_OB = 13,
    EXAM_TYPE_EM_VAS = 14,
    EXAM_TYPE_EM_SUPERFICIAL = 15,
    EXAM_TYPE_NERVE_BLOCKS = 16,
};

class BRISK_BASE_EXPORT UPatInfoToolkit
{
public:
    // The exam type's caption as a key of the translation table ("OB",
    // "EM FAST", ...); empty for EXAM_TYPE_UNKNOWN, EXAM_TYPE_EXAM and any
    // value outside the enumeration. Stored records may hold any value.
    static const char* GetExamTypeStr(int examType);
    // The translation of that key.
    static const char* GetExamTypeName(int examType);
};

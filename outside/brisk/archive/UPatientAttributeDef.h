#pragma once

#include <cstdint>

#include "BriskExport.h"

// The label set the archive keeps for every exam and every exam file: one bit
// per kind of data found in it. The import adds the kinds its detectors see;
// the exam browser filters by masks of these bits.
class BRISK_EXPORT UPatientAttributeDef {
public:
    using Labels = std::int64_t;

    // The kind of the file is not known: the browser shows a placeholder
    // thumbnail instead of the first frame.
    static constexpr Labels Unknown = 1;
    static constexpr Labels Vave = 2;
    static constexpr Labels Elasto = 8;
    static constexpr Labels SR_Vave = 16;
    static constexpr Labels PA = 32;

    // The masks that let every label set pass.
    static constexpr Labels AnyLabels = -1;
    static constexpr Labels AllLabels = 9223372036854775807LL;

    static void addLabel(Labels& labels, Labels label);
    // A label mask as the exam browser's filters use it: a mask above 0
    // passes a set holding all its bits, one below -1 a set with no bit
    // outside it (so ~(8 | 16) passes sets without those two); -1,
    // AllLabels and 0 pass every set.
    static bool matchesMask(Labels labels, Labels mask);
    // The mask lets every label set pass.
    static bool isOpenMask(Labels mask);
    // True when every bit of label is set in labels (a label of 0 is never held).
    static bool checkLabel(Labels labels, Labels label);
    static bool isUnknown(Labels labels);
    static bool isNoLabel(Labels labels);
};

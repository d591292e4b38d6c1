#pragma once

// The types named in the image-side interface. Codes the host programs
// define are plain integers here (only their numbers cross the interface);
// records that only a host feature fills are declared, and completed by
// the feature that needs them.

#include <cstdint>

struct UImgParaForMeas
{
    // 0 a B image, 2 a Zuvavir (PW) image; the hosts define the rest.
    using ImageType = int32_t;
};

struct UImgShapeForMeas
{
    using ImageShape = int32_t;
};

struct UBCImgParaForMeas
{
    using ImageMode = int32_t;
};

struct ElasModeForMeas
{
    using ModeType = int32_t;
};

struct ElasImgForMeas
{
    using ImgType = int32_t;
};

using MEAS_SR_VEIW_TYPE = int32_t;
using KEEN_B_LINE_INDEX = int32_t;

struct UImgCoordiMapForMeas;
struct UFollicleData;
class UElasRptTableData;
struct UElasSpcMeasGroupData;
struct UKeenBreastMassAnalyseResult;
struct UKeenBrainData;
struct UKeenThyroidNodulAnalyseResult;
struct UProbeTestItemData;
struct KEEN_B_LINES;
class UMeasImgInterface_FLC;

namespace volume_interface
{
struct UKeenPFMeasureType;
}

#pragma once

// The sections of a report page. Each numbers its kind in m_nSectionKind;
// the entries of a section are owned by it, as the items of
// URptPreviewItems.h own theirs.

#include "URptPreviewItems.h"

// The measurement section, root of the measurement tree. Unlike the other
// items, deleting it releases the whole tree below it; it has no move, so a
// copy shares the tree and only one of the two may be destroyed.
struct BRISK_BASE_EXPORT URptMeasurementPreview : URptPreviewBase
{
    URptMeasurementPreview();
    URptMeasurementPreview(const URptMeasurementPreview&) = default;
    URptMeasurementPreview& operator=(const URptMeasurementPreview&) = default;
    ~URptMeasurementPreview() override;

    int32_t m_nDisplayAllMeas;            // "DisplayAllMeas"
    int32_t m_nDisplayAllFetus;           // "DisplayAllFetus"
    int32_t m_nDisplayFetusCompare;       // "DisplayFetusCompare"
    int32_t m_nDisplayFetusGrowthCompare; // "DisplayFetusGrowthCompare"
    int32_t m_nDisplayFetusGrowthCurve;   // "DisplayFetusGrowthCurve"
    int32_t m_nFetusNum;                  // "FetusNum"
    int32_t m_nPackageType;               // "PackageType"
    int32_t m_nDefaultFormatType;         // "DefaultFormatType"
    int32_t m_nReserved;
    URptPreviewChildList m_vecChildren;
};

// The sections that are a plain list of entries (a patient information
// entry is a URptPreviewBase with name, caption and value).
struct BRISK_BASE_EXPORT URptPatientInfoPreview : URptPreviewBase
{
    URptPatientInfoPreview();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPatientInfoPreview);
    URptPreviewChildList m_vecChildren;
};

struct BRISK_BASE_EXPORT URptMeasPatientInfoPreview : URptPreviewBase
{
    URptMeasPatientInfoPreview();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptMeasPatientInfoPreview);
    URptPreviewChildList m_vecChildren;
};

struct BRISK_BASE_EXPORT URptCommentPreview : URptPreviewBase
{
    URptCommentPreview();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptCommentPreview);
    URptPreviewChildList m_vecChildren;
};

struct BRISK_BASE_EXPORT URptSignaturePreview : URptPreviewBase
{
    URptSignaturePreview();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptSignaturePreview);
    URptPreviewChildList m_vecChildren;
};

struct BRISK_BASE_EXPORT URptPrintParamPreview : URptPreviewBase
{
    URptPrintParamPreview();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptPrintParamPreview);
    URptPreviewChildList m_vecChildren;
};

struct BRISK_BASE_EXPORT URptSumPreview : URptPreviewBase
{
    URptSumPreview();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptSumPreview);
    URptPreviewChildList m_vecChildren;
};

struct BRISK_BASE_EXPORT URptUSImagePreview : URptPreviewBase
{
    URptUSImagePreview();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptUSImagePreview);
    URptPreviewChildList m_vecChildren;
};

// Picture sections. The image references are not owned; what they refer
// to is the front end's business.
struct BRISK_BASE_EXPORT URptAnatomyImagePreview : URptPreviewBase
{
    URptAnatomyImagePreview();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptAnatomyImagePreview);
    int32_t m_nImageOption;
    std::vector<void*> m_vecImages;
};

struct BRISK_BASE_EXPORT URptUSImage : URptPreviewBase
{
    URptUSImage();
    BRISK_RPT_PREVIEW_VALUE_OPS(URptUSImage);
    int32_t m_nImageOption;
    std::vector<void*> m_vecImages;
};

// Its one copy operation also serves for moves.
struct BRISK_BASE_EXPORT URptPageNumPreview : URptPreviewBase
{
    URptPageNumPreview();
    URptPageNumPreview(const URptPageNumPreview&) = default;
    URptPageNumPreview& operator=(const URptPageNumPreview&) = default;
    ~URptPageNumPreview() override;
};

// Its one copy operation also serves for moves.
struct BRISK_BASE_EXPORT URptProbeTestPreview : URptPreviewBase
{
    explicit URptProbeTestPreview(URptPreviewItemType type);
    URptProbeTestPreview(const URptProbeTestPreview&) = default;
    URptProbeTestPreview& operator=(const URptProbeTestPreview&) = default;
    ~URptProbeTestPreview() override;

    int32_t m_nProbeOption1;
    int32_t m_nProbeOption2;
    int64_t m_nProbeValue;
};

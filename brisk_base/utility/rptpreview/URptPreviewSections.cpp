/*
 * Stamps each report section with its kind and, for the measurement root, releases the tree below
 * it. The kind goes into the inherited m_nSectionKind after the base constructor has set it to 0.
 * Apart from the measurement root and the probe test section, sections keep the base's "no type"
 * value, which does not hinder deletion because DeleteItem looks at the class.
 */
#include "URptPreviewSections.h"

#include "URptUtility.h"

namespace
{
// Section kinds, numbering the parts of a report page.
enum SectionKind : int32_t
{
    kPatientInfoSection = 0,
    kMeasurementSection = 1,
    kCommentSection = 2,
    kSignatureSection = 3,
    kPrintParamSection = 4,
    kAnatomyImageSection = 5,
    kUSImageSection = 6,
    kUSImage = 7,
    kProbeTestSection = 8,
    kPageNumSection = 9,
};

constexpr URptPreviewItemType kMeasurementRoot = static_cast<URptPreviewItemType>(0);
} // namespace

URptMeasurementPreview::URptMeasurementPreview()
    : m_nDisplayAllMeas(1), m_nDisplayAllFetus(1), m_nDisplayFetusCompare(1), m_nDisplayFetusGrowthCompare(1),
      m_nDisplayFetusGrowthCurve(1), m_nFetusNum(1), m_nPackageType(-1), m_nDefaultFormatType(3), m_nReserved(0)
{
    m_nSectionKind = kMeasurementSection;
    m_eType = kMeasurementRoot;
    // Replaces the base default of 0, so a root not yet filled in carries the id -1.
    m_nId = -1;
}

// Deletes the children one subtree at a time. When the root itself goes through DeleteItem, its
// list has already been moved to the pending list, so this loop finds nothing and no child is
// freed twice.
URptMeasurementPreview::~URptMeasurementPreview()
{
    for (URptPreviewBase*& child : m_vecChildren)
        URptUtility::DeleteItem(child);
    m_vecChildren.clear();
}

URptPatientInfoPreview::URptPatientInfoPreview()
{
    m_nSectionKind = kPatientInfoSection;
}
// Unlike the measurement root, a plain section does not free its entries here; deleting one
// directly leaks them, while DeleteItem collects them first.
URptPatientInfoPreview::~URptPatientInfoPreview() = default;

URptMeasPatientInfoPreview::URptMeasPatientInfoPreview()
{
    m_nSectionKind = kPatientInfoSection;
}
URptMeasPatientInfoPreview::~URptMeasPatientInfoPreview() = default;

URptCommentPreview::URptCommentPreview()
{
    m_nSectionKind = kCommentSection;
}
URptCommentPreview::~URptCommentPreview() = default;

URptSignaturePreview::URptSignaturePreview()
{
    m_nSectionKind = kSignatureSection;
}
URptSignaturePreview::~URptSignaturePreview() = default;

URptPrintParamPreview::URptPrintParamPreview()
{
    m_nSectionKind = kPrintParamSection;
}
URptPrintParamPreview::~URptPrintParamPreview() = default;

URptSumPreview::URptSumPreview()
{
    // Shares kind 0 with both patient information sections, so the kind alone cannot tell these
    // three classes apart.
    m_nSectionKind = kPatientInfoSection;
}
URptSumPreview::~URptSumPreview() = default;

URptUSImagePreview::URptUSImagePreview()
{
    m_nSectionKind = kUSImageSection;
}
URptUSImagePreview::~URptUSImagePreview() = default;

URptAnatomyImagePreview::URptAnatomyImagePreview() : m_nImageOption(1)
{
    m_nSectionKind = kAnatomyImageSection;
}
URptAnatomyImagePreview::~URptAnatomyImagePreview() = default;

URptUSImage::URptUSImage() : m_nImageOption(2)
{
    m_nSectionKind = kUSImage;
    m_nId = 0;
}
URptUSImage::~URptUSImage() = default;

URptPageNumPreview::URptPageNumPreview()
{
    m_nSectionKind = kPageNumSection;
}
URptPageNumPreview::~URptPageNumPreview() = default;

URptProbeTestPreview::URptProbeTestPreview(URptPreviewItemType type)
    : m_nProbeOption1(-1), m_nProbeOption2(3), m_nProbeValue(0)
{
    m_nSectionKind = kProbeTestSection;
    m_eType = type;
}
URptProbeTestPreview::~URptProbeTestPreview() = default;

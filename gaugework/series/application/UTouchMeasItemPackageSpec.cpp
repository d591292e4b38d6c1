/*
 * Holds the page-wide facts that the items below a root reach through their parent links, above
 * all the image types. The constructor expands the image mask into a list of view types once. The
 * caption depends on the kind of package, and the soft-key layout is filled from outside through
 * the reference SoftKeyLayout returns.
 */
#include "UTouchMeasItemPackageSpec.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UMeasCodes.h"
#include "UMeasTouchSupport.h"
#include "UMeasViewParser.h"

UTouchMeasItemPackageSpec::UTouchMeasItemPackageSpec(int32_t studyId, int32_t imageTypes, int32_t currentViewType,
                                                     bool applicationPackage, bool secondFlag)
    : UTouchStudyItem(studyId, false), m_bApplicationPackage(applicationPackage), m_bSecondFlag(secondFlag),
      m_nImageTypes(imageTypes), m_nCurrentViewType(currentViewType)
{
    UMeasViewParser::GetStudyViewTypesFromMask(imageTypes, m_vViewTypes);
    SetPosition(0, 0, kWidth, kHeight);
}

UTouchMeasItemPackageSpec::~UTouchMeasItemPackageSpec() = default;

bool UTouchMeasItemPackageSpec::IsRoot() const { return true; }

const char* UTouchMeasItemPackageSpec::GetCaption() const
{
    // The caliper package does not look up its study, so its caption does not depend on the
    // measurement definitions.
    if (!m_bApplicationPackage)
        return NLSTranslate(const_cast<char*>("Caliper"));
    UBaseMeasOpDef* p_op = meastouch::OpOf(GetMeasId());
    return p_op != nullptr ? p_op->GetCaption() : NLSTranslate(const_cast<char*>("Measurement"));
}

void UTouchMeasItemPackageSpec::GetSoftKeyMap(std::map<int32_t, int32_t>& keys) const
{
    for (const auto& [n_key, n_func] : m_mapSoftKeys)
        if (n_key < 6)
            keys.emplace(n_key, n_func);
}

/*
 * Draws the sample frame outline over one image. The constructor makes a bit pattern as large as
 * the image's rectangle, and each Update converts the scan geometry again, replaces the region
 * with one of the matching shape and has a decorator draw it. The finder owns its region and
 * helper objects, but not the pattern.
 */
#include "UScanViewFinder.h"

#include "U2DScanPhysicalRange.h"
#include "UArcScanViewRegion.h"
#include "UBackEndSystem.h"
#include "UCoordiConvert.h"
#include "UCoordiConvertCoreParam.h"
#include "UCoreParamTransform.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "UParallelogramScanViewRegion.h"
#include "URect.h"
#include "UScanViewRegionDecorateBuilder.h"
#include "USinglePtn.h"
#include "UTrapeziaScanViewRegion.h"

#include <memory>

UScanViewFinder::UScanViewFinder(UObject* parent, int x, int y, const UGUID& image, U2DScanPhysicalRange* range,
                                 UCoreParamTransform* transform, const std::string& name, int active,
                                 UScanViewRegionDecorateBuilder* builder, UCoreParamTransform* clipTransform)
    : UScanViewFinderBase(image), m_pRange(range), m_pTransform(transform), m_pClipTransform(clipTransform),
      m_pBuilder(builder)
{
    m_strName = name;
    m_nActive = active;
    URect rect;
    if (const UBackEndSystem* backEnd = UBackEndSystem::GetInstance())
        backEnd->GetImageRect(image, rect);
    const unsigned int colour =
        static_cast<unsigned int>(ULayoutInfoFile::GetInstance()->GetKeyValue("VIEW_FINDER_ACTIVE_COLOR"));
    // Width and height are the differences of the rectangle's edges: left 100 and right 740 give
    // 640.
    m_pGraphic = new USinglePtn(parent, -1, colour, x, y, rect.Right() - rect.Left(), rect.Bottom() - rect.Top(), 0, 0);
    m_pGraphic->SetCanBeVisible(true);
    m_pGraphic->Show();
}

UScanViewFinder::~UScanViewFinder()
{
    // The pattern belongs to its parent, so just the pointer is dropped. Call DestroyGraphic first
    // if the pattern must go with the finder.
    m_pGraphic = nullptr;
    delete m_pRegion;
    delete m_pRange;
    delete m_pTransform;
    delete m_pBuilder;
    delete m_pClipTransform;
}

UScanViewRegion* UScanViewFinder::CreateRegion(int shape, const UGUID& image)
{
    (void)image;
    switch (shape) {
    case 0:
        return new UArcScanViewRegion();
    case 1:
        return new UParallelogramScanViewRegion();
    case 2:
    case 3:
    case 4:
        return new UTrapeziaScanViewRegion();
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        return nullptr;
    }
}

void UScanViewFinder::Update()
{
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    const UBackEndImgParam* entry = backEnd != nullptr ? backEnd->FindImageParam(m_Image) : nullptr;
    auto core = std::make_unique<UCoordiConvertCoreParam>();
    // Transform takes the address of a pointer; the results are read back from core, the object it
    // points to.
    UCoordiConvertCoreParam* filled = core.get();
    if (m_pTransform != nullptr)
        m_pTransform->Transform(entry, &filled);
    // Pointers obtained earlier from GetRegion become invalid here.
    delete m_pRegion;
    m_pRegion = CreateRegion(core->ImgShape(), m_Image);
    // An unknown shape leaves before Clear, so the last drawing stays on the pattern.
    if (m_pRegion == nullptr)
        return;
    UCoordiConvert convert(*core);
    std::unique_ptr<UCoordiConvert> clip;
    // Without a clip transform, clip stays null and the region is set up unclipped.
    if (m_pClipTransform != nullptr) {
        UCoordiConvertCoreParam clipCore;
        UCoordiConvertCoreParam* clipFilled = &clipCore;
        m_pClipTransform->Transform(entry, &clipFilled);
        clip = std::make_unique<UCoordiConvert>(clipCore);
    }
    UCoordiConvert* convertPtr = &convert;
    std::unique_ptr<UScanViewRegionDecorate::UDecorator> decorator(
        m_pBuilder != nullptr ? m_pBuilder->Build(m_strName, m_nActive != 0, m_pGraphic, m_pRegion, m_pRange,
                                                  convertPtr, clip.get())
                              : nullptr);
    // Wipes the previous outline; otherwise old and new frames would overlap.
    if (m_pGraphic != nullptr)
        m_pGraphic->Clear();
    // The decorator already holds the region, but the region has no geometry until Setup, so this
    // must precede Draw.
    m_pRegion->Setup(convertPtr, m_pRange, clip.get());
    if (decorator != nullptr)
        decorator->Draw();
}

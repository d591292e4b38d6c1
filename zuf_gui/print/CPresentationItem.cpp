#include "CPresentationItem.h"

#include "CSlideItem.h"
#include "UAutomationCall.h"

using namespace slides;

namespace
{
// Where the new custom layout goes among the master's layouts.
constexpr int kCustomLayoutIndex = 7;
} // namespace

CPresentationItem::CPresentationItem(IDispatch* presentation, LCID lcid)
    : m_pPresentation(presentation),
      m_pSlideMaster(UAutomationCall::GetObject(presentation, u"SlideMaster", DISPATCH_PROPERTYGET, lcid)),
      m_pSlides(UAutomationCall::GetObject(presentation, u"Slides", DISPATCH_PROPERTYGET, lcid)),
      m_pCustomLayouts(UAutomationCall::GetObject(m_pSlideMaster, u"CustomLayouts", DISPATCH_PROPERTYGET, lcid)),
      m_lcid(lcid)
{
}

CPresentationItem::~CPresentationItem()
{
    for (CSlideItem* slide : m_Slides)
        delete slide;
    UAutomationCall::Release(m_pCustomLayouts);
    UAutomationCall::Release(m_pSlides);
    UAutomationCall::Release(m_pSlideMaster);
    UAutomationCall::Release(m_pPresentation);
}

CSlideItem* CPresentationItem::AddSlide()
{
    if (m_pCustomLayouts == nullptr)
        return nullptr;
    IDispatch* layout = UAutomationCall::GetObject(m_pCustomLayouts, u"Add", DISPATCH_METHOD, m_lcid,
                                                   {UAutomationCall::Int(kCustomLayoutIndex)});
    if (layout == nullptr)
        return nullptr;
    IDispatch* slide =
        UAutomationCall::GetObject(m_pSlides, u"AddSlide", DISPATCH_METHOD, m_lcid,
                                   {UAutomationCall::Int(m_nSlideCount + 1), UAutomationCall::Object(layout)});
    UAutomationCall::Release(layout);
    if (slide == nullptr)
        return nullptr;
    auto* item = new CSlideItem(slide, m_lcid);
    if (!item->HasShapes())
    {
        delete item;
        return nullptr;
    }
    m_Slides.push_back(item);
    ++m_nSlideCount;
    return item;
}

bool CPresentationItem::SaveAs(const char* path)
{
    VARIANT file = UAutomationCall::Text(path);
    if (file.vt != VT_BSTR)
        return false;
    const HRESULT hr = UAutomationCall::Invoke(m_pPresentation, u"SaveAs", DISPATCH_METHOD, m_lcid, {file}, nullptr);
    VariantClear(&file);
    return SUCCEEDED(hr);
}

#include "CSlideItem.h"

#include "CContentItem.h"
#include "UAutomationCall.h"

using namespace slides;

CSlideItem::CSlideItem(IDispatch* slide, LCID lcid)
    : m_pSlide(slide),
      m_pShapes(UAutomationCall::GetObject(slide, u"Shapes", DISPATCH_PROPERTYGET, lcid)),
      m_lcid(lcid)
{
}

CSlideItem::~CSlideItem()
{
    for (CContentItem* content : m_Contents)
        delete content;
    UAutomationCall::Release(m_pShapes);
    UAutomationCall::Release(m_pSlide);
}

CSlideItem::AddPictureResult CSlideItem::AddPicture(const char* path, int left, int top)
{
    if (!UAutomationCall::Lookup(m_pShapes, u"AddPicture", m_lcid))
        return NoAddPicture;
    // Not linked to the file (0), saved with the document (1); no width or
    // height, so the picture keeps its own size.
    VARIANT file = UAutomationCall::Text(path);
    IDispatch* picture = UAutomationCall::GetObject(
        m_pShapes, u"AddPicture", DISPATCH_METHOD, m_lcid,
        {file, UAutomationCall::Int(0), UAutomationCall::Int(1), UAutomationCall::Int(left), UAutomationCall::Int(top)});
    VariantClear(&file);
    if (picture == nullptr)
        return PictureRefused;
    m_Contents.push_back(new CContentItem(picture, m_lcid));
    return PicturePlaced;
}

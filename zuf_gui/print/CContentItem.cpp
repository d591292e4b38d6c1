#include "CContentItem.h"

#include "UAutomationCall.h"

CContentItem::CContentItem(slides::IDispatch* picture, slides::LCID lcid) : m_pPicture(picture), m_lcid(lcid) {}

CContentItem::~CContentItem()
{
    UAutomationCall::Release(m_pPicture);
}

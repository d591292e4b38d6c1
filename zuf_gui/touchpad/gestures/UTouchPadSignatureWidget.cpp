/*
 * Adds a coloured background child to the drawing pad and saves the pad's capture cropped to the
 * ink. The background child and the crop share m_nBackGroundColor: the colour that fills the pad
 * is also the one the crop treats as empty.
 */
#include "UTouchPadSignatureWidget.h"

#include "UColorChangableWidget.h"
#include "UException.h"
#include "UID.h"
#include "UImage.h"
#include "USignatureClipGenerater.h"

#include <memory>

UTouchPadSignatureWidget::UTouchPadSignatureWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadDrawWidget(parent, id, x, y, width, height)
{
    InitWidget();
}

UTouchPadSignatureWidget::~UTouchPadSignatureWidget()
{
    DeInitWidget();
    ClearCanvas();
}

void UTouchPadSignatureWidget::InitWidget()
{
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    m_pBackGroundWidget = new UColorChangableWidget(this, id, 0, 0, GetWidth(), GetHeight());
    ids->RegisterID(id, m_pBackGroundWidget);
    m_pBackGroundWidget->SetBgColor(m_nBackGroundColor);
    m_pBackGroundWidget->Show();
}

void UTouchPadSignatureWidget::DeInitWidget()
{
    delete m_pBackGroundWidget;
    m_pBackGroundWidget = nullptr;
}

void UTouchPadSignatureWidget::SetBackGroundColor(unsigned colour)
{
    ZUF_ASSERT(NULL != m_pBackGroundWidget);
    // The colour is stored even without a background widget, because the crop reads this field and
    // not the widget.
    m_nBackGroundColor = colour;
    if (m_pBackGroundWidget != nullptr)
        m_pBackGroundWidget->SetBgColor(colour);
}

UImage* UTouchPadSignatureWidget::SaveSignatrue()
{
    // The full capture is a temporary owned here and deleted on return; the caller receives only
    // the crop.
    std::unique_ptr<UImage> capture(SaveCanvas());
    if (!capture)
        return nullptr;
    return USignatureClipGenerater().ClipImage(capture.get(), m_nBackGroundColor);
}

/*
 * Puts a depth scale and an image area on the graph layer for one image, and hands changes to the
 * base class before the area.
 */
#include "U2DImageView.h"

#include "U2DImageArea.h"
#include "UBackEndGraphLayer.h"
#include "UDepthScale2DCommon_Vertical.h"

U2DImageView::U2DImageView(UObject* parent, UBackEndGraphLayer* layer, const UGUID& image)
    : UBEImageView(parent, layer, image)
{
    m_pDepthScale = new UDepthScale2DCommon_Vertical(this, layer, &m_Image);
    m_pArea = new U2DImageArea(layer, m_Image);
    m_pArea->SetCanBeVisible(true);
    m_pArea->Show();
}

U2DImageView::~U2DImageView()
{
    ReleaseChildren();
}

void U2DImageView::ReleaseChildren()
{
    delete m_pDepthScale;
    // The pointers are nulled because the graph layer calls ReleaseChildren before deleting the
    // view, and the destructor runs it again.
    m_pDepthScale = nullptr;
    delete m_pArea;
    m_pArea = nullptr;
}

void U2DImageView::OnChange(const UChangeSet& changesByImage)
{
    UBEImageView::OnChange(changesByImage);
    if (m_pArea != nullptr)
        m_pArea->OnChange(changesByImage, false);
}

/*
 * Switches the page between numbered layers, whose widgets stand in a shared list that the
 * subclass fills. ShowLayer hides the listed widgets, has CreateLayer build the new layer, then
 * shows the list.
 */
#include "UMultiLayerPage.h"

#include "URectView.h"

UMultiLayerPage::UMultiLayerPage(int id) : UAbstractPage(id)
{
    SetCornerEnable(Corner_BottomLeft, false);
    SetCornerEnable(Corner_BottomRight, false);
    InitFocus();
    SetEnable(true);
}

UMultiLayerPage::~UMultiLayerPage() = default;

void UMultiLayerPage::PreDestroy()
{
    m_LayerWidgets.clear();
}

int UMultiLayerPage::GetDisplayPageParam() const
{
    // Index 2 of 5 layers gives 0x30005; before a first layer, index -1 makes the upper half 0.
    return static_cast<int>((static_cast<uint32_t>(m_nCurPage + 1) << 16) | (static_cast<uint32_t>(m_nUpLimt) & 0xFFFFu));
}

void UMultiLayerPage::ResetLayer()
{
    std::vector<UGraphObject*> widgets;
    // The member list is already empty while the widgets are being deleted.
    widgets.swap(m_LayerWidgets);
    for (UGraphObject* widget : widgets)
    {
        if (widget == nullptr)
            continue;
        widget->ResetParent(nullptr);
        delete widget;
    }
}

void UMultiLayerPage::ShowLayer(int layer)
{
    // The current layer is kept only while it is built: after a reset its
    // index stays, and showing it builds it again.
    if (layer == m_nCurPage && !m_LayerWidgets.empty())
        return;
    // With the initial limit of 0 no index is valid, so the limit must be set first.
    if (layer < 0 || layer >= m_nUpLimt)
    {
        ResetLayer();
        return;
    }
    for (UGraphObject* widget : m_LayerWidgets)
    {
        widget->Hide();
        widget->SetCanBeVisible(false);
    }
    CreateLayer(layer);
    for (UGraphObject* widget : m_LayerWidgets)
    {
        widget->SetCanBeVisible(true);
        widget->Show();
    }
    // Set last: during CreateLayer it still names the previous layer.
    m_nCurPage = layer;
}

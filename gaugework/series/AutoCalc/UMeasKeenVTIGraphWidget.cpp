#include "UMeasKeenVTIGraphWidget.h"

#include <algorithm>

UMeasKeenVTIGraphWidget::~UMeasKeenVTIGraphWidget()
{
    // A widget that goes away leaves no dangling pointer behind.
    if (*KeenVTIGraphWidgetSlot() == this)
        *KeenVTIGraphWidgetSlot() = nullptr;
}

bool UMeasKeenVTIGraphWidget::IsKeenVTI() const
{
    return std::any_of(m_aValues.begin(), m_aValues.end(), [](const std::vector<float>& values) {
        return std::any_of(values.begin(), values.end(), [](float f) { return f > -1.0F; });
    });
}

UMeasKeenVTIGraphWidget::Graph& UMeasKeenVTIGraphWidget::GetGraph(int n_index)
{
    return m_aGraphs[size_t(std::clamp(n_index, 0, s_nGraphs - 1))];
}

const std::vector<float>& UMeasKeenVTIGraphWidget::GetValues(int n_index) const
{
    return m_aValues[size_t(std::clamp(n_index, 0, s_nGraphs - 1))];
}

const std::string& UMeasKeenVTIGraphWidget::GetLabel(int n_index) const
{
    return m_aLabels[size_t(std::clamp(n_index, 0, s_nGraphs - 1))];
}

UMeasKeenVTIGraphWidget** KeenVTIGraphWidgetSlot()
{
    static UMeasKeenVTIGraphWidget* s_pWidget = nullptr;
    return &s_pWidget;
}

/*
 * Stacks two labels, title above size, and fills their captions through the shared formatters of
 * UKeenBreastMassFindings.h.
 */
#include "UKeenBreastMassInfoPanel.h"

#include "UKeenBreastMassFindings.h"
#include "ULabel.h"

#include <algorithm>

UKeenBreastMassInfoPanel::UKeenBreastMassInfoPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                                   short n_height)
    : UWidget(p_parent, n_id, n_x, n_y, n_width, n_height)
{
    // The minimum of 1 keeps the label height above zero; a height of 41 gives 20, leaving one
    // line unused below the size label.
    const auto half = static_cast<short>(std::max(1, n_height / 2));
    m_pTitle = new ULabel(this, 1, 0, 0, n_width, half);
    m_pSize = new ULabel(this, 2, 0, half, n_width, half);
}

UKeenBreastMassInfoPanel::~UKeenBreastMassInfoPanel() = default;

void UKeenBreastMassInfoPanel::ShowMassInfo(int n_side, int n_mass, const std::vector<float>& vec_size_mm)
{
    m_pTitle->SetCaption(FormatMassTitle(n_side, n_mass, " ").c_str());
    m_pSize->SetCaption(FormatTouchMassSize(vec_size_mm).c_str());
}

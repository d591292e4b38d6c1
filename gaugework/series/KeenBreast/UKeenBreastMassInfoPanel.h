#pragma once

#include "GaugeworkExport.h"
#include "UWidget.h"

#include <vector>

class ULabel;

// The touch panel's position and size of the displayed breast mass: a
// title label ("Left Mass 2 3:00") and a size label.
class GAUGEWORK_EXPORT UKeenBreastMassInfoPanel : public UWidget
{
public:
    UKeenBreastMassInfoPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UKeenBreastMassInfoPanel() override;

    // The title with one space before the clock hour, and the given size
    // (mm) as the touch panel writes it.
    void ShowMassInfo(int n_side, int n_mass, const std::vector<float>& vec_size_mm);

    ULabel* GetTitleLabel() const { return m_pTitle; }
    ULabel* GetSizeLabel() const { return m_pSize; }

private:
    ULabel* m_pTitle = nullptr;
    ULabel* m_pSize = nullptr;
};

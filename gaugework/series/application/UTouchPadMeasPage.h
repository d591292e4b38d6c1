#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"

#include <cstdint>
#include <vector>

class UTouchMeasItemPackageSpec;
class UTouchPadMeasMethodPanel;
class UTouchPadMeasScrollableCtrlBox;

// One tab of the measurement touch widget: a scrollable measurement view
// filled from the package spec and, when the package asks for it, the
// method panel, which follows the current item (5451).
class GAUGEWORK_EXPORT UTouchPadMeasPage : public UAbstractPage
{
public:
    enum : int
    {
        kType = 232,
        MSG_BEGIN_END = 5451,
    };

    UTouchPadMeasPage();
    ~UTouchPadMeasPage() override;

    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kType; }
    void Construct() override;

    virtual void SetSpec(UTouchMeasItemPackageSpec* spec);

    // The route is innermost first.
    void UpdateMethodPanel(const std::vector<int32_t>& route, bool show);

    UTouchPadMeasScrollableCtrlBox* GetBox() const { return m_pBox; }
    UTouchMeasItemPackageSpec* GetSpec() const { return m_pSpec; }
    UTouchPadMeasMethodPanel* GetMethodPanel() const { return m_pMethodPanel; }
    bool IsMethodPanelWanted() const { return m_bMethodPanelWanted; }

protected:
    // The box at y of the width and height, filled from the spec; then the
    // method panel at x when wanted.
    void Build(int y, int width, int height, bool compactInput, bool narrowInput, int panelX);

private:
    UTouchPadMeasScrollableCtrlBox* m_pBox = nullptr;
    UTouchMeasItemPackageSpec* m_pSpec = nullptr;
    UTouchPadMeasMethodPanel* m_pMethodPanel = nullptr;
    bool m_bMethodPanelWanted = false;
};

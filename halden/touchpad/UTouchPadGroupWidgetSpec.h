#pragma once

#include "UTouchPadCtrlSpec.h"

#include <vector>

// Holds the specs of a group widget's members (owned) and makes no control
// itself; a copy starts empty.
class HALDEN_EXPORT UTouchPadGroupWidgetSpec : public UTouchPadCtrlSpec
{
public:
    UTouchPadGroupWidgetSpec(int ctrlId, int x, int y, int width, int height);
    UTouchPadGroupWidgetSpec(const UTouchPadGroupWidgetSpec& other);
    UTouchPadGroupWidgetSpec& operator=(const UTouchPadGroupWidgetSpec&) = delete;
    ~UTouchPadGroupWidgetSpec() override;

    // Null: the members are made by whoever lays the group out.
    UWidget* CreateCtrl(UObject* parent) override;
    UTouchPadCtrlSpec* Clone() const override;

    const std::vector<UTouchPadCtrlSpec*>& GetCtrlSpecs() const { return m_vecCtrlSpec; }

private:
    std::vector<UTouchPadCtrlSpec*> m_vecCtrlSpec;
};

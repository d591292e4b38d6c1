#pragma once

#include "GaugeworkExport.h"
#include "UMeasTouchPageExtend.h"

// The V-Mapping page's extend: the page's content comes from the
// touch-panel library's V-Mapping page creator, and its exit button hands
// the leaving to the host through a UI event instead of closing the page.
class GAUGEWORK_EXPORT UMeasTouchPadExtendVMapping : public UMeasTouchPageExtend
{
public:
    static constexpr const char* kCreatorName = "UTouchPadVMappingPageCreator";
    static constexpr int FUNC_EXIT_VMAPPING = 1002744;
    static constexpr int kContentTop = 70;

    UMeasTouchPadExtendVMapping() = default;
    ~UMeasTouchPadExtendVMapping() override;

    void Build(UGraphObject* parent) override;
    bool HasExitButton() override;
    // Queues the exit event once built; false keeps the page open.
    bool OnExitButton() override;
};

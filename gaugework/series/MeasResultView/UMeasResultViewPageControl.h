#pragma once

// The page view of the measurement result view (window kind 2): a frame
// without title bar filled from a GUI description file.

#include "GaugeworkExport.h"
#include "UMeasResultViewInterface.h"
#include "UMeasResultViewUIProxy.h"

class UGraphObject;
class UMeasResultViewGraph;
class UMeasResultViewWidgetInfoPreprocessTool;

class GAUGEWORK_EXPORT UMeasResultViewPageControl : public UMeasResultViewInterface, public UMeasResultViewUIProxy
{
public:
    static constexpr const char* s_szWidgetType = "UWidget";

    UMeasResultViewPageControl() = default;
    ~UMeasResultViewPageControl() override;
    UMeasResultViewPageControl(const UMeasResultViewPageControl&) = delete;
    UMeasResultViewPageControl& operator=(const UMeasResultViewPageControl&) = delete;

    // As a window. A missing file changes nothing and answers false.
    bool LoadPage(const char* sz_path) override;
    void Show() override;
    void Hide() override;
    bool IsVisible() override;
    void PushToBottom() override;

    // As the owner of its frame.
    bool Create(UObject* p_parent, int x, int y) override;
    UMeasResultViewInterface* GetInterface() override { return this; }
    void Resize(int n_width, int n_height) override;
    void SetPosition(int x, int y) override;
    using UMeasResultViewInterface::SetPosition;

    UMeasResultViewGraph* GetGraph() const { return m_pGraph; }
    UGraphObject* GetPageWidget() const { return m_pPageWidget; }

private:
    UMeasResultViewGraph* m_pGraph = nullptr;                     // owned
    UMeasResultViewWidgetInfoPreprocessTool* m_pTool = nullptr;   // owned
    UGraphObject* m_pPageWidget = nullptr;                        // a child of the content panel
};

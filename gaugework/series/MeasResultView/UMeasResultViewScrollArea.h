#pragma once

// The frame of a result view window: a scroll box with a content panel,
// topped by a title bar when the owner wants one. A framed window is
// dragged by its title bar, kept inside the screen (or the area the host
// allows) and, with a window id, its dropped position is stored through
// the preset accessor.

#include "GaugeworkExport.h"
#include "UMeasResultViewUIProxy.h"
#include "URect.h"

#include <cstdint>

class UButton;
class UMeasResultViewPanel;
class UScrollableCtrlBoxMeasResultView;

class GAUGEWORK_EXPORT UMeasResultViewScrollArea : public UMeasResultViewUIProxy
{
public:
    static constexpr int s_nTitleBarHeight = 50;

    // A null owner stands for the default proxy.
    UMeasResultViewScrollArea(UObject* p_parent, UMeasResultViewUIProxy* p_owner);
    ~UMeasResultViewScrollArea() override;
    UMeasResultViewScrollArea(const UMeasResultViewScrollArea&) = delete;
    UMeasResultViewScrollArea& operator=(const UMeasResultViewScrollArea&) = delete;

    bool OnChildRequest(UChildMessage* p_request) override;
    void OnEndMoving(UScrollArea* p_area) override;
    void OnSizeChanged() override;

    // The frame sizes itself by the owner's size and its content (below).
    using UMeasResultViewUIProxy::Resize;
    // Sizes the box and the panel (the panel as tall as the content when
    // that is taller) and keeps a framed box inside the moving scope.
    void Resize(int n_width, int n_height, int n_content_height);
    // The screen's bound rectangle, or the host's area; an empty one
    // becomes the whole screen.
    URect GetMovingScope() const;

    UScrollableCtrlBoxMeasResultView* GetScrollBox() const { return m_pScrollBox; }
    UMeasResultViewPanel* GetPanel() const { return m_pPanel; }
    UButton* GetTitleBar() const { return m_pTitleBar; }
    int32_t GetWindowId() const { return m_nWindowId; }
    void SetWindowId(int32_t n_id) { m_nWindowId = n_id; }
    bool IsMoving() const { return m_bMoving; }
    int32_t GetWidth() const { return m_nWidth; }
    int32_t GetHeight() const { return m_nHeight; }

private:
    UScrollableCtrlBoxMeasResultView* m_pScrollBox = nullptr;
    UMeasResultViewPanel* m_pPanel = nullptr;
    int32_t m_nHeight = 0;
    int32_t m_nWidth = 0;
    UButton* m_pTitleBar = nullptr; // a child of the scroll box
    int32_t m_nWindowId = -1;
    bool m_bMoving = false;
};

#pragma once

// One graph result window: a frame on the system layer holding a graph
// window and a data window, laid out for window index 1 (graph on the
// right) or 2 (graph on the left). It shows the results of one controller,
// its owner.

#include "GaugeworkExport.h"
#include "UGraphGroup.h"

class UDataResultWindow;
class UGraphResultWidget;
class UGraphResultWindowBase;
class UMeasGraphResultGroup;
struct UChildMessage;

class GAUGEWORK_EXPORT UGraphResultWindowGroup : public UGraphGroup
{
public:
    struct Rect
    {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    static constexpr int s_nReqDataWindow = 26597;
    static constexpr int s_nMsgButtonClicked = 0x1002004;

    UGraphResultWindowGroup(UObject* p_parent, int n_window_index, int n_kind);
    ~UGraphResultWindowGroup() override;

    const char* GetClassName() const override { return "UGraphResultWindowGroup"; }
    virtual void SetResultGroup(const UMeasGraphResultGroup* p_group);
    virtual void SetOwnerId(int n_id);
    virtual void ApplyTransparency(bool b_transparent);
    virtual unsigned BackgroundColorFor(bool b_transparent);
    virtual void ShowShellData(bool /*b_show*/) {}
    virtual void RefreshColorScale() {}
    using UGraphGroup::Relayout;
    virtual void Relayout(int x, int y, int w, int h, int n_window_index);
    virtual void EnableInteraction() {}
    virtual void ComputeLayout(int x, int y, int w, int h, int n_window_index);
    void HandleChildRequest(UChildMessage* p_request) override;
    void Show() override;

    // The frame's configuration button was clicked: the filter dialog.
    bool OpenFilterDialog(UChildMessage* p_msg);

    UGraphResultWidget* GetFrame() const { return m_pFrame; }
    UGraphResultWindowBase* GetGraphWindow() const { return m_pGraphWindow; }
    UDataResultWindow* GetDataWindow() const { return m_pDataWindow; }
    int GetOwnerId() const { return m_nOwnerId; }
    int GetWindowIndex() const { return m_nWindowIndex; }
    // The look the group was last given (not the graphic object's own
    // transparency).
    bool IsTransparentLook() const { return m_bTransparent; }
    const Rect& GraphRect() const { return m_GraphRect; }
    const Rect& DataRect() const { return m_DataRect; }
    const Rect& FrameRect() const { return m_FrameRect; }

protected:
    // For the groups whose constructor makes a graph window of their own.
    static short S(int n) { return static_cast<short>(n); }
    void NewSizeOf(class URectView* p_view, const Rect& r);

    UGraphResultWidget* m_pFrame = nullptr;
    int m_nOwnerId = -1;
    int m_nWindowIndex;
    bool m_bTransparent = true;
    UGraphResultWindowBase* m_pGraphWindow = nullptr;
    UDataResultWindow* m_pDataWindow = nullptr;
    Rect m_GraphRect;
    Rect m_DataRect;
    Rect m_FrameRect;
};

#pragma once

// The graph window of a graph result group: keeps the last curve (at most
// GRAY_COUNT values), paints background, axes and curve and fills the data
// window of its group. The concrete windows decide how values are scaled,
// drawn and listed.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"

class UMeasGraphResultGroup;
class UMeasValue;
class UDataResultWindow;

class GAUGEWORK_EXPORT UGraphResultWindowBase : public UColorChangableWidget
{
public:
    static constexpr int GRAY_COUNT = 1024;
    static constexpr unsigned s_nAxisPen = 0xC8C8C8;
    // Requests a graph window sends to its group.
    static constexpr int s_nReqDataWindow = 26597;

    UGraphResultWindowBase(UObject* p_parent, int n_window_index);
    ~UGraphResultWindowBase() override;

    const char* GetClassName() const override { return "UGraphResultWindowBase"; }
    virtual int GetWindowKind() = 0;
    virtual void SetResultGroup(const UMeasGraphResultGroup* p_group);
    virtual void ShowShellData(bool /*b_show*/) {}
    virtual void Reserved() {}
    // Averages a curve longer than the window is wide down to about the
    // width; the output never passes GRAY_COUNT values.
    virtual void FitToWidth(int& n_count, int* p_values);
    virtual void DrawAxes(UPainter* p_painter);
    virtual void FillDataWindow(UPainter* p_painter) = 0;
    virtual void DrawCurve(UPainter* p_painter) = 0;
    virtual void ProcessValues(int* p_values, int& n_count, short n_width, short n_height) = 0;
    virtual void DrawTicks(UPainter* p_painter, int n_width, float f_step, int y1, int y2);
    void Paint(UPainter* p_painter) override;

    int GetOwnerId() const { return m_nOwnerId; }
    void SetOwnerId(int n_id) { m_nOwnerId = n_id; }
    int GetValueCount() const { return mValueCount; }
    const int* GetValues() const { return m_pValues; }
    int GetWindowIndex() const { return m_nWindowIndex; }
    unsigned GetBackgroundColour() const { return m_nBackColour; }
    void SetBackgroundColour(unsigned n_colour) { m_nBackColour = n_colour; }
    int GetTickIntervals() const { return m_nTickIntervals; }
    int GetMaxValue() const { return m_nMaxValue; }
    int GetRulerId() const { return m_nRulerId; }
    int GetGroupId() const { return m_nGroupId; }

protected:
    // The group's data window (request 26597), null when none answers.
    UDataResultWindow* AskDataWindow();
    UObject* AskChild(int n_request);

    int m_nOwnerId = 0;
    int* m_pValues;
    int mValueCount = 0;
    int m_nWindowIndex;
    unsigned m_nBackColour = 0xFF000000u;
    int m_nTickIntervals = 1;
    int m_nMaxValue = 0;
    int m_nRulerId = -1;
    int m_nGroupId = -1;
};

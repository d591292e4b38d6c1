#pragma once

// The automatic spectrum trace ruler: the shape library follows the
// envelope of a frozen Zuvavir spectrum between two columns. It keeps the
// drawer's Zuvavir scope, base-line level and reverse state in line with
// the image and places itself over the displayed spectrum on command.

#include "URulerPWMark.h"

#include <memory>

class UPWAutoDataReader;
class UPWAutoTraceDrawer;
class URect;

class GAUGEWORK_EXPORT URulerAutoPWMark : public URulerPWMark
{
public:
    // The most probes of the search for the spectrum's right edge.
    static constexpr int s_nMaxEdgeProbes = 20;

    URulerAutoPWMark(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerAutoPWMark() override;

    void HandleMessage(UMessage* p_msg) override;
    void MouseLBDown(UMessage* p_msg) override;
    void ExeCommand() override;
    using URulerPWMark::SimulateOnMouseLBDown;
    void SimulateOnMouseLBDown(int x, int y) override;
    bool IsFinishing() override;
    void SetConcernedParamInDrawer(_ChangedParam_Type e_change) override;
    void ParseCommand(URulerCmd* p_cmd) override;
    // Makes the automatic trace drawer; the factory calls it once, right
    // after construction.
    virtual void CreateAutoTraceDrawer(const URulerInfo* p_info);

    UPWAutoTraceDrawer* GetAutoTraceDrawer() const { return m_pAutoDrawer; }
    // The base line as a level of the 256-step scale of the image
    // rectangle; negative when the rectangle is too low to hold the scale.
    static int BaseLineLevel(const URect& rect, int32_t n_base_line, bool b_revert);
    // The column the trace is placed up to: the right border when (right,
    // mid) is in the spectrum or the rectangle is too narrow to search,
    // else the last column found inside on row mid.
    static int SearchSpectrumEdge(const URect& rect, int n_mid, bool (*in_region)(void*, int, int), void* p_ctx);

protected:
    // The spectrum rectangle of the view and the level of the stored base
    // line in it.
    URect ReadImageRect();
    int CurrentBaseLineLevel();
    // The view's image (reported as "p_guid" when missing: the null id).
    UGUID ViewImage();
    // A drawer of the kind over a new reader: attached, styled, bound.
    void InstallDrawer(UPWAutoTraceDrawer* p_drawer, std::unique_ptr<UPWAutoDataReader> p_reader);

    UPWAutoTraceDrawer* m_pAutoDrawer = nullptr;
    // The drawer's data source; the drawer only borrows it.
    std::unique_ptr<UPWAutoDataReader> m_pReader;
};

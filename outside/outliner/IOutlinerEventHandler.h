/*
 * Declares the callback interface through which a drawer reports progress, completion,
 * cancellation and changed shapes, and asks its owner for names, labels, values and a colour.
 * Calls carry the drawer as a pointer where the owner may need to tell which one is speaking. No
 * operation is pure, so an owner can derive from it and override selectively.
 */
#pragma once

// What a drawer calls back on its owner (a ruler). The operations keep
// their order, which owners rely on; those the rulers rarely change have
// the library's defaults (nothing, false, null).

#include "OutlinerExport.h"
#include "OutlinerStates.h"

#include <cstdint>

// Declared by name alone, since the interface just passes pointers to it.
class UOutliner;

class OUTLINER_EXPORT IOutlinerEventHandler
{
public:
    IOutlinerEventHandler() = default;
    IOutlinerEventHandler(const IOutlinerEventHandler&) = default;
    IOutlinerEventHandler& operator=(const IOutlinerEventHandler&) = default;

    // Virtual, so an owner can be deleted through this interface. Adding or moving a virtual
    // function shifts the table slots after it, and code built against the old order would then
    // call the wrong operation.
    virtual ~IOutlinerEventHandler();
    virtual void OnNotifyOutlinerStatus(UOutliner* p_drawer, SHAPEDRAW_STATE state);
    virtual void OnOutlinerFinished(UOutliner* p_drawer);
    virtual void ResetCursorStrategy();
    virtual bool IsRulerCanChangeAnchor();
    virtual void OnOutlinerCancelled(UOutliner* p_drawer, CANCEL_STATE state);
    virtual void OnShapeUpdated(UOutliner* p_drawer);
    virtual void OnRefreshAutoTraceResult(UOutliner* p_drawer);
    virtual void SwitchActiveDrawerAndSwitchState(UOutliner* p_drawer, bool b_next);
    virtual void OnHelpInfoUpdated(const char* sz_help);
    virtual void OnTrackBallInfoUpdated(int n_index, const char* sz_info);
    virtual void OnShapeAllAnchorChanged(const UOutliner* p_drawer);
    virtual void SendMouseMoveMessage();
    virtual const char* OnQueryName();
    virtual void SetCursorPos(int x, int y);
    virtual void SetAutoReposit(bool b_auto);
    // The return value says whether p_value was filled; n_kind selects what is asked for.
    virtual bool OnGetValue(int n_kind, void* p_value);
    virtual const char* OnGetLabel();
    virtual void ReturnResultFromAlgorithm(void* p_result);
    virtual bool IsSupportEarlySave();
    virtual void AutoEFUpdateSoftkeys();
    virtual void AutoEFInvalid();
    virtual void GetViewType(long long* p_view_type);
    virtual uint32_t GetActiveRulerColor();
    virtual void OnShapeUpdatedTempResult(UOutliner* p_drawer);
    virtual void RequestViewMouseOut();
};

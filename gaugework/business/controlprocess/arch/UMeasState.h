#pragma once

#include "GaugeworkExport.h"

struct UMessage;
class UMeasManager;

// One state of the measurement manager: which messages switch to another
// state, what entering and leaving do. Whatever a state does not act on
// goes to the root of the control tree.
class GAUGEWORK_EXPORT UMeasState
{
public:
    explicit UMeasState(UMeasManager* p_manager) : m_pMeasManager(p_manager) {}
    virtual ~UMeasState() = default;
    UMeasState(const UMeasState&) = default;
    UMeasState& operator=(const UMeasState&) = default;

    virtual bool IsMeasureState() const { return false; }
    virtual void OnMessage(UMessage* p_msg);
    virtual void OnEntry() {}
    virtual void OnLeave() {}

    // The function ids of the two keys the ordinary states light.
    static constexpr int s_nTraceKey = 1000802;
    static constexpr int s_nCaliperKey = 1000803;

protected:
    void LightTraceKey();
    void UnlightTraceKey();
    void LightCaliperKey();
    void UnlightCaliperKey();
    // Sets the measurement menu manager's menu flag.
    static void SetMenuFlag(long long n_value);
    // Makes the manager the first to see the escape key and lets the
    // layer's result view know.
    void PrepareEntry();

    UMeasManager* m_pMeasManager;
};

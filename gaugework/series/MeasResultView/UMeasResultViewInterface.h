#pragma once

// A window of the measurement result view as the process drives it: the
// form view (kind 1) and the page view (kind 2). The base does nothing and
// answers false.

#include "GaugeworkExport.h"

#include <cstdint>

class UMeasResultViewFormData;
class UMeasResultViewMsgListen;
class UPoint;

class GAUGEWORK_EXPORT UMeasResultViewInterface
{
public:
    virtual ~UMeasResultViewInterface() = default;
    virtual bool LoadPage(const char*) { return false; }
    // The form data stays the caller's.
    virtual bool SetFormData(UMeasResultViewFormData*) { return false; }
    virtual void Clear() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual bool IsVisible() { return false; }
    virtual void PushToBottom() {}
    virtual void GetPosition(UPoint*) {}
    virtual void SetPosition(int16_t, int16_t) {}

    // The listener in force: the window's own or the default one.
    UMeasResultViewMsgListen* GetListener() const;
    void SetListener(UMeasResultViewMsgListen* p_listener) { m_pListener = p_listener; }
    int32_t GetKind() const { return m_nKind; }
    void SetKind(int32_t n_kind) { m_nKind = n_kind; }

private:
    UMeasResultViewMsgListen* m_pListener = nullptr; // not owned; null: the default
    int32_t m_nKind = 0;
};

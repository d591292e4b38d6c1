#pragma once

// The user-interface port of a measurement view: where the view's image
// lies on screen, the cursor, and the view's cursor shape. The view owns
// the port; a port that goes first clears the view's pointer to it.

#include "CursorList.h"
#include "GaugeworkExport.h"
#include "UPoint.h"
#include "URect.h"
#include "URuler.h"

struct UChildMessage;
class UMeasView;
class UOutliner;

class GAUGEWORK_EXPORT UMeasViewUIProxy
{
public:
    virtual ~UMeasViewUIProxy();
    // True when the port answered the ruler's request.
    virtual bool OnChildRequest(UChildMessage* p_request) = 0;
    virtual const URect& GetViewBound() = 0;
    virtual UPoint GetViewPosi() = 0;
    virtual UPoint GetCursorPosi() = 0;
    virtual bool CursorPosiInView() = 0;
    virtual bool CursorInView() = 0;
    virtual void ChangeViewSize(const URect& rect) = 0;
    virtual void ShowView() = 0;
    virtual void SetViewMouseTransparent(bool b_transparent) = 0;
    virtual void SetViewCursorType(ENUMCURSORSTRATEGYTYPE e_type, UOutliner* p_drawer) = 0;
    virtual void SetViewCursorType(CursorList e_type) = 0;
    virtual CursorList GetViewCursorType() = 0;
    virtual void PopViewToTop() = 0;
    virtual void PushViewToBottom() = 0;

    void SetMeasView(UMeasView* p_view) { m_pView = p_view; }
    UMeasView* GetMeasView() const { return m_pView; }

protected:
    UMeasViewUIProxy() = default;
    UMeasViewUIProxy(const UMeasViewUIProxy&) = default;
    UMeasViewUIProxy& operator=(const UMeasViewUIProxy&) = default;

private:
    UMeasView* m_pView = nullptr;
};

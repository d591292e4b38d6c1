#pragma once

#include "ZufGuiExport.h"

struct UChildMessage;

// Receives the list notifications of an image review widget, so that the
// widget's owner can react without deriving from the widget. Every handler
// accepts and ignores the notification unless a derived proxy says otherwise.
class ZUF_GUI_EXPORT UAbstractImageReviewMessageProxy
{
public:
    UAbstractImageReviewMessageProxy() = default;
    // A proxy holds nothing: copies copy nothing.
    UAbstractImageReviewMessageProxy(const UAbstractImageReviewMessageProxy&) {}
    UAbstractImageReviewMessageProxy& operator=(const UAbstractImageReviewMessageProxy&) { return *this; }
    virtual ~UAbstractImageReviewMessageProxy();

    virtual void OnListViewItemClicked(UChildMessage* mail);
    virtual void OnListViewBlankClicked(UChildMessage* mail);
    virtual void OnListViewItemSelected(UChildMessage* mail);
    virtual void OnListViewItemDoubleClicked(UChildMessage* mail);
};

#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UAbstractImageReviewMessageProxy;
class UNewListView;

// The base of widgets that review stored images in a list: it owns the list
// view a derived widget creates and hands the list's click and selection
// notifications to a message proxy that the widget's owner supplies.
class ZUF_GUI_EXPORT UAbstractImageReviewWidget : public UWidget
{
public:
    // The list view's child mail handed to the proxy.
    static constexpr int MAIL_ITEM_CLICKED = 0x100542C;
    static constexpr int MAIL_BLANK_CLICKED = 0x1005414;
    static constexpr int MAIL_ITEM_SELECTED = 0x100540A;
    static constexpr int MAIL_ITEM_DOUBLE_CLICKED = 0x100542B;

    UAbstractImageReviewWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UAbstractImageReviewWidget() override;
    UAbstractImageReviewWidget(const UAbstractImageReviewWidget&) = delete;
    UAbstractImageReviewWidget& operator=(const UAbstractImageReviewWidget&) = delete;

    // Creates the list view (into m_pNewListView) at the given place.
    virtual void CreateNewListView(int x, int y, int width, int height) = 0;
    // Makes the widget able to become visible, then shows it.
    virtual void ShowImageReviewWidget();
    // Hides the widget, then makes it unable to become visible.
    virtual void HideImageReviewWidget();

    // The proxy stays its owner's.
    void SetMessageProxy(UAbstractImageReviewMessageProxy* proxy) { m_pMessageProxy = proxy; }
    UNewListView* GetNewListView() const { return m_pNewListView; }

    // Without a proxy every child mail is dropped; with one, the list's
    // four notifications go to it and the rest to the widget.
    void HandleChildMessage(UChildMessage* mail) override;

protected:
    // Owned; created by the derived widget.
    UNewListView* m_pNewListView = nullptr;

private:
    UAbstractImageReviewMessageProxy* m_pMessageProxy = nullptr;
};

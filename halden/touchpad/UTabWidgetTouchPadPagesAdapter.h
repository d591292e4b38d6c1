#pragma once

#include "HaldenExport.h"
#include "UAbstractTouchPadPagesWidgetAdapter.h"

class UTabWidget;

// The pages manager's adapter to a UTabWidget, which it owns. Every
// operation does nothing while no tab widget is held.
class HALDEN_EXPORT UTabWidgetTouchPadPagesAdapter : public UAbstractTouchPadPagesWidgetAdapter
{
public:
    UTabWidgetTouchPadPagesAdapter();
    ~UTabWidgetTouchPadPagesAdapter() override;
    UTabWidgetTouchPadPagesAdapter(const UTabWidgetTouchPadPagesAdapter&) = delete;
    UTabWidgetTouchPadPagesAdapter& operator=(const UTabWidgetTouchPadPagesAdapter&) = delete;

    void NotifyFreeWidget() override;
    // Frees the tab widget held so far and holds the new one, which tells
    // the adapter when it goes.
    void SetWidget(UWidget* widget) override;
    void SetWidgetStyle(UMultiTabDisplayStyle style) override;
    void ApplyUseWidget(UGraphObject* parent) override;
    void ApplyNoUseWidget() override;
    void RecoverAllPage() override;
    void FastGenerate(std::vector<UPageAndTabItem>& items, UPageAndTabItem& active) override;
    void RequestPagesChangeOnAdd(const UPageAndTabItem& item, const UPageAndTabItem& neighbour,
                                 bool before) override;
    // Takes the item's page and tab out of the tab widget without freeing
    // them (their assistant frees them); the other pages stay in order and
    // the active one stays active.
    void RequestPagesChangeOnRemove(const UPageAndTabItem& item) override;
    void RequestActivePageChange(const UPageAndTabItem& item) override;
    bool IsHaveFreeWidget() override;

    UTabWidget* GetTabWidget() const { return m_pTabWidget; }

private:
    // The item's position in the tab widget's list; -1 without a tab
    // widget, and -1 reported when the item is not listed.
    int ListedIndex(const UPageAndTabItem& item) const;

    UTabWidget* m_pTabWidget;
};

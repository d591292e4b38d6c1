#pragma once

#include <QFrame>

#include <map>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;
class USettingPageBaseWidget;

// The launcher's settings tab: a tree of groups and pages on the left, the
// pressed page on the right. Pages are built on their first press and kept
// (hidden while another is shown) until the tab goes, so their edits wait
// for SaveSettings, which the tab's owner calls when the tab closes.
class USettingPage : public QFrame
{
    Q_OBJECT
public:
    // Page codes of the tree items; group rows carry kGroupRow.
    enum PageCode
    {
        kBasicBase = 0,
        kVaveBase = 1,
        kVaveParameter = 2,
        kSuperResolutionVave = 3,
        kOpenSourceLicense = 4,
        kOpenSourceInfo = 5,
        kGroupRow = 6
    };
    // Pages wider than this are capped; the about pages are not.
    static constexpr int kMaximumPageWidth = 800;

    explicit USettingPage(QWidget* parent);
    ~USettingPage() override;

    // Saves every page built: all groups but "Basic" in key order, then
    // "Basic" with its "Base" page (which may restart the launcher) last.
    void SaveSettings();

    QTreeWidget* Tree() const { return m_pTree; }
    USettingPageBaseWidget* CurrentPage() const { return m_pCurrentPage; }
    // The page stored under the two keys; null when not built.
    USettingPageBaseWidget* Page(const std::string& group, const std::string& page) const;
    int PageCount() const;

public slots:
    void SlotItemPressed(QTreeWidgetItem* item, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitUI();
    USettingPageBaseWidget* CreatePage(int code);
    void CapSize(USettingPageBaseWidget* page);

    QTreeWidget* m_pTree = nullptr;
    QFrame* m_pPageFrame = nullptr;
    // Not owning: the page frame is every page's parent.
    std::map<std::string, std::map<std::string, USettingPageBaseWidget*>> m_Pages;
    USettingPageBaseWidget* m_pCurrentPage = nullptr;
};

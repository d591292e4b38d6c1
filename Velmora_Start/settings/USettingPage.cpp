/*
 * Shows a tree of settings pages and swaps the page beside it when an item is pressed. A tree item
 * carries a page code; SlotItemPressed turns the code into two string keys, builds the page if
 * m_Pages has none under them, and makes it the current one. Resizing and saving then walk
 * m_Pages, so they reach just the pages that were opened. The constructor presses the first item
 * itself, so there is a current page from the start.
 */
#include "USettingPage.h"

#include "UBasicBaseSettingView.h"
#include "UCEUSBaseSettingView.h"
#include "UCEUSParamSettingView.h"
#include "UOpenSourceInfoSettingView.h"
#include "UOpenSourceLiceSettingView.h"
#include "USRVaveSettingView.h"
#include "USettingStyles.h"
#include "UWholeTextDelegate.h"

#include <QHBoxLayout>
#include <QTreeWidget>

#include <algorithm>

namespace
{
// The two m_Pages keys of a page. They are plain literals, not the translated tree captions, so a
// lookup works in any language.
struct PageKeys
{
    const char* group;
    const char* page;
};

// By page code.
const PageKeys kPageKeys[] = {{"Basic", "Base"},
                              {"VAVE", "Base"},
                              {"VAVE", "Parameter"},
                              {"VAVE", "Super Resolution VAVE"},
                              {"About", "Open Source License"},
                              {"About", "Open Source Info"}};

QTreeWidgetItem* TreeItem(const QString& text, int code)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, Qt::UserRole, code);
    return item;
}
} // namespace

USettingPage::USettingPage(QWidget* parent) : QFrame(parent)
{
    InitUI();
}

USettingPage::~USettingPage() = default;

void USettingPage::InitUI()
{
    m_pTree = new QTreeWidget(this);
    m_pTree->setColumnCount(1);
    m_pTree->setHeaderLabels(QStringList{QString()});
    QTreeWidgetItem* basic = TreeItem(tr("Basic"), kGroupRow);
    basic->addChild(TreeItem(tr("Base"), kBasicBase));
    QTreeWidgetItem* vave = TreeItem(tr("VAVE"), kGroupRow);
    vave->addChild(TreeItem(tr("Base"), kVaveBase));
    vave->addChild(TreeItem(tr("Parameter"), kVaveParameter));
    vave->addChild(TreeItem(tr("Super Resolution VAVE"), kSuperResolutionVave));
    QTreeWidgetItem* about = TreeItem(tr("About"), kGroupRow);
    about->addChild(TreeItem(tr("Open Source License"), kOpenSourceLicense));
    about->addChild(TreeItem(tr("Open Source Info."), kOpenSourceInfo));
    m_pTree->addTopLevelItem(basic);
    m_pTree->addTopLevelItem(vave);
    m_pTree->addTopLevelItem(about);
    m_pTree->expandAll();
    connect(m_pTree, SIGNAL(itemPressed(QTreeWidgetItem*, int)), this, SLOT(SlotItemPressed(QTreeWidgetItem*, int)));
    m_pTree->setStyleSheet(USettingStyles::TreeStyle());
    UWholeTextDelegate::Install(m_pTree);

    m_pPageFrame = new QFrame(this);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(m_pTree, 2);
    layout->addWidget(m_pPageFrame, 10);

    QTreeWidgetItem* first = basic->child(0);
    first->setSelected(true);
    // Selecting an item does not emit itemPressed, so the slot is called directly; it needs
    // m_pPageFrame, the parent of the new page, to exist.
    SlotItemPressed(first, 0);
}

USettingPageBaseWidget* USettingPage::Page(const std::string& group, const std::string& page) const
{
    const auto g = m_Pages.find(group);
    if (g == m_Pages.end())
        return nullptr;
    const auto p = g->second.find(page);
    return p == g->second.end() ? nullptr : p->second;
}

int USettingPage::PageCount() const
{
    int count = 0;
    for (const auto& group : m_Pages)
        count += static_cast<int>(group.second.size());
    return count;
}

USettingPageBaseWidget* USettingPage::CreatePage(int code)
{
    switch (code)
    {
    case kBasicBase:
        return new UBasicBaseSettingView(m_pPageFrame);
    case kVaveBase:
        return new UCEUSBaseSettingView(m_pPageFrame);
    case kVaveParameter:
        return new UCEUSParamSettingView(m_pPageFrame);
    case kSuperResolutionVave:
        return new USRVaveSettingView(m_pPageFrame);
    case kOpenSourceLicense:
        return new UOpenSourceLiceSettingView(m_pPageFrame);
    default:
        return new UOpenSourceInfoSettingView(m_pPageFrame);
    }
}

// Limits the width to 800 and the height to the frame's: a 1200x700 frame gives at most 800x700, a
// 600x700 frame 600x700.
void USettingPage::CapSize(USettingPageBaseWidget* page)
{
    page->setMaximumSize(std::min(m_pPageFrame->width(), kMaximumPageWidth), m_pPageFrame->height());
}

void USettingPage::SlotItemPressed(QTreeWidgetItem* item, int column)
{
    (void)column;
    if (m_pCurrentPage != nullptr)
        m_pCurrentPage->hide();
    const int code = item->data(0, Qt::UserRole).toInt();
    if (code < kBasicBase || code >= kGroupRow)
    {
        // A group row has no page, so the one just hidden comes back.
        if (m_pCurrentPage != nullptr)
            m_pCurrentPage->show();
        return;
    }
    const PageKeys& keys = kPageKeys[code];
    // A reference into the map: a first press inserts a null entry here, and the assignment below
    // fills that entry.
    USettingPageBaseWidget*& page = m_Pages[keys.group][keys.page];
    if (page == nullptr)
    {
        page = CreatePage(code);
        // Codes 0 to 3 are capped before the resize, which Qt then clips to the maximum.
        if (code <= kSuperResolutionVave)
            CapSize(page);
        page->resize(m_pPageFrame->size());
    }
    page->show();
    m_pCurrentPage = page;
    if (code == kBasicBase)
        static_cast<UBasicBaseSettingView*>(page)->UpdatePathLabels();
}

// The layout has placed m_pPageFrame by the time this runs, so its size is the new one.
void USettingPage::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    for (const auto& [group, pages] : m_Pages)
    {
        if (group == "About")
            continue;
        for (const auto& [key, page] : pages)
        {
            // The cap has to move first: with the old maximum still set, a resize to a larger
            // frame would be cut short.
            CapSize(page);
            page->resize(m_pPageFrame->size());
        }
    }
}

void USettingPage::SaveSettings()
{
    for (const auto& [group, pages] : m_Pages)
    {
        // Key order alone would give "About", "Basic", "VAVE" and so save "Basic" before "VAVE";
        // it is held back until after the loop.
        if (group == "Basic")
            continue;
        for (const auto& [key, page] : pages)
            page->SaveSetting();
    }
    const auto basic = m_Pages.find("Basic");
    if (basic == m_Pages.end())
        return;
    for (const auto& [key, page] : basic->second)
        if (key != "Base")
            page->SaveSetting();
    const auto base = basic->second.find("Base");
    if (base != basic->second.end())
        base->second->SaveSetting();
}

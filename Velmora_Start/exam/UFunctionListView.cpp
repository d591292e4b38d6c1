/*
 * Fills a one-column tree with function entries whose integer codes, kept in the item data,
 * identify them whatever the translated text says. The constructor adds the View entry and then
 * passes the other functions one by one to AddFunction. The item pointers double as "already
 * added" marks there, so a repeated call changes nothing.
 */
#include "UFunctionListView.h"

#include "USettingStyles.h"
#include "UWholeTextDelegate.h"

namespace
{
QTreeWidgetItem* FunctionItem(const QString& text, int code)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, Qt::UserRole, code);
    return item;
}
} // namespace

UFunctionListView::UFunctionListView(QWidget* parent) : QTreeWidget(parent)
{
    InitUI();
}

void UFunctionListView::InitUI()
{
    setStyleSheet(USettingStyles::TreeStyle());
    setColumnCount(1);
    setHeaderLabels(QStringList{QString()});
    m_pViewItem = FunctionItem(tr("View"), 0);
    addTopLevelItem(m_pViewItem);
    // VAVE has to come before super resolution: that entry hangs below the VAVE group, and
    // AddFunction returns without adding it while the group is missing.
    AddFunction(kVave);
    AddFunction(kSuperResolutionVave);
    AddFunction(kElasto);
    AddFunction(kPau);
    setMinimumWidth(210);
    UWholeTextDelegate::Install(this);
    m_pViewItem->setSelected(true);
    expandAll();
}

void UFunctionListView::AddFunction(Function function)
{
    switch (function)
    {
    case kVave:
        if (m_pVaveItem != nullptr)
            return;
        m_pVaveItem = FunctionItem(tr("VAVE"), kGroupRowCode);
        m_pVaveItem->addChild(FunctionItem(tr("Contrast"), 1));
        m_pVaveItem->addChild(FunctionItem(tr("Follow Up Analysis"), 2));
        m_pVaveItem->addChild(FunctionItem(tr("Follow Up File"), 3));
        addTopLevelItem(m_pVaveItem);
        break;
    case kSuperResolutionVave:
        if (m_pVaveItem == nullptr || m_pSrVaveItem != nullptr)
            return;
        m_pSrVaveItem = FunctionItem(tr("Super Resolution VAVE"), 5);
        m_pVaveItem->addChild(m_pSrVaveItem);
        break;
    case kElasto:
        if (m_pElastoItem != nullptr)
            return;
        m_pElastoItem = FunctionItem(tr("Elasto"), kGroupRowCode);
        m_pElastoItem->addChild(FunctionItem(tr("Analysis"), 4));
        addTopLevelItem(m_pElastoItem);
        break;
    case kPau:
        if (m_pPauItem != nullptr)
            return;
        m_pPauItem = FunctionItem(tr("PAU"), 6);
        addTopLevelItem(m_pPauItem);
        break;
    }
    // A new top-level group starts collapsed, so the tree is expanded again after an addition; the
    // early returns skip this.
    expandAll();
}

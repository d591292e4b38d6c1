#pragma once

#include <QTreeWidget>

class QTreeWidgetItem;

// The exam browser's function tree: each item carries its function mode in
// Qt::UserRole (0 View, 1 Contrast, 2 Follow Up Analysis, 3 Follow Up File,
// 4 elastography Analysis, 5 Super Resolution VAVE, 6 PAU, 7 a group row).
class UFunctionListView : public QTreeWidget
{
    Q_OBJECT
public:
    enum Function
    {
        kVave,
        kSuperResolutionVave,
        kElasto,
        kPau
    };
    static constexpr int kGroupRowCode = 7;

    explicit UFunctionListView(QWidget* parent);

    // Adds the function's entries once; super-resolution VAVE needs the
    // VAVE group.
    void AddFunction(Function function);

private:
    void InitUI();

    QTreeWidgetItem* m_pViewItem = nullptr;
    QTreeWidgetItem* m_pVaveItem = nullptr;
    QTreeWidgetItem* m_pSrVaveItem = nullptr;
    QTreeWidgetItem* m_pElastoItem = nullptr;
    QTreeWidgetItem* m_pPauItem = nullptr;
};

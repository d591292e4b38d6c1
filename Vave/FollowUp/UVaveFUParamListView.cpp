/*
 * Shows the manager's parameter order as table rows and turns clicks into changes of the manager
 * and signals for the charts. Table row i stands for entry i of that order, so a move changes the
 * manager and the table by the same step. A tick goes through cellChanged to
 * ParamListSelectChanged, which creates or deletes the controller before it emits its signal. A
 * click on a row goes to ShowMoveButtons, whose arrows lead back through the two move slots to
 * MoveRow.
 */
#include "UVaveFUParamListView.h"

#include "UVaveFUFilesListView.h"
#include "UVaveFUManager.h"
#include "UViewConfirmDlg.h"
#include "UWholeTextDelegate.h"
#include "VaveFUChartSupport.h"
#include "VaveFUListStyle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>

namespace
{
constexpr int kAbbrColumn = 1;
constexpr int kLastColumn = 2;
} // namespace

UVaveFUParamListView::UVaveFUParamListView(QWidget* parent) : QTableWidget(parent)
{
    InitParamList();
    VaveFUStyleTable(this, this, true);
    UWholeTextDelegate::Install(this);
}

UVaveFUParamListView::~UVaveFUParamListView() = default;

void UVaveFUParamListView::InitParamList()
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    const std::vector<int32_t> order = manager->GetParamOrder();
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    setColumnCount(3);
    // The last entry is the curve chart's, which the window's check boxes
    // handle.
    const int rows = order.empty() ? 0 : int(order.size()) - 1;
    // One row less than the order has entries, and none for an empty order, where the subtraction
    // would give -1.
    setRowCount(rows);
    for (int row = 0; row < rows; ++row)
    {
        const int32_t type = order[size_t(row)];
        QTableWidgetItem* box = VaveFUMakeItem(QString());
        box->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Taken from the existing controllers, so the charts of a restored comparison appear
        // ticked.
        box->setCheckState(manager->FindController(type) != nullptr ? Qt::Checked : Qt::Unchecked);
        setItem(row, 0, box);
        // More than a label: the slots turn this text back into the type through
        // VaveParamTypeByAbbr, so it must remain the plain abbreviation.
        setItem(row, kAbbrColumn, VaveFUMakeItem(VaveParamAbbrs.value(type)));
        setItem(row, kLastColumn, VaveFUMakeItem(VaveParamNames.value(type)));
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);

    // Connected after the rows are filled, since setItem reports changes too and the ticked boxes
    // would otherwise run the handler during set-up.
    connect(this, &QTableWidget::cellChanged, this, &UVaveFUParamListView::ParamListSelectChanged);
    connect(this, &QTableWidget::cellClicked, this, &UVaveFUParamListView::onParamListSelect);
}

bool UVaveFUParamListView::IsRowChecked(int row) const
{
    const QTableWidgetItem* box = item(row, 0);
    return box != nullptr && box->checkState() == Qt::Checked;
}

void UVaveFUParamListView::ParamListSelectChanged(int row, int column)
{
    QTableWidgetItem* cell = item(row, column);
    // Only a check box's change counts.
    if (cell == nullptr || !cell->data(Qt::CheckStateRole).isValid())
        return;
    const bool checked = cell->checkState() == Qt::Checked;
    // A tick needs at least one checked exam; otherwise the user is told and the box is cleared
    // again.
    if (checked && !IsAnyFileChecked())
    {
        UViewConfirmBox(this, UVIEW_DLG_WARNING, QObject::tr("Warning"),
                        QObject::tr("No files are selected for analysis."), QObject::tr("OK"), QString(), QString());
        // Runs this handler again, on the unchecked path.
        cell->setCheckState(Qt::Unchecked);
        return;
    }
    // The check box is in column 0, so the cell to its right holds the abbreviation.
    const QTableWidgetItem* right = item(row, column + 1);
    if (right == nullptr)
        return;
    const auto type = ZuzudadoDOParamImgType(VaveParamTypeByAbbr.value(right->text()));
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    if (checked)
    {
        // Made before the signal goes out, so a receiver that builds the chart can already find
        // its controller.
        manager->CreateController(type);
        emit sigAddCommonChartView(type);
    }
    else
    {
        manager->DeleteController(type);
        emit sigDelCommonChartView(type);
    }
    selectRow(row);
}

void UVaveFUParamListView::onParamListSelect(int row, int)
{
    ShowMoveButtons(row);
}

void UVaveFUParamListView::ShowMoveButtons(int row)
{
    // The arrows' holder goes later: its button may be the sender of the
    // move that rebuilds it.
    for (int r = 0; r < rowCount(); ++r)
        removeCellWidget(r, kLastColumn);
    m_pButtonsHolder = nullptr;
    m_pUpButton = nullptr;
    m_pDownButton = nullptr;

    auto* holder = new QWidget(this);
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QPushButton(holder);
    auto* down = new QPushButton(holder);
    layout->addStretch();
    layout->addWidget(up);
    layout->addSpacing(-5);
    layout->addWidget(down);
    holder->setLayout(layout);

    const QString folder = VaveFUUiFolder();
    up->setIcon(QIcon(folder + QStringLiteral("up.png")));
    down->setIcon(QIcon(folder + QStringLiteral("down.png")));
    for (QPushButton* button : {up, down})
    {
        button->setStyleSheet(QStringLiteral("background-color:rgba(0,0,0,0)"));
        button->setFixedSize(25, 25);
    }
    connect(up, &QPushButton::clicked, this, &UVaveFUParamListView::ParamListMoveRowUp);
    connect(down, &QPushButton::clicked, this, &UVaveFUParamListView::ParamListMoveRowDown);
    // The table takes ownership of the holder, and the holder owns both buttons. The stretch added
    // first keeps them at the right edge, so the name below stays readable.
    setCellWidget(row, kLastColumn, holder);
    m_pButtonsHolder = holder;
    m_pUpButton = up;
    m_pDownButton = down;
}

// Inserts an empty row, copies the cells and then removes the old row. `arrowsRow` counts while
// both rows exist, `selectedRow` after the removal. Moving row 1 down calls MoveRow(1, 3, 3, 2):
// the copy and the arrows go to row 3, row 1 is removed, and the copy ends up as row 2.
void UVaveFUParamListView::MoveRow(int from, int to, int arrowsRow, int selectedRow)
{
    insertRow(to);
    // Inserting above the old row pushes it down by one: moving row 2 up inserts at 1, so the
    // source is then row 3.
    const int source = from < to ? from : from + 1;
    {
        // The copied check box is no new choice of the user.
        const QSignalBlocker quiet(this);
        for (int c = 0; c <= kLastColumn; ++c)
            setItem(to, c, item(source, c)->clone());
    }
    ShowMoveButtons(arrowsRow);
    removeRow(source);
    selectRow(selectedRow);
}

void UVaveFUParamListView::ParamListMoveRowUp()
{
    const int r = currentRow();
    if (r <= 0 || r >= rowCount())
        return;
    // Read before MoveRow, after which row r holds a different parameter.
    const int type = VaveParamTypeByAbbr.value(item(r, kAbbrColumn)->text());
    UVaveFUManager::GetInstance()->MoveParamUp(type);
    MoveRow(r, r - 1, r - 1, r - 1);
    // An unticked parameter has no chart, so moving it leaves the charts' order as it is.
    if (IsRowChecked(r - 1))
        emit sigChangeChartsViewOrder();
}

void UVaveFUParamListView::ParamListMoveRowDown()
{
    const int r = currentRow();
    // Stopping at the last row also keeps the curve chart's entry, which has no row, at the end of
    // the order.
    if (r < 0 || r >= rowCount() - 1)
        return;
    const int type = VaveParamTypeByAbbr.value(item(r, kAbbrColumn)->text());
    UVaveFUManager::GetInstance()->MoveParamDown(type);
    // The target is r + 2 because MoveRow inserts before a row: the copy has to go behind the
    // neighbour at r + 1, and it becomes r + 1 once the old row is gone.
    MoveRow(r, r + 2, r + 2, r + 1);
    if (IsRowChecked(r + 1))
        emit sigChangeChartsViewOrder();
}

void UVaveFUParamListView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
}

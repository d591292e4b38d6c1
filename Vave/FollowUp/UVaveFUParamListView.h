#pragma once

#include "ZuzudadoDOParamImgType.h"

#include <QTableWidget>

class QPushButton;

// The parameter list of the follow-up window: every perfusion parameter
// with a check box, its abbreviation and its name. Ticking one makes its
// chart controller and asks for its chart, clearing it removes both; the
// arrows at the right of the selected row move it in the charts' order.
class UVaveFUParamListView : public QTableWidget
{
    Q_OBJECT
public:
    explicit UVaveFUParamListView(QWidget* parent);
    ~UVaveFUParamListView() override;

    // Null until a row was selected.
    QWidget* GetButtonsHolder() const { return m_pButtonsHolder; }
    QPushButton* GetUpButton() const { return m_pUpButton; }
    QPushButton* GetDownButton() const { return m_pDownButton; }

signals:
    void sigAddCommonChartView(ZuzudadoDOParamImgType type);
    void sigDelCommonChartView(ZuzudadoDOParamImgType type);
    void sigChangeChartsViewOrder();

public slots:
    void ParamListSelectChanged(int row, int column);
    void onParamListSelect(int row, int column);
    void ParamListMoveRowUp();
    void ParamListMoveRowDown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitParamList();
    void ShowMoveButtons(int row);
    // Moves row `from` to stand before row `to` (of the table before the
    // move), the arrows with it.
    void MoveRow(int from, int to, int arrowsRow, int selectedRow);
    bool IsRowChecked(int row) const;

    QWidget* m_pButtonsHolder = nullptr;
    QPushButton* m_pUpButton = nullptr;
    QPushButton* m_pDownButton = nullptr;
};

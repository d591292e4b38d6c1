#pragma once

#include "ZuzudadoDOParamImgType.h"

#include <QString>
#include <QTableWidget>
#include <QVector>

#include <vector>

class QPushButton;

// The parameter table of the advanced panel: one row per local region (row
// r for region r + 1, hidden until the region is added) with a check box for
// its curves, its label in its colour and its parameter values, one column
// per parameter of the current group. Writes the values as CSV for the data
// export.
class UVaveSheetView : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int kRows = 12;

    explicit UVaveSheetView(QWidget* parent);
    ~UVaveSheetView() override;

    void AddRoiRow(int index);
    void RemoveRoiRow(int index);
    void ClearRows();
    // "ParamData_<date and time>.csv" in the folder; whether it was written.
    bool ExportParamData(const QString& folder);
    // The table's values as CSV at `path`, written afresh with CR LF line
    // ends; whether it was written.
    bool WriteParamData(const QString& path) const;
    // The text of a value cell: two decimals, "NA" for a negative value or
    // a name without a parameter.
    static QString ValueText(int index, const QString& name);

    const std::vector<bool>& GetRoiChecked() const { return m_vecRoiChecked; }
    const std::vector<QString>& GetParamNames() const { return m_vecParamNames; }
    QPushButton* GetZoomButton() const { return m_pZoomButton; }

signals:
    void sigShowLocalRoiCurve(int index, bool show);
    void resizeClicked();
    void sigOnRoiChosed(int index);
    void sigDeleteRoiBySheet(int index);

public slots:
    void slotCellClicked(int row, int column);
    void slotUpdateSheetTitle(QVector<ZuzudadoDOParamImgType> types);
    void slotUpdateSelectedShow(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadGroupColumns();
    void InitLayout();
    // The region number of a row, from its label; 0 without one.
    int RowIndex(int row) const;
    QTableWidgetItem* CheckItem(bool checked) const;
    static void StyleLabel(QTableWidgetItem* item, int index);

    std::vector<bool> m_vecRoiChecked;
    std::vector<QString> m_vecParamNames;
    QPushButton* m_pZoomButton = nullptr;
};

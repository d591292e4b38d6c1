#pragma once

#include <QFrame>
#include <QVector>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The panel beside the follow-up charts for the active chart: its
// parameter's name and one check box per region deciding whether that
// region is drawn, two to a row. Rebuilt whenever the active controller
// changes; each click goes into the active controller and to the charts
// view. A parameter chart shows at most four regions, the time-intensity
// chart one.
class UVaveFUChartProperty : public QFrame
{
    Q_OBJECT
public:
    explicit UVaveFUChartProperty(QWidget* parent);
    ~UVaveFUChartProperty() override;

    bool IsTICMode() const { return m_bTICMode; }
    QLabel* GetParamLabel() const { return m_pParamLabel; }
    QLabel* GetRoiLabel() const { return m_pRoiLabel; }
    // Null before the first rebuild.
    QFrame* GetCheckBoxFrame() const { return m_pCheckBoxFrame; }
    const QVector<QHBoxLayout*>& GetRowLayouts() const { return m_RowLayouts; }

signals:
    void sigChangeRoiShowState(int roi, bool show);

public slots:
    void slotUpdateActivedController();
    void slotOnCheckBoxClicked();

private:
    bool m_bTICMode = false;
    QVBoxLayout* m_pMainLayout = nullptr;
    QLabel* m_pParamLabel = nullptr;
    QLabel* m_pRoiLabel = nullptr;
    QFrame* m_pCheckBoxFrame = nullptr;
    QVector<QHBoxLayout*> m_RowLayouts;
};

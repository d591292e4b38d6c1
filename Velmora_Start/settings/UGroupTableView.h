#pragma once

#include <QTableWidget>

// A one-column list of the parameter page: whole-row single selection, no
// editing, no keyboard focus, the column always as wide as the view.
class UGroupTableView : public QTableWidget
{
    Q_OBJECT
public:
    explicit UGroupTableView(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

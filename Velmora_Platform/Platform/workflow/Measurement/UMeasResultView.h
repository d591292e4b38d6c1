#pragma once

// The measurement result table beside the image: no grid, no headers, a
// transparent background with white text, and thin dark scroll bars. It
// follows the newest results: a changed or inserted line is scrolled into
// view. Every cell shows its text whole (UFitTextDelegate): a value keeps
// its unit in a narrow column, its row growing to the lines it takes.

#include "VelmoraPlatformExport.h"

#include <QTableView>

class VELMORA_PLATFORM_EXPORT UMeasResultView : public QTableView
{
    Q_OBJECT

public:
    explicit UMeasResultView(QWidget* parent = nullptr);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
};

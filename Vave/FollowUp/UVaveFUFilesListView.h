#pragma once

#include <QFrame>

#include <string>
#include <vector>

class QTableWidget;

// The exam list of the follow-up window: per compared exam a check box, its
// file name as the archive knows it, its date and its regions. The ticked
// exams are the ones the charts compare; an exam without analysis results
// cannot be ticked and the last ticked exam cannot be cleared.
class UVaveFUFilesListView : public QFrame
{
    Q_OBJECT
public:
    explicit UVaveFUFilesListView(QWidget* parent);
    ~UVaveFUFilesListView() override;

    QTableWidget* GetTable() const { return m_pTable; }
    const std::vector<bool>& GetCheckedFlags() const { return m_CheckedFlags; }

signals:
    void sigUpdateChartsView();

public slots:
    void slotCellClicked(int row, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTable();

    QTableWidget* m_pTable = nullptr;
    std::vector<bool> m_CheckedFlags;
    // The exam of each row.
    std::vector<std::string> m_Paths;
};

// Whether at least one exam of the comparison takes part.
bool IsAnyFileChecked();

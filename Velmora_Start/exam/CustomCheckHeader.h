#pragma once

#include <QHeaderView>

class CustomCheckWidget;

// The exam table's horizontal header: it keeps its check box over the check
// column's section.
class CustomCheckHeader : public QHeaderView
{
    Q_OBJECT
public:
    CustomCheckHeader(Qt::Orientation orientation, QWidget* parent);

    void SetCheckWidget(CustomCheckWidget* widget) { m_pCheck = widget; }
    CustomCheckWidget* CheckWidget() const { return m_pCheck; }

    static constexpr int kCheckColumn = 1;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    CustomCheckWidget* m_pCheck = nullptr;
};

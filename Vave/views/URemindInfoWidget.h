#pragma once

#include <QWidget>

class QLabel;

// The overlay asking the user to calculate again after the local regions'
// results went out of date. It covers its parent's rectangle as it was when
// made and lets every mouse event through to the view under it.
class URemindInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit URemindInfoWidget(QWidget* parent);

    QLabel* GetLabel() const { return m_pLabel; }

private:
    QLabel* m_pLabel;
};

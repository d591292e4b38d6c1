#pragma once

#include <QWidget>

class QLabel;

// The overlay line asking the user to calculate again after the local
// regions' results went out of date, or saying other words about the
// regions in its place. It covers its parent's rectangle as it was when
// made and lets every mouse event through to the view under it.
class URemindInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit URemindInfoWidget(QWidget* parent);
    // The line with these words, as plain text.
    URemindInfoWidget(QWidget* parent, const QString& words);

    QLabel* GetLabel() const { return m_pLabel; }

private:
    QLabel* m_pLabel;
};

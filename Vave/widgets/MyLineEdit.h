#pragma once

#include <QLineEdit>

// A line edit that announces when it gains and loses the keyboard focus.
class MyLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MyLineEdit(QWidget* parent);

signals:
    void FocusIn();
    void FocusOut();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

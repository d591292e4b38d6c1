/*
 * Lets QLineEdit finish each focus change first, then announces it with FocusIn or FocusOut.
 */
#include "MyLineEdit.h"

MyLineEdit::MyLineEdit(QWidget* parent) : QLineEdit(parent)
{
}

void MyLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit FocusIn();
}

void MyLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit FocusOut();
}

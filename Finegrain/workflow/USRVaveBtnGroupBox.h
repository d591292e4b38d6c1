#pragma once

#include <QGroupBox>
#include <QVector>

// A titled box laying its buttons out in a grid of equal columns, row by
// row in the given order.
class USRVaveBtnGroupBox : public QGroupBox {
    Q_OBJECT
public:
    // `columns` below 1 is taken as 1.
    USRVaveBtnGroupBox(const QString& title, const QVector<QWidget*>& widgets, int columns, QWidget* parent = nullptr);
};

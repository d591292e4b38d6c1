#include "UMenuButtonLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void BuildMenuButtonLayout(QPushButton* button, QLabel* top, QLabel* name, QWidget* arrow)
{
    auto* column = new QVBoxLayout(button);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    top->setAlignment(Qt::AlignCenter);
    name->setAlignment(Qt::AlignCenter);
    row->addWidget(name, 5);
    row->addWidget(arrow, 1);
    column->addWidget(top, 4);
    column->addLayout(row, 1);
}

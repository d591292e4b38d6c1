#pragma once

#include <QStyledItemDelegate>

// The launcher image list's item delegate: an item's widget is placed
// exactly on its item's rectangle; painting and sizes are the base's.
class ImgItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ImgItemDelegate(QObject* parent = nullptr);

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

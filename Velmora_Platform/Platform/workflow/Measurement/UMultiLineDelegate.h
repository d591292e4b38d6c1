#pragma once

// Edits a table cell in a text editor that wraps anywhere, so that texts of
// several lines can be entered; the cell's text comes into the editor as
// plain text (never laid out as rich text) and goes back to the model as
// entered. Shown, a cell's text stays whole as the result table shows it.

#include "UFitTextDelegate.h"
#include "VelmoraPlatformExport.h"

class VELMORA_PLATFORM_EXPORT UMultiLineDelegate : public UFitTextDelegate
{
    Q_OBJECT

public:
    explicit UMultiLineDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

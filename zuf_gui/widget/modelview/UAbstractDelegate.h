#pragma once

#include "ZufGuiExport.h"

class UModelIndex;
class UObject;
class UPainter;
class URect;
class UViewItemStyleOption;
class UWidget;

// Paints and edits the cells of an item view on the view's behalf. The base
// paints nothing and makes no editor; it loads a cell's text into an editor
// and writes the edited text back.
class ZUF_GUI_EXPORT UAbstractDelegate
{
public:
    UAbstractDelegate() = default;
    UAbstractDelegate(const UAbstractDelegate&) = default;
    UAbstractDelegate& operator=(const UAbstractDelegate&) = default;
    virtual ~UAbstractDelegate() = default;

    // True when the delegate painted the cell; the view then paints
    // nothing more of it.
    virtual bool Paint(UPainter* painter, const UModelIndex& index, const UViewItemStyleOption& option);
    virtual bool EditorEditable() const { return false; }
    // A new editor widget over the cell, a child of parent; null for none.
    virtual UWidget* OpenEditor(UObject* parent, int id, const URect& rect, const UModelIndex& index);
    // Commits the editor's text, gives up its focus and deletes it; false
    // for a null editor.
    virtual bool CloseEditor(const UModelIndex& index, UWidget* editor);
    // Shows the cell's text (role 0) in the editor, all of it selected.
    virtual void SetEditorData(const UModelIndex& index, UWidget* editor);
    virtual UAbstractDelegate* Clone();

protected:
    // Stores the editor's caption in the cell as a text (role 0), telling
    // the views.
    virtual void CommitData(const UModelIndex& index, UWidget* editor);
};

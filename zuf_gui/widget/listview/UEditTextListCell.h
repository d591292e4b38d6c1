#pragma once

#include "UListCell.h"
#include "ZufGuiExport.h"

class UEditCtrlVerifier;
class UEditText;

// A list cell edited in place: activated, it opens an edit text over
// itself; deactivated, it takes the editor's text as its own.
class ZUF_GUI_EXPORT UEditTextListCell : public UListCell
{
public:
    // byteLimit: the most bytes the editor takes (above 0).
    UEditTextListCell(UListItem* row, int byteLimit);
    // A copy takes the verifier, the limit and the editing flag; the editor
    // of a cell being edited stays with its owner.
    UEditTextListCell(const UEditTextListCell& other);
    UEditTextListCell& operator=(const UEditTextListCell& other);
    ~UEditTextListCell() override;

    void Activate(short x, short y, short width, short height, UMessage* msg) override;
    void Deactivate() override { CeaseEditing(); }

    void SetEditorInputByteLimited(int limit);
    int GetEditorInputByteLimited() const { return mEditorInputByteLimited; }
    // Kept, not owned; each editor gets a copy.
    void SetVerifier(UEditCtrlVerifier* verifier) { m_pVerifier = verifier; }
    // With an editor open: its text becomes the cell's, and it is hidden.
    void CeaseEditing();
    UEditText* GetEditor() const { return m_pEditor; }
    bool IsEditing() const { return mEditing; }

private:
    UEditText* m_pEditor = nullptr;
    UEditCtrlVerifier* m_pVerifier = nullptr;
    int32_t mEditorInputByteLimited;
    bool mEditing = false;
};

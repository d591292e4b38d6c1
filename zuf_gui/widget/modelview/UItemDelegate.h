#pragma once

#include "UAbstractDelegate.h"
#include "ZufGuiExport.h"

class UEditCtrlVerifier;

// Edits a cell's text in a single-line edit text made by the dialog control
// factory, with a byte limit and an optional verifier (owned; each editor
// gets a clone).
class ZUF_GUI_EXPORT UItemDelegate : public UAbstractDelegate
{
public:
    UItemDelegate() = default;
    UItemDelegate(const UItemDelegate& other);
    UItemDelegate& operator=(const UItemDelegate&) = delete;
    ~UItemDelegate() override;

    bool EditorEditable() const override { return true; }
    UWidget* OpenEditor(UObject* parent, int id, const URect& rect, const UModelIndex& index) override;
    UAbstractDelegate* Clone() override;

    // Adopts the verifier; the one already held is kept.
    void SetEditorVerifier(UEditCtrlVerifier* verifier);
    UEditCtrlVerifier* GetEditorVerifier() const { return m_pVerifier; }
    void SetByteLimited(int bytes) { m_nByteLimited = bytes; }
    int GetByteLimited() const { return m_nByteLimited; }

private:
    UEditCtrlVerifier* m_pVerifier = nullptr;
    int m_nByteLimited = 64;
};

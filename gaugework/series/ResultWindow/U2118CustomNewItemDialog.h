#pragma once

// The new-item dialog the measurement factory creates: a name field with
// OK and Cancel. OK accepts a name that is not blank, holds none of the
// reserved characters and is not carried by an item of another structure;
// every refusal keeps the dialog open with the focus in the name field.

#include "GaugeworkExport.h"
#include "UCustomNewItemDialog.h"
#include "UMeasPresetPageTools.h"
#include "UString.h"

#include <map>

class UEditText;
class UWidget;
struct UChildMessage;

class GAUGEWORK_EXPORT U2118CustomNewItemDialog : public UCustomNewItemDialog
{
public:
    // The form builder the module start-up installs; without one the
    // dialog is reported and stays empty.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    // The characters a name may not hold, in the order they are looked for.
    static constexpr const char* s_szReservedChars = "[]*@";

    U2118CustomNewItemDialog(UObject* p_parent, int n_id, short x, short y, short w, short h,
                             UCustomCreateItemData* p_data);
    ~U2118CustomNewItemDialog() override;

    const char* GetClassName() const override { return "U2118CustomNewItemDialog"; }
    int GetAppRegion() override { return -1; }
    // The field's text without leading and trailing blanks.
    const char* GetName() override;
    void GetDicomInfo(std::map<int, int>& map_info) override;

    // The clicks of OK and Cancel, bound by the form builder.
    bool OnClick(UChildMessage* p_msg);

    // For the form builder.
    void SetWidgets(UWidget* p_ok, UWidget* p_cancel, UEditText* p_name);
    UWidget* GetOkButton() const { return m_pOkButton; }
    UWidget* GetCancelButton() const { return m_pCancelButton; }
    UEditText* GetNameEdit() const { return m_pNameEdit; }
    UCustomCreateItemData* GetItemData() const { return m_pItemData; }

private:
    void ValidateAndAccept();
    bool IsNameRepeated(const UString& str_name);
    UString TrimmedName() const;
    void FocusName();

    UWidget* m_pOkButton = nullptr;
    UWidget* m_pCancelButton = nullptr;
    UEditText* m_pNameEdit = nullptr;
    UString m_strName;
    UCustomCreateItemData* m_pItemData = nullptr;
    std::map<int, int> m_mapDicomInfo;
};

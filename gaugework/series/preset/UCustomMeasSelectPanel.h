#pragma once

#include "GaugeworkExport.h"
#include "UCustomMeasAbstractPanel.h"
#include "UMeasPresetPageTools.h"

class UCustomMeasDataInterface;
class UEditText;
class UGroupBox;
struct UChildMessage;

// The wizard's first page: the name of the new item and its kind
// (measurement, calculation or study). The name and the kind live in the
// wizard; the page tells it of every change.
class GAUGEWORK_EXPORT UCustomMeasSelectPanel : public UCustomMeasAbstractPanel
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kHeight = 560;

    UCustomMeasSelectPanel(UObject* p_parent, UCustomMeasDataInterface* p_data, Custom_Meas_Type e_kind);
    ~UCustomMeasSelectPanel() override;
    UCustomMeasSelectPanel(const UCustomMeasSelectPanel&) = delete;
    UCustomMeasSelectPanel& operator=(const UCustomMeasSelectPanel&) = delete;

    bool CheckInput() override;
    int GetNewItemId() override;
    virtual void FocusNameEdit();

    // Handlers: the name edit's text changed, the kind group's choice changed.
    bool OnNameChanged(UChildMessage* p_msg);
    bool OnTypeChanged(UChildMessage* p_msg);

private:
    UCustomMeasDataInterface* m_pData;
    UEditText* m_pNameEdit = nullptr;
    UGroupBox* m_pTypeGroup = nullptr;
};

#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPresetPage.h"
#include "UAppPresetParam.h"
#include "UMeasParamPreData.h"
#include "UMeasPresetPageTools.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UCheckBox;
class UComboBox;
class UGroupBox;
class UPresetObject;
class UWidget;
struct UChildMessage;

// The page of general measurement settings: the measurement parameters
// (cursor, heart beats, follicle, left-ventricle and vessel-ratio methods,
// display switches) and the application parameters (annotation font and
// arrow size, clearing of comments and body marks, voice comments,
// intelligent input) of the system presets, and the unit setting dialog.
// Both records are read when the page is made and written when the preset
// dialog saves; units changed in the dialog are saved with them, or
// reloaded from the database when the page goes unsaved.
class GAUGEWORK_EXPORT UMeasPresetParamConfigPage : public UAbstractPresetPage
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr short kWidth = 1642;
    static constexpr short kHeight = 855;
    // The input method manager, and its switch of intelligent input.
    static constexpr int kImeManagerId = 0x1001003;
    static constexpr int kMsgSetImeIntelligent = 0x10000D5;

    // The page's widgets, as the form names them.
    enum Ctrl : int
    {
        // Combo boxes.
        CTRL_CURSOR_TYPE,      // "CursorTypes"
        CTRL_CURSOR_SIZE,      // "CursorSizes"
        CTRL_HEART_BEAT,       // "HeartPulseCircleNum"
        CTRL_FOLLICLE_METHOD,  // "FollicleVolMethodComBox"
        CTRL_URINE_METHOD,     // "UrinecombBox"
        CTRL_ICA,              // "ICACombox"
        CTRL_CCA,              // "CCACombox"
        CTRL_RENAL,            // "RenalACombox"
        CTRL_AORTA,            // "AortaACombox"
        // Check boxes.
        CTRL_SHOW_LINE,        // "ShowLineCheckBox"
        CTRL_SHOW_ELLIPSE,     // "ShowEllipseCrossLineCheckBox"
        CTRL_COHERENT,         // "ContentAndRulerCoherentChkBox"
        CTRL_VELOCITY_ABS,     // "VelocityShowCheckBox"
        CTRL_CLEAR_COMMENT,    // "ClearCommentCheckBox"
        CTRL_CLEAR_BODYMARK,   // "ClearBodyMarkCheckBox"
        CTRL_VOICE_COMMENT,    // "VoiceCommentCheckBox"
        CTRL_IME_ASSOCIATION,  // "InputImeAssociation"
        // Radio groups.
        CTRL_LV_METHOD,        // "CubeTeichholzGibson"
        CTRL_FONT_SIZE,        // "FontSize"
        CTRL_ARROW_SIZE,       // "ArrowSize"
        // Groups shown only with their packages.
        CTRL_FOLLICLE_GROUP,   // "FollicleGroupBox"
        CTRL_URINE_GROUP,      // "UrineBox"
        CTRL_UNIT_BUTTON,      // "BtnUnitSetting"
        CTRL_COUNT
    };
    static constexpr int kComboCount = CTRL_AORTA + 1;

    // One entry of a combo's choice list: the stored value and its text.
    struct Choice
    {
        int32_t nValue;
        const char* szText;
    };
    using ChoiceList = std::vector<std::pair<int32_t, std::string>>;

    explicit UMeasPresetParamConfigPage(int n_page);
    ~UMeasPresetParamConfigPage() override;
    UMeasPresetParamConfigPage(const UMeasPresetParamConfigPage&) = delete;
    UMeasPresetParamConfigPage& operator=(const UMeasPresetParamConfigPage&) = delete;

    void Construct() override;
    void OnSave() override;
    void PreDestroy() override;
    // After the user's yes, the measurement parameters take their factory
    // values; the application parameters and the controls stay.
    void RestoreFactoryData();

    // For the form builder.
    void SetWidget(Ctrl e_ctrl, UWidget* p_widget);
    UWidget* GetWidget(Ctrl e_ctrl) const;

    // One preset item per field, in the records' order.
    static void MakeMapping(UPresetObject* p_object, UMeasParamPreData* p_data);
    static void MakeMapping(UPresetObject* p_object, UAppPresetParam* p_data);
    // A combo's choices as {value, translated text}; empty (after a report)
    // for a control that is no combo.
    static void GetPresetStridSet(int n_ctrl, ChoiceList& lst_out);

    // Handlers, bound by the form builder.
    bool OnListItemSelectedMsg(UChildMessage* p_msg);
    bool OnRadioBeActivedMsg(UChildMessage* p_msg);
    bool OnCheckBoxBeActivedMsg(UChildMessage* p_msg);
    bool OnUnitSetting(UChildMessage* p_msg);
    bool OnChildFontSize(UChildMessage* p_msg);
    bool OnChildArrowSize(UChildMessage* p_msg);
    // "InputImeAssociation": its state is read when the page saves.
    bool OnChildInputImeAssociationCheck(UChildMessage* p_msg);
    bool OnChildCommentClearParam(UChildMessage* p_msg);
    bool OnChildBodyMarkClearParam(UChildMessage* p_msg);
    bool OnChildCommVoiceEnabled(UChildMessage* p_msg);
    bool OnChildShowLineBetweenPoints(UChildMessage* p_msg);
    bool OnChildShowEllipseCrossLine(UChildMessage* p_msg);
    bool OnChildSetResultWndAndRulerCoherent(UChildMessage* p_msg);
    bool OnChildShowVelocityABS(UChildMessage* p_msg);

    const UMeasParamPreData& GetParamData() const { return m_ParamData; }
    const UAppPresetParam& GetAppParam() const { return m_AppParam; }
    bool IsUnitChanged() const { return m_bUnitChanged; }

private:
    void InitCtrls();
    void InitComboBox(UComboBox* p_combo, int n_ctrl, int32_t n_value);
    void InitCheckBox(UCheckBox* p_box, bool b_state);
    void InitRadioButton(UGroupBox* p_group, int n_position);
    // Hidden for good when the package is not licensed.
    void HideForGood(Ctrl e_ctrl);
    // The field a combo or check box shows; null for other controls.
    int32_t* ComboField(int n_ctrl);
    bool* CheckField(int n_ctrl);
    // The control whose widget has the child id, CTRL_COUNT for none.
    int CtrlOfChild(int n_child_id) const;
    // A check box's state into its field; false when the message is not
    // that box's toggle.
    bool TakeCheckState(UChildMessage* p_msg, int n_ctrl);
    // The values whose change the host is told of, as they are now.
    std::array<int32_t, 8> NotifiedValues() const;

    std::array<UWidget*, CTRL_COUNT> m_aWidgets{};
    UMeasParamPreData m_ParamData;
    UAppPresetParam m_AppParam;
    std::array<int32_t, 8> m_aLoadedValues{};
    bool m_bUnitChanged = false;
};

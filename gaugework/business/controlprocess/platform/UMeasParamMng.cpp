/*
 * Keeps the measurement settings in one process-wide object and copies them into qualifiers on
 * request. The setters bring most selectable values into range by wrapping, clamping or falling
 * back to a default, and the percent functions turn the stored values into slider positions.
 * FillQualifier takes the categories from a definition and SetQualifierBasedCategories supplies
 * the stored value for each. Shell settings are kept per exam mode, with the current mode asked
 * from the image interface at each access. The SD flag is derived from the preset switch and the
 * patient's EDD, so it has to be recomputed when either changes.
 */
#include "UMeasParamMng.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBData.h"
#include "UDBMeasManage.h"
#include "UMeasConfig.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UPWAutoCalcParamMng.h"

#include "NLSTranslate.h"
#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UException.h"
#include "UObject.h"

#include <algorithm>

UMeasParamMng* UMeasParamMng::m_pInstance = nullptr;

namespace
{
// Parameter number under which a definition carries its position; FillQualifier and
// GetPositionPropertyByMeasId both read it.
constexpr int32_t kPositionParam = 22;
constexpr int32_t kFirstPosition = 1;
constexpr int32_t kLastPosition = 32;

// Wraps a value round lo..hi: below lo gives hi, above hi gives lo.
int WrapRound(int n_value, int n_lo, int n_hi)
{
    if (n_value < n_lo)
        return n_hi;
    if (n_value > n_hi)
        return n_lo;
    return n_value;
}

// Takes the first property the qualifier class allows for the position, or -1 when it allows none.
int FirstPositionProperty(int n_position)
{
    std::vector<QUAL_POSITION_PROPERTY_ENUM> vec_props;
    UMeasQualifier::GetValiablePositionProperties(n_position, vec_props);
    return vec_props.empty() ? -1 : static_cast<int>(vec_props.front());
}

// 50 for value 1, 100 for value 2, 0 otherwise (the two-step sliders).
int TwoStepPercent(int n_value)
{
    if (n_value == 1)
        return 50;
    if (n_value == 2)
        return 100;
    return 0;
}

// The result can be null; the callers in this class test it and then use a default of their own.
UMeasPresetInfoAccessor* PresetAccessor()
{
    return UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
}
} // namespace

// Creates the object on first use. m_pInstance is still null while the constructor runs, so
// nothing called from the constructor may come back here, or it would start a second object.
UMeasParamMng* UMeasParamMng::GetInstance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new UMeasParamMng();
    return m_pInstance;
}

// Pointers taken from GetInstance earlier are invalid afterwards. A later GetInstance builds a new
// object with the initial values.
void UMeasParamMng::DelInstance()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

UMeasParamMng::UMeasParamMng()
{
    ResetMeasQualifier();
    InitStrainShellParamkMap();
}

// Clears all three strain maps, then enters shell thickness and state for the built-in exam modes.
// Modes not in the table later read as thickness 0 and state off, and circle diameters fall back
// to s_nDefaultCircleDiam.
void UMeasParamMng::InitStrainShellParamkMap()
{
    m_mapShellThick.clear();
    m_mapShellState.clear();
    m_mapStrainCircleDiam.clear();
    struct BuiltIn
    {
        const char* szName;
        float fThick;
        int nState;
    };
    static const BuiltIn s_builtin[] = {{"ADULT_ABD_EXAM", 0.0F, 0},
                                        {"PROSTATE_EXAM", 0.0F, 0},
                                        {"THY_EXAM", 1.0F, 1},
                                        {"BREAST_EXAM", 2.0F, 1},
                                        {"MSK_EXAM", 0.0F, 0}};
    for (const BuiltIn& entry : s_builtin)
    {
        const UGUID exam_mode = UMeasImgInterface::ExamModeFromName(entry.szName);
        m_mapShellThick[exam_mode] = entry.fThick;
        m_mapShellState[exam_mode] = entry.nState;
    }
}

// Called at construction, on a full reset, for a new patient and on an exam mode change. -1 marks
// values that have no choice yet.
void UMeasParamMng::ResetMeasQualifier()
{
    m_nFetusQualifier = 1;
    m_nSideQualifier = 2;
    m_nDistQualifier = 3;
    m_nWallQualifier = 2;
    m_nAngleQualifier = -1;
    m_nPoleQualifier = 1;
    m_nElasMetric = -1;
    m_nElasHQE = -1;
    m_nPositionPropertyQualifier = -1;
    // Overwrites properties chosen through the two-argument SetMeasPositionPropertyQualifier for
    // positions 1 to 32. Entries for other positions, if there are any, are left alone.
    for (int n_position = kFirstPosition; n_position <= kLastPosition; ++n_position)
        m_mapDefaultPositionProperty[n_position] = FirstPositionProperty(n_position);
}

void UMeasParamMng::Reset()
{
    m_nPWScope = 2;
    m_bResultWinOn = true;
    ResetMeasQualifier();
    m_bStrainShadowOn = true;
    m_bRulerShadowOn = true;
    m_nAutoRimMethod = 1;
    m_bCreateRACController = false;
    UMeasPresetInfoAccessor* p_preset = PresetAccessor();
    // The three SD steps depend on this order: the switch is read first, since both the recomputed
    // flag and the key light are taken from it.
    m_bSDDisplay = p_preset != nullptr && p_preset->IsSdDisplay();
    RecomputeSdNeedDisplay();
    SetSDKeyStatus();
    m_BRatioCircle = UHRICircleInfo();
    m_HRICircle = UHRICircleInfo();
    ResetLastCPPOpId();
}

// The fetus count goes back to 1 together with the fetus index, so the index stays within the
// count. Properties kept per measurement belong to the old patient and are dropped, which an exam
// mode change does not do.
void UMeasParamMng::ResetForNewPatient()
{
    m_nFetusNum = 1;
    ResetMeasQualifier();
    m_mapPositionPropertyByMeas.clear();
}

void UMeasParamMng::OnExamModeChanged(const UGUID& exam_mode)
{
    ResetMeasQualifier();
    SetPWParameter(exam_mode, true);
}

// The preset may have changed the SD switch, so the switch, the derived flag and the key light are
// renewed in that order. Qualifier values are kept.
void UMeasParamMng::OnPresetReturn()
{
    UMeasPresetInfoAccessor* p_preset = PresetAccessor();
    m_bSDDisplay = p_preset != nullptr && p_preset->IsSdDisplay();
    RecomputeSdNeedDisplay();
    SetSDKeyStatus();
}

bool UMeasParamMng::SetPWParameter(const UGUID& exam_mode, bool /*b_flag*/)
{
    UPWAutoCalcParamMng::Instance()->SyncPwParam(exam_mode);
    return false;
}

// --- qualifier values --------------------------------------------------------

void UMeasParamMng::SetMeasSide(int n_value)
{
    m_nSideQualifier = WrapRound(n_value, 1, 2);
}

int UMeasParamMng::GetSidePercent() const
{
    return TwoStepPercent(m_nSideQualifier);
}

void UMeasParamMng::SetMeasDist(int n_value)
{
    m_nDistQualifier = WrapRound(n_value, 1, 4);
}

void UMeasParamMng::SetMeasWall(int n_value)
{
    m_nWallQualifier = WrapRound(n_value, 1, 2);
}

int UMeasParamMng::GetWallPercent() const
{
    return TwoStepPercent(m_nWallQualifier);
}

// Clamps where the other qualifiers wrap: 13 stays at 12 and 0 stays at 1. Since -1 also becomes
// 1, the unset state comes back only through ResetMeasQualifier.
void UMeasParamMng::SetMeasAngle(int n_value)
{
    m_nAngleQualifier = std::clamp(n_value, 1, 12);
}

void UMeasParamMng::SetPoleQualifier(int n_value)
{
    m_nPoleQualifier = WrapRound(n_value, 1, 3);
}

// Wraps a single step past either end; other values are stored as given.
void UMeasParamMng::SetMassDirection(int n_value)
{
    // The clock face turns round: past 12 is none (0), before none is 12.
    if (n_value == 13)
        n_value = 0;
    else if (n_value == -1)
        n_value = 12;
    m_nMassDirection = n_value;
}

// Thirteen stops, 0 to 12: none gives 1 * 100 / 13 = 7, 6 o'clock gives 53 and 12 o'clock gives
// 100.
int UMeasParamMng::GetMassDirectionPercent() const
{
    return (m_nMassDirection + 1) * 100 / 13;
}

void UMeasParamMng::SetMassXYDirection(int n_x, int n_y)
{
    m_nMassXDirection = n_x;
    m_nMassYDirection = n_y;
}

void UMeasParamMng::GetMassXYDirection(int& n_x, int& n_y) const
{
    n_x = m_nMassXDirection;
    n_y = m_nMassYDirection;
}

// Wraps within the current fetus count: with three fetuses, 4 gives 1 and 0 gives 3. The
// comparison comes after the wrap, so with a single fetus a step from 1 to 2 ends at 1 again and
// sends nothing.
void UMeasParamMng::SetOBFetusIndex(short n_index)
{
    int n_value = n_index;
    if (n_value > m_nFetusNum)
        n_value = 1;
    else if (n_value <= 0)
        n_value = m_nFetusNum;
    if (n_value == m_nFetusQualifier)
        return;
    // Stored before the message goes out, so a receiver that asks this object for the index gets
    // the new one.
    m_nFetusQualifier = n_value;
    UObject sender;
    sender.SendSyncMessage(UMeasConfig::s_nMeasManagerId, s_nMsgFetusIndexChanged, 0, n_value);
}

// Sends no message, unlike SetOBFetusIndex.
void UMeasParamMng::ResetOBFetusIndex()
{
    m_nFetusQualifier = 1;
}

QUAL_FETUS_ENUM UMeasParamMng::GetFetusQualifier() const
{
    return (m_nFetusQualifier >= 1 && m_nFetusQualifier <= 15) ? m_nFetusQualifier : -1;
}

// The second of four fetuses gives 50. A count of zero or less is answered with 0 before the
// division.
int UMeasParamMng::GetFetusPercent() const
{
    if (m_nFetusNum <= 0)
        return 0;
    const int percent = m_nFetusQualifier * 100 / m_nFetusNum;
    ZUF_ASSERT(0 <= percent && percent <=100);
    return percent;
}

// The sign of the answer tells whether fetuses were added or removed: going from 1 to 3 gives 2,
// and going back gives -2.
int UMeasParamMng::SetFetusNum(short n_count)
{
    const int n_diff = n_count - m_nFetusNum;
    m_nFetusNum = n_count;
    return n_diff;
}

// Other values from 3 to 64 are kept as they are; 0 and 65 both become -1.
void UMeasParamMng::SetMeasPositionPropertyQualifier(int n_value)
{
    // Positions 1 and 2 stand for their usual properties (right, isthmus).
    if (n_value < 1 || n_value > 64)
        n_value = -1;
    else if (n_value == 1)
        n_value = 14;
    else if (n_value == 2)
        n_value = 30;
    m_nPositionPropertyQualifier = n_value;
}

// Sets the default for one position, with no translation of 1 and 2 as in the one-argument form.
// An out-of-range property is stored as -1, which reads back the same as a position with no entry.
void UMeasParamMng::SetMeasPositionPropertyQualifier(int n_position, int n_property)
{
    if (n_property < 1 || n_property > 64)
        n_property = -1;
    m_mapDefaultPositionProperty[n_position] = n_property;
}

int UMeasParamMng::GetMeasPositionPropertyQualifier(int n_position) const
{
    auto it = m_mapDefaultPositionProperty.find(n_position);
    return it != m_mapDefaultPositionProperty.end() ? it->second : -1;
}

// Both bits must be set for the redirect: type 0x12 gives the context id, while 0x02 or 0x10 alone
// keeps n_id. For an unknown id b_found is false and the returned key must not be used.
int UMeasParamMng::PositionKeyOf(int n_id, bool& b_found)
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
    b_found = p_op != nullptr;
    if (p_op == nullptr)
        return n_id;
    // A pseudo op keeps its position under the op it stands for.
    const int32_t n_type = p_op->GetOpType();
    if ((n_type & 0x02) != 0 && (n_type & 0x10) != 0)
        return p_op->GetContextId();
    return n_id;
}

// Entries are filed under the key from PositionKeyOf, so a pseudo op and the op it stands for
// share one property. An unknown id stores nothing and answers false.
bool UMeasParamMng::SetPositionPropertyByMeasId(int n_id, int n_property)
{
    bool b_found = false;
    const int n_key = PositionKeyOf(n_id, b_found);
    if (!b_found)
        return false;
    m_mapPositionPropertyByMeas[n_key] = n_property;
    return true;
}

// A property stored for the measurement wins. Without one, the first property allowed for the op's
// own position is used, and if there is none the answer is false with n_property at -1. A stored
// -1 answers true, so callers also have to check the value.
bool UMeasParamMng::GetPositionPropertyByMeasId(int n_id, int& n_property) const
{
    n_property = -1;
    bool b_found = false;
    const int n_key = PositionKeyOf(n_id, b_found);
    if (!b_found)
        return false;
    auto it = m_mapPositionPropertyByMeas.find(n_key);
    if (it != m_mapPositionPropertyByMeas.end())
    {
        n_property = it->second;
        return true;
    }
    // The pointer needs no null test here, because b_found was set by the same lookup of the same
    // id.
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
    if (p_op->HasParameter(kPositionParam) && p_op->getParameter(kPositionParam) >= 1)
    {
        const int n_first = FirstPositionProperty(p_op->getParameter(kPositionParam));
        if (n_first == -1)
            return false;
        n_property = n_first;
        return true;
    }
    return false;
}

// An id of zero or less forgets the properties of all measurements.
void UMeasParamMng::ResetPositionByMeasId(int n_id)
{
    if (n_id <= 0)
        m_mapPositionPropertyByMeas.clear();
    else
        m_mapPositionPropertyByMeas.erase(n_id);
}

// --- qualifier filling -------------------------------------------------------

void UMeasParamMng::FillQualifier(const UMeasDAGNode* p_def, const UBaseMeasOpDef* p_op, UMeasQualifier& qualifier,
                                  bool b_by_meas_id) const
{
    // A definition is the only source of the categories and the position;
    // without one there is nothing to fill, and the qualifier stays as it is.
    ZUF_ASSERT(p_def != nullptr);
    if (p_def == nullptr)
        return;
    std::vector<UQualifierCategory> vec_categories;
    p_def->GetQualCategories(vec_categories);
    // The position goes in before the categories are filled, because the position property is
    // looked up from the position found in the qualifier.
    qualifier.SetValueByCategory(QUAL_POSITION, p_def->getParameter(kPositionParam));
    if (b_by_meas_id)
    {
        int n_property = -1;
        // The op's own property is used only when one is known; otherwise the qualifier keeps the
        // property it came with, since the default per position is switched off below in this
        // mode.
        if (p_op != nullptr && GetPositionPropertyByMeasId(p_op->GetNodeId(), n_property) && n_property != -1)
            qualifier.SetPositionPropertyQualifier(n_property);
    }
    // In the by-id mode the flag is false, which keeps the default of the position from replacing
    // the measurement's own property.
    SetQualifierBasedCategories(vec_categories, qualifier, !b_by_meas_id);
}

void UMeasParamMng::QueryQualifierValue(const UBaseMeasOpDef* p_op, UMeasQualifier& qualifier) const
{
    FillQualifier(p_op, p_op, qualifier, false);
}

void UMeasParamMng::QueryQualifierValue(const UBaseMeasItemDefEx* p_item, UMeasQualifier& qualifier) const
{
    // No op is passed, which is allowed because FillQualifier looks at p_op only in the by-id
    // mode.
    FillQualifier(p_item, nullptr, qualifier, false);
}

void UMeasParamMng::QueryQualifierValueByMeasId(const UBaseMeasOpDef* p_op, UMeasQualifier& qualifier) const
{
    FillQualifier(p_op, p_op, qualifier, true);
}

// With an item, the item supplies the categories and the position while the op supplies the stored
// property. Without one, the op supplies both.
void UMeasParamMng::QueryQualifierValueByMeasId(const UBaseMeasOpDef* p_op, const UBaseMeasItemDefEx* p_item,
                                                UMeasQualifier& qualifier) const
{
    if (p_item != nullptr)
        FillQualifier(p_item, p_op, qualifier, true);
    else
        FillQualifier(p_op, p_op, qualifier, true);
}

// Works on the listed categories only; others in the qualifier stay unchanged. A new category
// needs a case here, or it runs into the assertion and gets no value.
void UMeasParamMng::SetQualifierBasedCategories(std::vector<UQualifierCategory> vec_categories,
                                                UMeasQualifier& qualifier, bool b_with_position_property) const
{
    for (UQualifierCategory e_category : vec_categories)
    {
        switch (e_category)
        {
        case QUAL_FETUS:
            qualifier.SetValueByCategory(e_category, m_nFetusQualifier);
            break;
        case QUAL_LOC:
            qualifier.SetValueByCategory(e_category, m_nSideQualifier);
            break;
        case QUAL_DIST:
            qualifier.SetValueByCategory(e_category, m_nDistQualifier);
            break;
        case QUAL_WALL:
            qualifier.SetValueByCategory(e_category, m_nWallQualifier);
            break;
        case QUAL_ANGLE:
            qualifier.SetValueByCategory(e_category, m_nAngleQualifier);
            break;
        case QUAL_POLE:
            qualifier.SetValueByCategory(e_category, m_nPoleQualifier);
            break;
        case QUAL_SHELL:
            qualifier.SetValueByCategory(e_category, ShellValue());
            break;
        case QUAL_METRIC:
            qualifier.SetValueByCategory(e_category, m_nElasMetric);
            break;
        case QUAL_HQE:
            qualifier.SetValueByCategory(e_category, m_nElasHQE);
            break;
        // These two have no stored value to copy here; FillQualifier has already set the position.
        // They are listed to keep them out of the default branch.
        case QUAL_CPP:
        case QUAL_POSITION:
            break;
        case QUAL_POSITION_PROPERTY:
            if (b_with_position_property)
            {
                // The position comes from the qualifier itself, so a caller that does not go
                // through FillQualifier must set it first.
                const int n_position = qualifier.GetValueByCategory(QUAL_POSITION);
                if (qualifier.HasCategory(QUAL_POSITION) && n_position != -1)
                    qualifier.SetPositionPropertyQualifier(GetMeasPositionPropertyQualifier(n_position));
            }
            break;
        default:
            ZUF_ASSERT(false);
            break;
        }
    }
}

// --- PW scope ----------------------------------------------------------------

void UMeasParamMng::SetPWScope(int n_scope)
{
    if (n_scope >= 3)
        n_scope = 0;
    else if (n_scope < 0)
        n_scope = 2;
    m_nPWScope = n_scope;
}

// Three stops: scope 0 gives 33, 1 gives 66 and 2 gives 100.
int UMeasParamMng::GetPWScopePercent() const
{
    const int percent = static_cast<int>((m_nPWScope + 1) * 100 / 3.0);
    ZUF_ASSERT(0 <= percent && percent <=100);
    return percent;
}

void UMeasParamMng::GetPWScopeSet(int*& p_set) const
{
    p_set = new int[4]{3, 0, 1, 2};
}

// The caption passes through translation; a type outside 0 to 2 gives null, which the caller must
// expect.
const char* UMeasParamMng::GetPwScopeCaption(int n_type)
{
    static char s_above[] = "Above";
    static char s_below[] = "Below";
    static char s_all[] = "All";
    switch (n_type)
    {
    case 0:
        return NLSTranslate(s_above);
    case 1:
        return NLSTranslate(s_below);
    case 2:
        return NLSTranslate(s_all);
    default:
        return nullptr;
    }
}

// Brings the scope in line with the image when measuring starts. Among images of type 2 the active
// one is preferred and the first one found is the fallback; with neither, nothing changes.
void UMeasParamMng::AdjustPWScopeOnEnterMeas()
{
    UMeasImgInterface* pInterface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    ZUF_ASSERT(pInterface);
    if (pInterface == nullptr)
        return;
    std::vector<UGUID> vec_imgs;
    pInterface->GetGlobalImgList(vec_imgs);
    // Both pointers refer to elements of vec_imgs, so the vector must not be changed while they
    // are in use.
    const UGUID* p_fallback = nullptr;
    const UGUID* p_active = nullptr;
    for (const UGUID& img : vec_imgs)
    {
        if (pInterface->GetImgType(img) != 2)
            continue;
        if (p_fallback == nullptr)
            p_fallback = &img;
        if (pInterface->IsImgActive(img))
        {
            p_active = &img;
            break;
        }
    }
    const UGUID* p_img = p_active != nullptr ? p_active : p_fallback;
    if (p_img == nullptr)
        return;
    // Only an image with auto calculation on may change the stored scope. The trace update below
    // runs in either case, with whatever scope is then stored.
    if (pInterface->IsAutoCalcON(*p_img))
    {
        const int n_area = pInterface->GetDImgTraceAreaType(*p_img);
        if (n_area != m_nPWScope)
            SetPWScope(n_area);
    }
    pInterface->UpdateAutoTraceData(m_nPWScope);
}

// Setting the same state again sends no message. The new state is stored before sending, so a
// receiver that asks for it reads the new one.
void UMeasParamMng::SetResultWinState(bool b_on)
{
    if (b_on == m_bResultWinOn)
        return;
    m_bResultWinOn = b_on;
    UObject sender;
    sender.SendSyncMessage(UMeasConfig::s_nMeasManagerId, s_nMsgResultWinState, 0, b_on ? 1 : 0);
}

// --- strain shell ------------------------------------------------------------

UGUID UMeasParamMng::CurrentExamMode() const
{
    UMeasImgInterface* pInterface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    ZUF_ASSERT(pInterface);
    const UGUID exam_mode = pInterface != nullptr ? pInterface->GetCurExamMode() : UGUID(0);
    ZUF_ASSERT(!exam_mode.IsNull());
    return exam_mode;
}

void UMeasParamMng::SetStrainShellState(bool b_on)
{
    m_mapShellState[CurrentExamMode()] = b_on ? 1 : 0;
}

// Adds an "off" entry for an exam mode seen for the first time, which is why the function is not
// const.
bool UMeasParamMng::GetStrainShellState()
{
    auto [it, b_new] = m_mapShellState.try_emplace(CurrentExamMode(), 0);
    return it->second != 0;
}

void UMeasParamMng::SetStrainShellThick(float f_thick)
{
    m_mapShellThick[CurrentExamMode()] = f_thick;
}

float UMeasParamMng::GetStrainShellThick()
{
    auto [it, b_new] = m_mapShellThick.try_emplace(CurrentExamMode(), 0.0F);
    return it->second;
}

// Reads the thickness without adding an entry, so the const percent and qualifier functions can
// use it. A mode without an entry counts as 0.
float UMeasParamMng::GetStrainShellValue() const
{
    auto it = m_mapShellThick.find(CurrentExamMode());
    return it != m_mapShellThick.end() ? it->second : 0.0F;
}

// Maps -9.5..9.5 to 0..100: thickness 0 gives 9.5 * 100 / 19 = 50, and 1.0 gives 55 after
// truncation.
int UMeasParamMng::GetShellThickPercent() const
{
    const int percent = static_cast<int>((GetStrainShellValue() + 9.5F) * 100 / 19);
    ZUF_ASSERT(0 <= percent && percent <= 100);
    return percent;
}

QUAL_ELAS_SHELL_NUM UMeasParamMng::ShellValue() const
{
    constexpr int QUAL_ELAS_SHELL_NEG_95 = 2;
    // Each half millimetre is one step, starting at 2. The 0.1 keeps a float just below a step
    // from being cut to the step before. Thickness 0 gives 9.6 * 2 = 19.2, cut to 19, so the value
    // is 21; -9.5 gives 2 and 9.5 gives 40.
    const int e_shell_enum = 2 + static_cast<int>((GetStrainShellValue() + 9.5 + 0.1) * 2);
    ZUF_ASSERT(e_shell_enum <= QUAL_ELAS_SHELL_POS_95 && e_shell_enum >= QUAL_ELAS_SHELL_NEG_95);
    return e_shell_enum;
}

QUAL_ELAS_SHELL_NUM UMeasParamMng::GetShellQualifier() const
{
    return ShellValue();
}

// --- other parameters --------------------------------------------------------

void UMeasParamMng::SetAutoRimMethod(int n_method)
{
    m_nAutoRimMethod = WrapRound(n_method, 1, 2);
}

int UMeasParamMng::GetAutoRimPercent() const
{
    return TwoStepPercent(m_nAutoRimMethod);
}

UMeasDefFacade::SWEIMeasItemType UMeasParamMng::GetElasSWEIMetricType()
{
    // The metric is asked for once and then kept, even if the image changes, until it is set or
    // the qualifiers are reset. When elasto is off or its type is not 1, it settles on 0.
    if (m_nElasMetric == -1)
    {
        UMeasImgInterface* pInterface = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        ZUF_ASSERT(pInterface);
        if (pInterface == nullptr || !pInterface->IsElastoOn() || pInterface->GetElastoType() != 1)
            m_nElasMetric = 0;
        else
            m_nElasMetric = pInterface->GetSWEIElasType();
    }
    if (m_nElasMetric >= 0 && m_nElasMetric <= 2)
        return static_cast<UMeasDefFacade::SWEIMeasItemType>(m_nElasMetric);
    ZUF_ASSERT(false);
    return static_cast<UMeasDefFacade::SWEIMeasItemType>(-1);
}

void UMeasParamMng::SetStrainCircleDiam(short n_diameter, int n_key)
{
    m_mapStrainCircleDiam[n_key] = n_diameter;
}

short UMeasParamMng::GetStrainCircleDiam(int n_key) const
{
    auto it = m_mapStrainCircleDiam.find(n_key);
    return it != m_mapStrainCircleDiam.end() ? it->second : static_cast<short>(s_nDefaultCircleDiam);
}

// Out-of-range counts become 20 and are not clamped to the nearer end, so 0 also gives 20.
void UMeasParamMng::SetFLCResultShowNum(int n_count)
{
    m_nFLCResultCount = (n_count >= 1 && n_count <= 20) ? n_count : 20;
}

// For an id without an entry, only a count different from the preset is stored. With a preset of
// 3, setting 3 stores nothing; after 5 has been stored, setting 3 overwrites it with 3. Without a
// preset the default is 0, which a clamped count never equals, so the count is stored.
void UMeasParamMng::SetHRCycle(int n_id, int n_cycles)
{
    n_cycles = std::clamp(n_cycles, 1, 8);
    if (m_HRCycles.has(n_id))
    {
        m_HRCycles.set(n_id, n_cycles);
        return;
    }
    UMeasPresetInfoAccessor* p_preset = PresetAccessor();
    const int n_default = p_preset != nullptr ? p_preset->GetHRCycle() : 0;
    if (n_cycles != n_default)
        m_HRCycles.set(n_id, n_cycles);
}

// 0 means that the id has no count of its own; stored counts are 1 to 8.
int UMeasParamMng::GetHRCycle(int n_id) const
{
    return m_HRCycles.has(n_id) ? m_HRCycles.get(n_id) : 0;
}

void UMeasParamMng::ClearHRCycleMap()
{
    m_HRCycles.clear();
}

void UMeasParamMng::SetVTIGraphData(std::vector<UVTIGraphData> vec_data)
{
    m_vecVTIGraphData = std::move(vec_data);
}

// Removes one occurrence. An id inserted twice is still found by IsExistAssignedSet after a single
// removal.
void UMeasParamMng::RemoveFromAssignedSet(int n_id)
{
    auto it = std::find(m_vecAssigned.begin(), m_vecAssigned.end(), n_id);
    if (it != m_vecAssigned.end())
        m_vecAssigned.erase(it);
}

bool UMeasParamMng::IsExistAssignedSet(int n_id) const
{
    return std::find(m_vecAssigned.begin(), m_vecAssigned.end(), n_id) != m_vecAssigned.end();
}

// --- SD display --------------------------------------------------------------

void UMeasParamMng::SetSDDispFlag()
{
    UMeasPresetInfoAccessor* p_preset = PresetAccessor();
    m_bSDDisplay = p_preset != nullptr && p_preset->IsSdDisplay();
    RecomputeSdNeedDisplay();
}

// Flips the switch for the session only; the preset is not written, and the next read of the
// preset replaces the choice.
void UMeasParamMng::ChangeSDDispFlag()
{
    m_bSDDisplay = !m_bSDDisplay;
    RecomputeSdNeedDisplay();
    SetSDKeyStatus();
}

// For use when the patient's dates may have changed while the switch has not.
void UMeasParamMng::RefreshSDDispFlag()
{
    RecomputeSdNeedDisplay();
}

void UMeasParamMng::RecomputeSdNeedDisplay()
{
    // The EDD from the reference date comes from the open exam's patient
    // record; without a working database there is none.
    bool b_valid_edd = false;
    if (const UDBMeasManage* p_db = UMeasDataManager::Instance()->GetCurMeasDB())
    {
        UDBDateData edd;
        p_db->GetPatientInfo().GetBBTEDDDate(edd);
        // Only an EDD flagged as in range counts; with any other flag the SD display stays off
        // whatever the switch says.
        b_valid_edd = edd.GetFlag() == MEAS_DATA_IN_RANGE;
    }
    SetSdNeedDispFlag(b_valid_edd);
}

void UMeasParamMng::SetSdNeedDispFlag(bool b_need)
{
    m_bSDNeedDisplay = m_bSDDisplay && b_need;
}

void UMeasParamMng::SetSDKeyStatus()
{
    // The message carries the address of this local variable, so the receiver must read it before
    // the call returns and must not keep it.
    int32_t n_key = s_nSDFuncKeyId;
    UObject sender;
    sender.SendSyncMessage(s_nUICenterId, s_nMsgLightFuncKey, static_cast<short>(m_bSDDisplay ? 1 : 257),
                           reinterpret_cast<long long>(&n_key));
}

// Gives 0 while no measurement database is open. On the main task, a missing preset accessor also
// leads to the recorded cycle.
int UMeasParamMng::GetStdGA() const
{
    if (UMeasDataManager::Instance()->GetCurMeasDB() == nullptr)
        return 0;
    // The host's preset may be asked on the main task only; elsewhere the
    // cycle recorded for other threads stands for it.
    if (RudevUrudev::GetMainTaskThreadID() == OS_Current_Task_Id())
    {
        if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
            return p_preset->GetGACycleForEDD();
    }
    return UMeasPatientInfoDataDef::s_std_ga_cycle.load();
}

void UMeasParamMng::SetRulerLineWidth(float f_width)
{
    if (f_width != m_fRulerLineWidth)
        m_fRulerLineWidth = f_width;
}

void UMeasParamMng::SetRulerRoundDiam(float f_diam)
{
    if (f_diam != m_fRulerRoundDiam)
        m_fRulerRoundDiam = f_diam;
}

// Must come before SetLastCPPOpPoints, because it clears the points, even when the id is the same
// as before.
void UMeasParamMng::SetLastCPPOpId(int n_id)
{
    m_nLastCPPOpId = n_id;
    m_vecLastCPPPoints.clear();
}

void UMeasParamMng::ResetLastCPPOpId()
{
    m_nLastCPPOpId = -1;
    m_vecLastCPPPoints.clear();
}

// A point at 0,0 counts as not placed. One point with either coordinate non-zero is enough, and an
// empty list gives false.
bool UMeasParamMng::HasValidLastCPPOpPoints() const
{
    return std::any_of(m_vecLastCPPPoints.begin(), m_vecLastCPPPoints.end(),
                       [](const UPoint& pt) { return pt.GetX() != 0 || pt.GetY() != 0; });
}

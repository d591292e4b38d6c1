/*
 * Serves the measurement parameters, either through an adjuster found by message number or through
 * a handler of its own. The handlers follow the same wParam protocol as the adjusters: they read
 * the current value, apply a step or set, then announce the outcome, or they fill in the answer to
 * a question. The ruler and size parameters only build a description of their choices and share
 * one routine for the protocol itself. Answers given by pointer refer to storage kept here, a
 * single value list per processor and a single thickness for the process, so a later request
 * replaces what an earlier one returned.
 */
#include "UMeasParamMsgProcessor.h"

#include "UBaseMeasOpDef.h"
#include "UCurProgressParam.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImageTypeSwitch.h"
#include "UMeasParamMng.h"
#include "UMeasPositionQualifierAdjust.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPwScopeAdjust.h"
#include "UMeasQualifierAdjust.h"
#include "UMeasResultWndOnOffAdjust.h"
#include "UMeasUtility.h"
#include "UMeasViewParser.h"
#include "UMessage.h"
#include "URulerLib.h"
#include "UStepController.h"
#include "UStrConvertor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{
constexpr int s_nParamOpAdd = UMeasParamAdjust::s_nOpAdd;
constexpr int s_nParamOpSub = UMeasParamAdjust::s_nOpSub;
constexpr int s_nParamOpSet = UMeasParamAdjust::s_nOpSet;
constexpr int s_nParamOpAsk = UMeasParamAdjust::s_nOpAsk;
constexpr int s_nParamOpAskSet = UMeasParamAdjust::s_nOpAskSet;
constexpr int s_nParamOpAskProgress = UMeasParamAdjust::s_nOpAskProgress;
constexpr int s_nParamOpAskPercent = UMeasParamAdjust::s_nOpAskPercent;
constexpr short s_nParamNotify = UMeasParamAdjust::s_nNotifyValue;
constexpr int s_nParamManagerId = UMeasParamAdjust::s_nMeasManagerId;
constexpr int s_nParamLayerId = 2469;

// The 262xx and 54xx numbers handled by OnMessage are requests; the names ending in CHOSEN or
// CHANGED go to the manager, and the PUB ones are published. The last three are sent to the layer
// or the manager.
enum : int
{
    PARAM_MSG_RULER = 5398,
    PARAM_MSG_RULER_CHOSEN = 5399,
    PARAM_MSG_CPP_SIZE = 5406,
    PARAM_MSG_CPP_SIZE_CHOSEN = 5407,
    PARAM_MSG_DISPLAY_FILTER = 5408,
    PARAM_MSG_DISPLAY_FILTER_CHANGED = 5409,
    PARAM_MSG_SHELL = 26273,
    PARAM_MSG_SHELL_THICK = 26274,
    PARAM_MSG_STRAIN_SHADOW = 26275,
    PARAM_MSG_AUTO_RIM_CMD = 26276,
    PARAM_MSG_AUTO_RIM_METHOD = 26277,
    PARAM_MSG_RULER_SHADOW = 26278,
    PARAM_MSG_SHELL_CHANGED = 26279,
    PARAM_MSG_STRAIN_SHADOW_CHANGED = 26280,
    PARAM_MSG_RULER_SHADOW_CHANGED = 26282,
    PARAM_PUB_SHELL_THICK = 5379,
    PARAM_PUB_STRAIN_SHADOW = 5380,
    PARAM_PUB_AUTO_RIM_METHOD = 5382,
    PARAM_PUB_RULER_SHADOW = 5383,
    PARAM_MSG_VIEW_MASK = 26132,
    PARAM_MSG_CURSOR = 26176,
    PARAM_MSG_MENU_ITEM = 26135,
};

constexpr int32_t s_nParamAutoRimOp = 115384;
constexpr int s_nParamTraceRuler = 104;
constexpr int s_nParamEllipseRuler = 103;
// Thicknesses closer to zero than this count as zero, since the value is a float moved in steps.
constexpr float s_fParamZero = 0.000001F;

// Sizes are in tenths of a centimetre, as the captions show: 15 stands for 1.5 cm. The pair -1, -1
// marks the manual entry.
struct ParamCppSize
{
    int16_t nFirst;
    int16_t nSecond;
    const char* szCaption;
};
constexpr std::array<ParamCppSize, 8> s_aParamCppSizes = {{{5, 5, "0.5X0.5cm"},
                                                           {10, 10, "1X1cm"},
                                                           {15, 15, "1.5X1.5cm"},
                                                           {10, 5, "1X0.5cm"},
                                                           {20, 5, "2X0.5cm"},
                                                           {5, 10, "0.5X1cm"},
                                                           {5, 20, "0.5X2cm"},
                                                           {-1, -1, "Manual#02"}}};
// The protocol carries an index into this table, not the count: index 1 means 10 results.
constexpr std::array<int, 3> s_aParamFilterCounts = {5, 10, 20};

// The one kept thickness of the process, answered by pointer.
float s_fParamKeptThick = 0.0F;

template <class T>
T* ParamFromLParam(const UMessage* p_msg)
{
    // The pointer travels as an integer, so the type is not checked; T must match what the sender
    // of that message put there.
    return reinterpret_cast<T*>(static_cast<intptr_t>(p_msg->LParam));
}

long long ParamToLParam(const void* p_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(p_value)); }

void ParamWriteInt(const UMessage* p_msg, int n_value)
{
    // A sender that does not want the current value passes 0.
    if (int* p_value = ParamFromLParam<int>(p_msg))
        *p_value = n_value;
}

// The operation of the current unfinished controller; null without one.
const UBaseMeasOpDef* ParamCurrentOp()
{
    // The controller is looked up again for each message, so the answer follows the measurement
    // now in progress. Callers must handle null.
    UStepController* p_controller = UMeasUtility::GetCurrUnFinishedController();
    if (p_controller == nullptr)
        return nullptr;
    return UMeasDefManagerEx::GetInstance()->GetOpItemById(p_controller->GetMeasId());
}

int ParamLastIndexOf(const std::vector<RULER_TYPE>& vec_rulers, int n_ruler)
{
    // Searching from the end yields the last position if a ruler occurs twice, and -1 if it is
    // absent or the list is empty.
    for (int i = static_cast<int>(vec_rulers.size()) - 1; i >= 0; --i)
    {
        if (vec_rulers[static_cast<size_t>(i)] == n_ruler)
            return i;
    }
    return -1;
}
} // namespace

UMeasParamMsgProcessor::UMeasParamMsgProcessor(UMeasManager* p_manager) : USubMeasMsgProcessor(p_manager)
{
    // Each row holds the request number, then the qualifier category and a second number, one
    // above the request, both handed to the adjuster.
    const std::pair<int, std::pair<UQualifierCategory, int>> a_qualifiers[] = {
        {5386, {QUAL_FETUS, 5387}}, {5388, {QUAL_LOC, 5389}},     {5390, {QUAL_DIST, 5391}},
        {5392, {QUAL_WALL, 5393}},  {5394, {QUAL_ANGLE, 5395}},   {5400, {QUAL_MASS_NO, 5401}},
        {5396, {QUAL_POLE, 5397}}};
    for (const auto& [n_message, qualifier] : a_qualifiers)
        m_mapAdjusters[n_message] = new UMeasQualifierAdjust(qualifier.first, qualifier.second);
    // Keys must differ from each other, as assigning over an entry would lose the adjuster already
    // there, and from the requests in OnMessage's switch, because the map is searched first.
    m_mapAdjusters[5410] = new UMeasPositionQualifierAdjust(5411);
    m_mapAdjusters[5384] = new UMeasPwScopeAdjust();
    m_mapAdjusters[5374] = new UMeasResultWndOnOffAdjust();
    m_mapAdjusters[5404] = new UMeasImageTypeSwitch();
}

// The processor owns the adjusters and the last value list, so a list pointer handed out earlier
// ends with it.
UMeasParamMsgProcessor::~UMeasParamMsgProcessor()
{
    for (auto& entry : m_mapAdjusters)
        delete entry.second;
    m_mapAdjusters.clear();
    delete[] m_pValueList;
    m_pValueList = nullptr;
}

bool UMeasParamMsgProcessor::OnMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return false;
    // A known message number counts as taken even if the adjuster does nothing for its wParam. The
    // same holds for the cases below when a handler returns early, so the message does not go on
    // to later processors or the current state.
    if (auto it = m_mapAdjusters.find(p_msg->Message); it != m_mapAdjusters.end())
    {
        it->second->OnMessage(p_msg);
        return true;
    }
    switch (p_msg->Message)
    {
    case PARAM_MSG_RULER:
        onRulerTypeMsg(p_msg);
        return true;
    case PARAM_MSG_CPP_SIZE:
        OnCPPROISizeMsg(p_msg);
        return true;
    case PARAM_MSG_DISPLAY_FILTER:
        OnMeasDisplayFilterMsg(p_msg);
        return true;
    case PARAM_MSG_SHELL:
        OnStrainShellMsg(p_msg);
        return true;
    case PARAM_MSG_SHELL_THICK:
        OnStrainShellThickMsg(p_msg);
        return true;
    case PARAM_MSG_STRAIN_SHADOW:
        OnStrainShadowMsg(p_msg);
        return true;
    case PARAM_MSG_AUTO_RIM_CMD:
        OnStrainAutoRimCmdMsg(p_msg);
        return true;
    case PARAM_MSG_AUTO_RIM_METHOD:
        OnStrainAutoRimMethodMsg(p_msg);
        return true;
    case PARAM_MSG_RULER_SHADOW:
        OnRulerShadowMsg(p_msg);
        return true;
    default:
        return false;
    }
}

UCurProgressParam* UMeasParamMsgProcessor::ProgressOf(const UMessage* p_msg)
{
    // A missing record is reported and null returned, so every caller tests the result before
    // filling it in.
    auto* p_progress = ParamFromLParam<UCurProgressParam>(p_msg);
    if (p_progress == nullptr)
        UException::Assert("p_progress_param", "", __FILE__, __LINE__);
    return p_progress;
}

int* UMeasParamMsgProcessor::KeepValueList(const int* p_values, int n_count)
{
    // The ruler, size and filter lists share this one slot, so asking for one list invalidates the
    // pointer given for another. The old array is freed before the copy, which means p_values must
    // not point into it.
    delete[] m_pValueList;
    m_pValueList = new int[static_cast<size_t>(n_count) + 1];
    // The count comes first: the values 0, 1, 2 are kept as {3, 0, 1, 2}.
    m_pValueList[0] = n_count;
    std::copy(p_values, p_values + n_count, m_pValueList + 1);
    return m_pValueList;
}

void UMeasParamMsgProcessor::onRulerTypeMsg(UMessage* p_msg)
{
    const UBaseMeasOpDef* p_op = ParamCurrentOp();
    if (p_op == nullptr)
        return;
    std::vector<RULER_TYPE> vec_rulers;
    // Candidates exist only when the operation names an abstract ruler and lets the user pick the
    // method; otherwise the list stays empty and the count test below ends the call.
    if (URulerLib::IsAbstractRulerType(p_op->GetRulerType()) && p_op->GetCanSelectMeasMethod())
    {
        // The layer is asked synchronously for its view mask, which then filters out the concrete
        // rulers those views do not support.
        const int n_mask =
            static_cast<int>(UMeasParamAdjust::SendTo(s_nParamLayerId, PARAM_MSG_VIEW_MASK, 0, 0));
        for (RULER_TYPE e_ruler : URulerLib::GetConerectListOfAbstract(p_op->GetRulerType()))
        {
            if (UMeasViewParser::IsRulerSupportedByViews(e_ruler, n_mask))
                vec_rulers.push_back(e_ruler);
        }
    }
    const int n_count = static_cast<int>(vec_rulers.size());
    // With one ruler or none there is nothing to choose, and the result is left as it came. This
    // also guarantees a nonzero count for the divisions in ServeIndexChoice.
    if (n_count < 2)
        return;
    // If the ruler now in use was filtered out, the first remaining one counts as current.
    int n_index = ParamLastIndexOf(vec_rulers, UMeasUtility::GetRulerTypeFromOp(p_op->GetNodeId()));
    if (n_index < 0)
        n_index = 0;
    IndexChoice choice;
    choice.nIndex = n_index;
    choice.nCount = n_count;
    // For a set, lParam carries a ruler type rather than an index. A type not in the list gives
    // -1, which makes ServeIndexChoice keep the current ruler.
    choice.nSetIndex = ParamLastIndexOf(vec_rulers, static_cast<int>(p_msg->LParam));
    choice.nChosenMsg = PARAM_MSG_RULER_CHOSEN;
    choice.vecValues.assign(vec_rulers.begin(), vec_rulers.end());
    // The lambda refers to the local list, so the choice must be used before this method returns,
    // as it is below.
    choice.fnCaption = [&vec_rulers](int n_at) {
        const URulerProperty* p_property = URulerLib::GetRulerProperty(vec_rulers[static_cast<size_t>(n_at)]);
        return p_property != nullptr ? UMeasParamAdjust::Translate(p_property->GetCaption()) : std::string();
    };
    ServeIndexChoice(p_msg, choice);
}

void UMeasParamMsgProcessor::OnCPPROISizeMsg(UMessage* p_msg)
{
    const UBaseMeasOpDef* p_op = ParamCurrentOp();
    // Sizes apply only to the two CPP shapes; for other operations the message is taken without an
    // answer.
    if (p_op == nullptr ||
        !(UMeasDefFacade::IsCppEllipseOp(p_op->GetNodeId()) || UMeasDefFacade::IsCppRectangleOp(p_op->GetNodeId())))
        return;
    // These starting values equal the manual entry, so without a preset accessor the search ends
    // at index 7.
    int16_t n_first = -1;
    int16_t n_second = -1;
    if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
        p_preset->GetCPPROISize(p_op->GetNodeId(), n_first, n_second);
    const int n_count = static_cast<int>(s_aParamCppSizes.size());
    int n_index = -1;
    for (int i = 0; i < n_count; ++i)
    {
        if (s_aParamCppSizes[static_cast<size_t>(i)].nFirst == n_first &&
            s_aParamCppSizes[static_cast<size_t>(i)].nSecond == n_second)
        {
            n_index = i;
            break;
        }
    }
    // A preset pair that is not in the table leaves -1, which ServeIndexChoice can carry as an
    // unknown choice.
    if (n_index < 0)
        UException::Assert("nCurrIndex >= 0 && nCurrIndex < vROISize.size()", "", __FILE__, __LINE__);
    IndexChoice choice;
    choice.nIndex = n_index;
    choice.nCount = n_count;
    choice.nSetIndex = static_cast<int>(p_msg->LParam);
    choice.nChosenMsg = PARAM_MSG_CPP_SIZE_CHOSEN;
    // Here value and index are the same, so lParam is used as the index directly and the manager
    // receives an index too.
    choice.vecValues = {0, 1, 2, 3, 4, 5, 6, 7};
    choice.fnCaption = [](int n_at) {
        return UMeasParamAdjust::Translate(s_aParamCppSizes[static_cast<size_t>(n_at)].szCaption);
    };
    ServeIndexChoice(p_msg, choice);
}

void UMeasParamMsgProcessor::ServeIndexChoice(UMessage* p_msg, const IndexChoice& choice)
{
    // The count must be above zero. The index may be -1 for an unknown choice, so each branch that
    // reads the values or captions checks it first.
    int n_index = choice.nIndex;
    const int n_code = p_msg->WParam;
    switch (n_code)
    {
    case s_nParamOpAdd:
    case s_nParamOpSub:
    case s_nParamOpSet:
        // Steps wrap at both ends. With 8 entries, up from 7 gives 8 % 8 = 0, and down from 0
        // gives (8 + 0 - 1) % 8 = 7. Adding the count before subtracting keeps the remainder from
        // going negative. From an unknown -1, up gives 0.
        if (n_code == s_nParamOpAdd)
            n_index = (n_index + 1) % choice.nCount;
        else if (n_code == s_nParamOpSub)
            n_index = (choice.nCount + n_index - 1) % choice.nCount;
        else if (choice.nSetIndex >= 0 && choice.nSetIndex < choice.nCount)
            n_index = choice.nSetIndex;
        // A set outside the list while the current choice is unknown: none.
        if (n_index < 0 || n_index >= choice.nCount)
            break;
        // The manager gets the value and the subscribers get the index. For rulers these differ:
        // one is a ruler type, the other a position in the filtered list. A set that keeps the
        // current choice is announced as well.
        UMeasParamAdjust::SendTo(s_nParamManagerId, choice.nChosenMsg, s_nParamNotify,
                                 choice.vecValues[static_cast<size_t>(n_index)]);
        UMeasParamAdjust::Publish(choice.nChosenMsg, s_nParamNotify, n_index);
        break;
    case s_nParamOpAsk:
        p_msg->Result = n_index;
        break;
    case s_nParamOpAskSet:
        // An unknown choice is written as -1 itself, since it cannot be used to read the values.
        ParamWriteInt(p_msg, n_index >= 0 ? choice.vecValues[static_cast<size_t>(n_index)] : n_index);
        p_msg->Result = ParamToLParam(KeepValueList(choice.vecValues.data(), choice.nCount));
        break;
    case s_nParamOpAskProgress:
        if (UCurProgressParam* p_progress = ProgressOf(p_msg))
        {
            // For an unknown choice the text is left alone, while the total and the index are
            // still filled in.
            if (n_index >= 0 && n_index < choice.nCount)
                p_progress->SetParamText(choice.fnCaption(n_index));
            p_progress->SetTotal(choice.nCount);
            p_progress->SetCurrentValue(n_index);
        }
        break;
    case s_nParamOpAskPercent:
        // Position counted from one, as a share of the count in whole percent: index 0 of 8 gives
        // 100 / 8 = 12, index 7 gives 800 / 8 = 100, and an unknown -1 gives 0.
        p_msg->Result = (n_index * 100 + 100) / choice.nCount;
        break;
    default:
        break;
    }
}

void UMeasParamMsgProcessor::OnMeasDisplayFilterMsg(UMessage* p_msg)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // The stored count is mapped back to its index; a count outside the table is shown as index 0.
    const auto it = std::find(s_aParamFilterCounts.begin(), s_aParamFilterCounts.end(), p_param->GetFLCResultShowNum());
    const int n_index = it != s_aParamFilterCounts.end() ? static_cast<int>(it - s_aParamFilterCounts.begin()) : 0;
    switch (p_msg->WParam)
    {
    case s_nParamOpSet:
        // Setting the index already in force does nothing and sends no notice. Index 2 stores a
        // count of 20. Steps are not served for this parameter.
        if (p_msg->LParam != n_index)
        {
            if (p_msg->LParam >= 0 && p_msg->LParam < static_cast<long long>(s_aParamFilterCounts.size()))
                p_param->SetFLCResultShowNum(s_aParamFilterCounts[static_cast<size_t>(p_msg->LParam)]);
            UMeasParamAdjust::SendTo(s_nParamManagerId, PARAM_MSG_DISPLAY_FILTER_CHANGED, 1, 0);
        }
        break;
    case s_nParamOpAsk:
        p_msg->Result = n_index;
        break;
    case s_nParamOpAskSet:
    {
        ParamWriteInt(p_msg, n_index);
        // The processor keeps this list too, so it is freed when replaced.
        const int a_indexes[] = {0, 1, 2};
        // The local array may go out of scope because KeepValueList copies it.
        p_msg->Result = ParamToLParam(KeepValueList(a_indexes, 3));
        break;
    }
    default:
        break;
    }
}

void UMeasParamMsgProcessor::OnStrainShellMsg(UMessage* p_msg)
{
    // Up and down both mean toggle here; no other operation is served.
    if (p_msg->WParam != s_nParamOpAdd && p_msg->WParam != s_nParamOpSub)
        return;
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    const bool b_on = p_param->GetStrainShellState();
    // The thickness is copied to static storage because its address is sent to the manager and
    // must not refer to a local.
    s_fParamKeptThick = p_param->GetStrainShellThick();
    // A shell of zero thickness cannot be switched, so neither state nor notice changes.
    if (std::fabs(s_fParamKeptThick) < s_fParamZero)
        return;
    p_param->SetStrainShellState(!b_on);
    // b_on still holds the state before the toggle, which is why it is inverted in the notice.
    UMeasParamAdjust::SendTo(s_nParamManagerId, PARAM_MSG_SHELL_CHANGED, b_on ? 0 : 1, ParamToLParam(&s_fParamKeptThick));
}

void UMeasParamMsgProcessor::OnStrainShellThickMsg(UMessage* p_msg)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    const float f_thick = p_param->GetStrainShellThick();
    const int n_code = p_msg->WParam;
    switch (n_code)
    {
    case s_nParamOpAdd:
    case s_nParamOpSub:
    case s_nParamOpSet:
    {
        float f_new = f_thick;
        // One step is half a millimetre, and a set counts in the same steps: lParam 3 means 1.5,
        // lParam -4 means -2.
        if (n_code == s_nParamOpAdd)
            f_new = f_thick + 0.5F;
        else if (n_code == s_nParamOpSub)
            f_new = f_thick - 0.5F;
        else
            f_new = static_cast<float>(p_msg->LParam) * 0.5F;
        // Both limits are excluded, so in half steps the range is -9.5 to 9.5. A step up from 9.5
        // would give 10 and is dropped without a notice, not clamped.
        if (f_new >= 10.0F || f_new <= -10.0F)
            break;
        p_param->SetStrainShellThick(f_new);
        // Reading the value back makes the notices carry what the parameter manager holds rather
        // than what was asked for.
        s_fParamKeptThick = p_param->GetStrainShellThick();
        UMeasParamAdjust::Publish(PARAM_PUB_SHELL_THICK, s_nParamNotify, ParamToLParam(&s_fParamKeptThick));
        // The shell state follows the thickness: stepping from 0.5 down to 0 switches it off, and
        // any nonzero value switches it on. It is updated before the manager is told.
        const bool b_on = std::fabs(s_fParamKeptThick) >= s_fParamZero;
        if (p_param->GetStrainShellState() != b_on)
            p_param->SetStrainShellState(b_on);
        UMeasParamAdjust::SendTo(s_nParamManagerId, PARAM_MSG_SHELL_CHANGED, b_on ? 1 : 0,
                                 ParamToLParam(&s_fParamKeptThick));
        break;
    }
    case s_nParamOpAsk:
        s_fParamKeptThick = f_thick;
        // A float does not fit the integer result as a value, so its address is returned. The
        // reader should use it before the next thickness message overwrites it.
        p_msg->Result = ParamToLParam(&s_fParamKeptThick);
        break;
    case s_nParamOpAskProgress:
    {
        UCurProgressParam* p_progress = ProgressOf(p_msg);
        if (p_progress == nullptr)
            break;
        std::string str_caption;
        // The values around zero are matched with a tolerance and get fixed captions; the rest are
        // formatted by the convertor.
        if (std::fabs(f_thick) < s_fParamZero)
            str_caption = "0.0";
        else if (f_thick >= 0.499999F && f_thick <= 0.500001F)
            str_caption = "0.5";
        else if (f_thick >= -0.500001F && f_thick <= -0.499999F)
            str_caption = "-0.5";
        else
            str_caption = UStrConvertor::fToChar1(f_thick, 2);
        p_progress->SetParamText(str_caption);
        p_progress->SetUnit("mm");
        p_progress->SetTotal(39);
        // Maps the range onto 39 positions starting at 0: -9.5 gives 0, 0 gives 19 and 9.5 gives
        // 38.
        p_progress->SetCurrentValue(static_cast<int>((f_thick + 9.5F) * 2));
        break;
    }
    case s_nParamOpAskPercent:
        p_msg->Result = p_param->GetShellThickPercent();
        break;
    default:
        break;
    }
}

void UMeasParamMsgProcessor::OnShadowMsg(UMessage* p_msg, bool b_strain)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    // One routine serves both shadows; b_strain selects the state that is read and written and the
    // pair of numbers used to announce it.
    const bool b_on = b_strain ? p_param->GetStrainShadowState() : p_param->GetRulerShadowState();
    const int n_code = p_msg->WParam;
    switch (n_code)
    {
    case s_nParamOpAdd:
    case s_nParamOpSub:
    case s_nParamOpSet:
    {
        // A set turns the shadow on for a positive lParam and off for zero or less. With two
        // states, a step in either direction is a toggle.
        const bool b_new = n_code == s_nParamOpSet ? p_msg->LParam > 0 : !b_on;
        if (b_strain)
            p_param->SetStrainShadowState(b_new);
        else
            p_param->SetRulerShadowState(b_new);
        // The new state is stored before either notice, so a receiver that reads it back sees the
        // current one. The manager is told even if a set changed nothing.
        UMeasParamAdjust::Publish(b_strain ? PARAM_PUB_STRAIN_SHADOW : PARAM_PUB_RULER_SHADOW, s_nParamNotify,
                                  b_new ? 1 : 0);
        UMeasParamAdjust::SendTo(s_nParamManagerId,
                                 b_strain ? PARAM_MSG_STRAIN_SHADOW_CHANGED : PARAM_MSG_RULER_SHADOW_CHANGED,
                                 b_new ? 1 : 0, 0);
        break;
    }
    case s_nParamOpAsk:
        p_msg->Result = b_on ? 1 : 0;
        break;
    case s_nParamOpAskProgress:
        if (UCurProgressParam* p_progress = ProgressOf(p_msg))
        {
            p_progress->SetParamText(UMeasParamAdjust::Translate(b_on ? "On" : "Off"));
            p_progress->SetTotal(2);
            p_progress->SetCurrentValue(b_on ? 1 : 0);
        }
        break;
    case s_nParamOpAskPercent:
        p_msg->Result = b_on ? 0 : 100;
        break;
    default:
        break;
    }
}

void UMeasParamMsgProcessor::OnStrainShadowMsg(UMessage* p_msg) { OnShadowMsg(p_msg, true); }

void UMeasParamMsgProcessor::OnRulerShadowMsg(UMessage* p_msg) { OnShadowMsg(p_msg, false); }

void UMeasParamMsgProcessor::OnStrainAutoRimMethodMsg(UMessage* p_msg)
{
    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    const int n_method = p_param->GetAutoRimMethod();
    const int n_code = p_msg->WParam;
    switch (n_code)
    {
    case s_nParamOpAdd:
    case s_nParamOpSub:
    case s_nParamOpSet:
    {
        int n_new = static_cast<int>(p_msg->LParam);
        if (n_code == s_nParamOpAdd)
            n_new = n_method + 1;
        else if (n_code == s_nParamOpSub)
            n_new = n_method - 1;
        // No wrapping or range check happens here: a step up from 2 passes 3 on. The publication
        // therefore reads the method back instead of repeating n_new.
        p_param->SetAutoRimMethod(n_new);
        UMeasParamAdjust::Publish(PARAM_PUB_AUTO_RIM_METHOD, s_nParamNotify, p_param->GetAutoRimMethod());
        break;
    }
    case s_nParamOpAsk:
        p_msg->Result = n_method;
        break;
    case s_nParamOpAskProgress:
        if (UCurProgressParam* p_progress = ProgressOf(p_msg))
        {
            // Method 1 is the trace; any other number is displayed as the ellipse. Positions count
            // from 1 here, unlike the zero-based index of the other parameters.
            p_progress->SetParamText(UMeasParamAdjust::Translate(n_method == 1 ? "Trace" : "Ellipse"));
            p_progress->SetTotal(2);
            p_progress->SetCurrentValue(n_method == 1 ? 1 : 2);
        }
        break;
    case s_nParamOpAskPercent:
        p_msg->Result = n_method == 1 ? 50 : (n_method == 2 ? 100 : 0);
        break;
    default:
        break;
    }
}

void UMeasParamMsgProcessor::OnStrainAutoRimCmdMsg(UMessage*)
{
    // The request's own fields are ignored. The stored method alone picks the ruler, 2 for the
    // ellipse and anything else for the trace.
    const int n_ruler =
        UMeasParamMng::GetInstance()->GetAutoRimMethod() == 2 ? s_nParamEllipseRuler : s_nParamTraceRuler;
    // The layer's cursor message is sent synchronously, so it has been dealt with before the
    // manager receives the menu item that names the ruler and the operation.
    UMeasParamAdjust::SendTo(s_nParamLayerId, PARAM_MSG_CURSOR, 0, 1);
    UMeasParamAdjust::SendTo(s_nParamManagerId, PARAM_MSG_MENU_ITEM, static_cast<short>(n_ruler), s_nParamAutoRimOp);
}

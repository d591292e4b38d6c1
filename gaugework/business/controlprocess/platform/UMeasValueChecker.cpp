/*
 * Tells whether an operation already has a stored value. HasOpValue sends the question on by kind:
 * measurement operations go through their result items, calculations through their item children,
 * and studies ask their sub operations through HasOpValue again. The first hit ends the search.
 * Item questions end at the current store, with a qualifier text built from the current parameters
 * or given by the caller, and without a store the answer is false.
 */
#include "UMeasValueChecker.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBMeasManage.h"
#include "UException.h"
#include "UMeasDataInfo.h"
#include "UMeasDataManager.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"

#include <array>
#include <set>
#include <string>

namespace
{
// Parameters of operations and items that steer the question.
constexpr int32_t kDisplayedResultsParam = 13;
constexpr int32_t kAngleBearingParam = 14;
constexpr int32_t kOwnQualifierParam = 20;
constexpr int32_t kHQEPairParam = 21;

constexpr int32_t kFirstAngle = 1;
constexpr int32_t kLastAngle = 12;
constexpr int32_t kHQEOn = 1;
constexpr int32_t kHQEOff = 2;
constexpr int32_t kMetricE = 0;

// The angles a wall-bearing study entry is asked for, per side: those a
// probe placed on that side can see.
constexpr std::array<int32_t, 8> kLeftSideAngles = {5, 6, 7, 8, 9, 10, 11, 12};
// Both sides share 5, 10, 11 and 12; 6 to 9 are asked only on the left and 1 to 4 only on the
// right.
constexpr std::array<int32_t, 8> kRightSideAngles = {1, 2, 3, 4, 5, 10, 11, 12};

bool IsRAPOp(const UBaseMeasOpDef* p_op)
{
    // The right-atrium pressure is typed in with the patient, never measured:
    // it is known by its (translated) caption.
    std::string str_key = "RAP";
    // The translator takes a writable buffer, hence the local string. The key is translated at
    // each call, so the match holds only while captions are in the same language.
    const char* sz_rap = NLSTranslate(str_key.data());
    return p_op != nullptr && sz_rap != nullptr && std::string(sz_rap) == p_op->GetCaption();
}

UDBMeasManage* CurrentStore() { return UMeasDataManager::Instance()->GetCurMeasDB(); }

// The qualifier text the operation would be measured with now, for the
// angle asked about (1 to 12), or the parameters' angle.
std::string CheckText(const UBaseMeasOpDef* p_op, int32_t n_angle)
{
    UMeasQualifier qualifier;
    UMeasParamMng::GetInstance()->QueryQualifierValueByMeasId(p_op, qualifier);
    // Any other angle, such as the -1 passed for sub operations that bear none, leaves the angle
    // of the parameters in place.
    if (n_angle >= kFirstAngle && n_angle <= kLastAngle)
        qualifier.SetValueByCategory(QUAL_ANGLE, n_angle);
    return qualifier.GetQualifier();
}

// The text with its HQE state turned round: Off becomes On, anything else
// (none included) becomes Off.
std::string TurnedRoundHQE(const std::string& str_text)
{
    UMeasQualifier qualifier(str_text);
    qualifier.ParseQualifierString();
    const int32_t n_hqe = qualifier.GetValueByCategory(QUAL_HQE);
    // On (1) becomes Off (2) and Off becomes On. A text without the state also becomes Off, so
    // turning it twice gives On and not the original text.
    qualifier.SetValueByCategory(QUAL_HQE, n_hqe == kHQEOff ? kHQEOn : kHQEOff);
    return qualifier.GetQualifier();
}

// The studies being asked about, outermost first. A damaged graph may hold
// a study inside itself; asking it again inside its own question could only
// repeat the question, so it then counts as having no value.
class StudyQuestion
{
public:
    explicit StudyQuestion(const UMeasCompositeOpDef* p_study) : m_pStudy(p_study)
    {
        // The insertion fails when the study is already being asked about further out, and that
        // marks this question as a repeat.
        m_bFirst = Asking().insert(p_study).second;
    }
    ~StudyQuestion()
    {
        // Only the question that entered the study removes it. If a repeat did so, the outer
        // question would lose its mark while still running, and a loop could start again.
        if (m_bFirst)
            Asking().erase(m_pStudy);
    }
    // A copy would remove the same mark a second time, possibly too early.
    StudyQuestion(const StudyQuestion&) = delete;
    StudyQuestion& operator=(const StudyQuestion&) = delete;
    bool IsFirst() const { return m_bFirst; }

private:
    static std::set<const UMeasCompositeOpDef*>& Asking()
    {
        // One set serves all questions in the process and has no lock, so studies are to be asked
        // about from one thread at a time.
        static std::set<const UMeasCompositeOpDef*> s_setAsking;
        return s_setAsking;
    }
    const UMeasCompositeOpDef* m_pStudy;
    bool m_bFirst = false;
};

// Relies on the order of the node type values: any type placed between these two counts as an
// item.
bool IsItemNode(int32_t n_type) { return n_type >= MEAS_NODE_MEAS_ITEM_STD && n_type <= MEAS_NODE_ELAS_CALC_ITEM_STD; }
} // namespace

bool UMeasValueChecker::HasValue(int32_t n_op_id, int32_t n_angle)
{
    return HasOpValue(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id), n_angle);
}

bool UMeasValueChecker::HasOpValue(UBaseMeasOpDef* p_op, int32_t n_angle)
{
    if (p_op == nullptr)
        return false;
    // Comes before the tests by kind, so this operation is answered from the patient data whatever
    // kind it has.
    if (IsRAPOp(p_op))
        return HasPatientInfoValue(p_op);
    if (p_op->IsMeasOp())
        return HasMeasValue(dynamic_cast<UMeasOpDef*>(p_op), n_angle);
    if (p_op->IsCalcOp())
        return HasCalcValue(dynamic_cast<UCalcOpDef*>(p_op), n_angle);
    // The angle is not handed on, as a study picks the angles for its sub operations itself.
    if (p_op->IsStudyOp())
        return HasStudyResult(dynamic_cast<UMeasCompositeOpDef*>(p_op));
    return false;
}

bool UMeasValueChecker::HasPatientInfoValue(const UBaseMeasOpDef* p_op)
{
    UDBMeasManage* p_store = CurrentStore();
    if (!IsRAPOp(p_op) || p_store == nullptr)
        return false;
    // -1 means no value, so a lookup that writes nothing also gives false.
    int32_t n_value = -1;
    int32_t n_unit = 0;
    p_store->GetPatientInfo().GetItemValueById(p_op->GetNodeId(), n_value, n_unit);
    return n_value != -1;
}

bool UMeasValueChecker::HasMeasValue(UMeasOpDef* p_meas_op, int32_t n_angle)
{
    ZUF_ASSERT(p_meas_op);
    if (p_meas_op == nullptr)
        return false;
    std::string str_check = CheckText(p_meas_op, n_angle);
    // With this parameter the walk is narrowed by the flag given to the iterator, and the items it
    // yields are taken even if they are not measured items.
    const bool b_displayed_only = p_meas_op->HasParameter(kDisplayedResultsParam);
    const int32_t n_op_id = p_meas_op->GetNodeId();
    const bool b_cpp = UMeasDefFacade::IsCppEllipseOp(n_op_id) || UMeasDefFacade::IsCppTraceOp(n_op_id) ||
                       UMeasDefFacade::IsCppRectangleOp(n_op_id) || UMeasDefFacade::IsCppCopyOp(n_op_id);
    UMeasOpDef::OpResult results(p_meas_op, b_displayed_only);
    while (results.Next())
    {
        const UBaseMeasItemDefEx* p_item = results.CurrTarget();
        if (p_item == nullptr || (!b_displayed_only && !p_item->IsMeasItem()))
            continue;
        // From such an item on, n_angle no longer counts, because the text is built from the item
        // and not from the angle asked about.
        if (p_item->HasParameter(kOwnQualifierParam))
        {
            // The item is filed under its own categories, with the E metric;
            // the items after it are asked with the same text.
            UMeasQualifier own;
            UMeasParamMng::GetInstance()->QueryQualifierValue(p_item, own);
            own.SetValueByCategory(QUAL_METRIC, kMetricE);
            str_check = own.GetQualifier();
        }
        // Colour-pixel values are filed per region: any of them counts.
        if (b_cpp && HasAnyValidValue(p_item->GetNodeId()))
            return true;
        if (HasValidValue(p_item, str_check))
            return true;
        // Items with this parameter count under either HQE state: when the text says Off, a value
        // filed under On is enough.
        if (p_item->HasParameter(kHQEPairParam) && HasValidValue(p_item, TurnedRoundHQE(str_check)))
            return true;
    }
    return false;
}

// Takes the caller's text as it stands: items do not replace it and the other HQE state is not
// tried. A null text is treated as an empty one.
bool UMeasValueChecker::HasMeasQualValue(UMeasOpDef* p_meas_op, const char* sz_qualifier)
{
    ZUF_ASSERT(p_meas_op);
    if (p_meas_op == nullptr)
        return false;
    const std::string str_text = sz_qualifier != nullptr ? sz_qualifier : "";
    UMeasOpDef::OpResult results(p_meas_op);
    while (results.Next())
    {
        const UBaseMeasItemDefEx* p_item = results.CurrTarget();
        if (p_item != nullptr && p_item->IsMeasItem() && HasValidValue(p_item, str_text))
            return true;
    }
    return false;
}

bool UMeasValueChecker::HasCalcQualValue(UCalcOpDef* p_op, const char* sz_qualifier)
{
    if (p_op == nullptr)
        return false;
    const std::string str_text = sz_qualifier != nullptr ? sz_qualifier : "";
    const int32_t n_count = p_op->GetChildsNum();
    for (int32_t n_index = 0; n_index < n_count; ++n_index)
    {
        UPersistDAGData* p_child = p_op->GetChildData(n_index);
        // Children that are not items are passed over, so a nested operation does not add its
        // values here.
        if (p_child == nullptr || !IsItemNode(p_child->GetNodeType()))
            continue;
        if (HasValidValue(dynamic_cast<const UBaseMeasItemDefEx*>(p_child), str_text))
            return true;
    }
    return false;
}

bool UMeasValueChecker::HasCalcValue(UCalcOpDef* p_op, int32_t n_angle)
{
    if (p_op == nullptr)
        return false;
    // The temporary text lives until the call returns, and the callee makes its own string of it,
    // so the pointer stays valid long enough.
    return HasCalcQualValue(p_op, CheckText(p_op, n_angle).c_str());
}

bool UMeasValueChecker::HasStudyResult(UMeasCompositeOpDef* p_comp_op)
{
    ZUF_ASSERT(p_comp_op);
    if (p_comp_op == nullptr)
        return false;
    // Has to be a named object that lives until the return: it keeps the study marked while its
    // sub operations, which may lead back to it, are being asked.
    const StudyQuestion question(p_comp_op);
    if (!question.IsFirst())
        return false;
    const int32_t n_side = UMeasParamMng::GetInstance()->GetMeasSideQualifier();
    // Every sub operation, place holders included (they answer false).
    constexpr int32_t kEveryKind = UBaseMeasOpDef::OP_CUSTOM | UBaseMeasOpDef::OP_MEAS | UBaseMeasOpDef::OP_CALC |
                                   UBaseMeasOpDef::OP_STUDY | UBaseMeasOpDef::OP_PSEUDO |
                                   UBaseMeasOpDef::OP_PLACE_HOLDER;
    UMeasCompositeOpDef::SubOpIterator sub_ops(p_comp_op, kEveryKind, true);
    while (sub_ops.Next())
    {
        UBaseMeasOpDef* p_sub = sub_ops.Current();
        // Only measurement operations with a positive angle parameter are asked per angle. All
        // others are asked once with -1, and a nested study comes back to this method that way.
        if (!p_sub->IsMeasOp() || p_sub->getParameter(kAngleBearingParam) <= 0)
        {
            if (HasOpValue(p_sub, -1))
                return true;
            continue;
        }
        const std::array<int32_t, 8>* p_angles = nullptr;
        if (n_side == QUAL_LOC_LEFT)
            p_angles = &kLeftSideAngles;
        else if (n_side == QUAL_LOC_RIGHT)
            p_angles = &kRightSideAngles;
        // With neither side set there are no angles to try, so the sub operation is skipped and
        // adds nothing to the answer.
        if (p_angles == nullptr)
            continue;
        // On the left this asks 5, 6 and so on up to 12, and stops at the first angle with a
        // value.
        for (int32_t n_angle : *p_angles)
        {
            if (HasOpValue(p_sub, n_angle))
                return true;
        }
    }
    return false;
}

bool UMeasValueChecker::HasValidValue(const UBaseMeasItemDefEx* p_item, const std::string& str_qualifier)
{
    UDBMeasManage* p_store = CurrentStore();
    if (p_item == nullptr || p_store == nullptr)
        return false;
    UMeasDataInfo info;
    info.m_nItemId = p_item->GetNodeId();
    info.m_strQualifier = str_qualifier;
    // The value may have any index; item and qualifier text still have to fit.
    info.m_nIndex = UMeasDataInfo::ANY_INDEX;
    return p_store->HasData(&info);
}

// Asks by item id alone, so a value under any qualifier is enough.
bool UMeasValueChecker::HasAnyValidValue(int32_t n_item_id)
{
    UDBMeasManage* p_store = CurrentStore();
    return p_store != nullptr && p_store->HasMeasDataById(n_item_id);
}

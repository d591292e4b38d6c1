/*
 * Answers the back end's commands and parameter messages and records what they change.
 * AddImageParam and SetParamSource supply the images and the parameter pack that the handlers work
 * on. The load command then rebuilds the label groups and records each image as added and shown;
 * the release command deletes the controllers and empties the image list. Parameter messages read
 * and write the pack in place. Their changes are filed under the first image, so without images
 * the pack still changes but nothing is recorded.
 */
#include "UBackEndSystem.h"

#include "ParamValueRng.h"
#include "UBeImgController.h"
#include "UChangeCollector.h"
#include "UChiefController.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFinegrainQAPostProcHolder.h"
#include "UFinegrainVelmoraParamPack.h"
#include "UParamLabelController.h"
#include "URect.h"

#include <algorithm>
#include <climits>

namespace {
UBackEndSystem* spBackEndSystem = nullptr;

// A change bracket of the chief controller, when there is one.
class ChangeBracket {
public:
    // The chief is looked up once and kept, so begin and end reach the same object.
    ChangeBracket() : m_pChief(UChiefController::Instance())
    {
        if (m_pChief != nullptr)
            m_pChief->OnChangeBegin();
    }
    // Runs on every way out of the scope, which keeps begin and end paired.
    ~ChangeBracket()
    {
        if (m_pChief != nullptr)
            m_pChief->OnChangeEnd();
    }
    // A copy would end the same bracket twice.
    ChangeBracket(const ChangeBracket&) = delete;
    ChangeBracket& operator=(const ChangeBracket&) = delete;

private:
    UChiefController* m_pChief;
};

long long Clamp(long long value, long long low, long long high)
{
    return value > high ? high : (value < low ? low : value);
}

// a + b, held at the ends of the range instead of wrapping.
long long SaturatingAdd(long long a, long long b)
{
    long long sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? LLONG_MAX : LLONG_MIN;
    return sum;
}

long long SaturatingSub(long long a, long long b)
{
    long long difference = 0;
    // Subtracting a negative b can only overflow upwards: 0 - LLONG_MIN gives LLONG_MAX.
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? LLONG_MAX : LLONG_MIN;
    return difference;
}
} // namespace

UBackEndSystem::UBackEndSystem(UObject* parent, const UGUID& guid) : UCommandHandler(nullptr, guid)
{
    if (parent != nullptr)
        ResetParent(parent);
    if (spBackEndSystem != nullptr)
        UException::Assert("0 == spBackEndSystem", "a singleton can only be created once!", __FILE__, __LINE__);
    spBackEndSystem = this;
    mpLabelController = new UParamLabelController(this);
    // The set owns the label controller too; ReleaseControllers deletes it with the others.
    mControllers.insert(mpLabelController);
}

UBackEndSystem::~UBackEndSystem()
{
    {
        // The inner scope closes the bracket before the controllers and images are torn down.
        ChangeBracket bracket;
        UChangeCollector::Instance().RecordChange(GetGUID(), kChangeDestroyed, 0);
    }
    ReleaseControllers();
    // An instance that is not the registered one leaves the registration alone.
    if (spBackEndSystem == this)
        spBackEndSystem = nullptr;
    mImgParamContainer.clear();
}

UBackEndSystem* UBackEndSystem::GetInstance()
{
    return spBackEndSystem;
}

void UBackEndSystem::AnnounceBackEndSystem(UBackEndSystem* system)
{
    if (system == nullptr)
        return;
    ChangeBracket bracket;
    UChangeCollector::Instance().RecordChange(system->GetGUID(), kChangeCreated, 1);
}

// ---- images --------------------------------------------------------------------

void UBackEndSystem::AddImageParam(int index, int left, int top, int right, int bottom)
{
    // Indexes are not checked for duplicates; the lookups return the first match.
    auto param = std::make_unique<UBackEndImgParam>();
    param->guid = UBackEndImgParam::GuidOfIndex(index);
    param->kind = 1;
    param->left = left;
    param->top = top;
    param->right = right;
    param->bottom = bottom;
    mImgParamContainer.push_back(std::move(param));
}

// The container keeps ownership. The pointer survives further additions, since only the unique_ptr
// moves, but not the image's release.
const UBackEndImgParam* UBackEndSystem::FindImageParam(const UGUID& guid) const
{
    for (const auto& param : mImgParamContainer)
        if (param->guid == guid)
            return param.get();
    return nullptr;
}

// All four edges must match exactly; repeated misses return one and the same GUID.
UGUID UBackEndSystem::FindImageParamByRect(const URect& rect) const
{
    for (const auto& param : mImgParamContainer)
        if (param->left == rect.Left() && param->top == rect.Top() && param->right == rect.Right() &&
            param->bottom == rect.Bottom())
            return param->guid;
    static const UGUID s_noImage; // drawn once per process
    return s_noImage;
}

// Gives 0 for an unknown GUID, by which the change observer tells system changes from image
// changes.
int UBackEndSystem::GetImageKind(const UGUID& guid) const
{
    const UBackEndImgParam* param = FindImageParam(guid);
    return param != nullptr ? param->kind : 0;
}

// Leaves rect untouched when the GUID is unknown.
void UBackEndSystem::GetImageRect(const UGUID& guid, URect& rect) const
{
    if (const UBackEndImgParam* param = FindImageParam(guid))
        rect.SetRect(param->left, param->top, param->right, param->bottom);
}

// With left edges 0 and 512 the first image is the left one; with equal edges neither is.
bool UBackEndSystem::IsLeftImage(const UGUID& guid) const
{
    const UBackEndImgParam* match = FindImageParam(guid);
    if (mImgParamContainer.size() < 2 || match == nullptr)
        return false;
    const UBackEndImgParam* other = nullptr;
    // The loop runs to the end, so with more than two images the last different one is compared.
    for (const auto& param : mImgParamContainer)
        if (param->guid != guid)
            other = param.get();
    return other != nullptr && match->left < other->left;
}

// ---- controllers and sources ----------------------------------------------------------

void UBackEndSystem::AddController(UBeImgController* controller)
{
    // Adding a controller twice keeps one entry, so it is deleted once.
    if (controller != nullptr)
        mControllers.insert(controller);
}

void UBackEndSystem::ReleaseControllers()
{
    // The set is emptied before the deletions, so a controller destructor that calls back here
    // finds no half-deleted entries.
    const std::set<UBeImgController*> controllers = std::move(mControllers);
    mControllers.clear();
    // This pointer refers to an element of the set and would dangle after the loop.
    mpLabelController = nullptr;
    for (UBeImgController* controller : controllers)
        delete controller;
}

// Both pointers are borrowed and never deleted here. vmInfo must really point to a
// UFinegrainVMInfo, as the cast checks nothing.
void UBackEndSystem::SetParamSource(UFinegrainVelmoraParamPack* pack, void* vmInfo)
{
    mpParamPack = pack;
    mpVMInfo = static_cast<UFinegrainVMInfo*>(vmInfo);
}

UFinegrain2DParamArea* UBackEndSystem::GetParamArea() const
{
    return mpParamPack != nullptr ? &mpParamPack->m2DParamArea : nullptr;
}

const std::map<std::string, std::vector<std::string>>& UBackEndSystem::GetLabelControllerData() const
{
    // Static, so the returned reference stays valid when there is no controller.
    static const std::map<std::string, std::vector<std::string>> s_none;
    return mpLabelController != nullptr ? mpLabelController->GetGroupTexts() : s_none;
}

void UBackEndSystem::RecordOnFirstImage(int changeId, long long value) const
{
    if (!mImgParamContainer.empty())
        UChangeCollector::Instance().RecordChange(mImgParamContainer.front()->guid, changeId, value);
}

// ---- messages --------------------------------------------------------------------------

void UBackEndSystem::HandleChildRequest(UChildMessage* request)
{
    // LParam carries the address of the GUID asked about. The request is answered here and does
    // not reach the controllers.
    if (request->Message == kReqIsBackEndSystem) {
        const UGUID* asked = reinterpret_cast<const UGUID*>(static_cast<intptr_t>(request->LParam));
        request->Result = asked != nullptr && *asked == GetGUID() ? 1 : 0;
        return;
    }
    bool handled = false;
    for (UBeImgController* controller : mControllers)
        handled = controller->HandleSiblingChildRequest(request) || handled;
    if (!handled)
        UCommandHandler::HandleChildRequest(request);
}

bool UBackEndSystem::OnCommand(int id, short wParam, long long lParam, long long& result)
{
    // Both image commands lie inside the 2672 to 4684 range below, so they must be tested before
    // it.
    if (id == kCmdImageDataLoaded) {
        if (mImgParamContainer.empty())
            UException::Assert("mImgParamContainer.size() > 0", "", __FILE__, __LINE__);
        // The label controller is null once the controllers have been released; the images are
        // still announced then.
        if (mpLabelController != nullptr && !mImgParamContainer.empty())
            mpLabelController->RebuildGroups(mImgParamContainer.front()->guid);
        for (const auto& param : mImgParamContainer) {
            UChangeCollector::Instance().RecordChange(param->guid, kChangeImageAdded, 0);
            UChangeCollector::Instance().RecordChange(param->guid, kChangeImageShown, 1);
        }
        result = 1;
        return true;
    }
    if (id == kCmdImageDataReleased) {
        // Controllers go first, while the images they may refer to still exist.
        ReleaseControllers();
        while (!mImgParamContainer.empty()) {
            const UBackEndImgParam& param = *mImgParamContainer.front();
            // The removal carries the kind because the image can no longer be looked up when the
            // change is delivered. Both records come before the erase, which ends the life of
            // param.
            UChangeCollector::Instance().RecordChange(param.guid, kChangeImageRemoved, param.kind);
            UChangeCollector::Instance().RecordChange(param.guid, kChangeImageShown, 0);
            mImgParamContainer.erase(mImgParamContainer.begin());
        }
        result = 1;
        return true;
    }
    // Declined quietly, whereas an id outside both ranges is reported below.
    if (id >= 1888 && id <= 2671)
        return false;
    if (id >= 2672 && id <= 4684) {
        // The first controller to accept ends the search.
        for (UBeImgController* controller : mControllers)
            if (controller->OnCommand(id, wParam, lParam, result))
                return true;
        return false;
    }
    UException::Assert("false", "unkown parameter adjusting!", __FILE__, __LINE__);
    return false;
}

bool UBackEndSystem::OnParameterAdjusting(int id, short action, long long value)
{
    // The frame is only recorded, not stored, so it needs no pack. The value is cut to 32 bits:
    // 4294967301 becomes 5.
    if (id == kParamCurFrame) {
        RecordOnFirstImage(kParamCurFrame, static_cast<std::int32_t>(value));
        return true;
    }
    if (id != kParamSmoothParamImg && id != kParamSmoothLevel)
        return false;
    // Nothing to adjust before an exam is loaded.
    if (mpParamPack == nullptr)
        return false;
    UFinegrainVelmoraParamPack& pack = *mpParamPack;
    if (id == kParamSmoothParamImg) {
        // Any action but set toggles the flag and ignores value; setting the flag it already has
        // records nothing.
        bool flag = !pack.SmoothParamImg;
        if (action == UChiefController::kActionSet) {
            flag = value != 0;
            if (flag == pack.SmoothParamImg)
                return true;
        }
        pack.SmoothParamImg = flag;
        RecordOnFirstImage(kParamSmoothParamImg, flag ? 1 : 0);
        RecordOnFirstImage(kChangeSmoothing, 0);
        return true;
    }
    // An exam without smoothing levels has no level to store: -1 would be
    // taken as an index by the analysis.
    if (pack.TotalSmoothLevel <= 0)
        return true;
    // Held in 64 bits, so a large step is clamped instead of wrapping.
    const long long old = pack.CurSmoothLeve;
    const long long max = pack.TotalSmoothLevel - 1;
    long long level = old;
    switch (action) {
    case UChiefController::kActionIncrease:
        // With 5 levels and old at 3, a step of 4 gives 7, held at 4; decreasing by 9 gives 0.
        level = Clamp(SaturatingAdd(old, value), 0, max);
        break;
    case UChiefController::kActionDecrease:
        level = Clamp(SaturatingSub(old, value), 0, max);
        break;
    case UChiefController::kActionSet:
        level = Clamp(value, 0, max);
        break;
    default:
        UException::Assert("false", "unkonw ui action!", __FILE__, __LINE__);
        break;
    }
    pack.CurSmoothLeve = static_cast<std::int32_t>(level);
    // A step that ends on the same level, such as an increase at the top, counts as handled but
    // records nothing.
    if (level == old)
        return true;
    RecordOnFirstImage(kParamSmoothLevel, level);
    RecordOnFirstImage(kChangeSmoothing, 0);
    // Called only for a changed level, after the pack holds it.
    UFinegrainQAPostProcHolder::GetInstance()->UpdateAlgmParams();
    return true;
}

// False means the question was not answered, and result is then left as it was.
bool UBackEndSystem::OnParameterAsking(int id, short query, long long arg, long long& result)
{
    if (mpParamPack == nullptr)
        return false;
    // The flag is returned whatever the query is.
    if (id == kParamSmoothParamImg) {
        result = mpParamPack->SmoothParamImg ? 1 : 0;
        return true;
    }
    if (id != kParamSmoothLevel)
        return false;
    if (query == UChiefController::kQueryValue) {
        result = mpParamPack->CurSmoothLeve;
        return true;
    }
    if (query == UChiefController::kQueryRange) {
        // For a range query, arg is the address of the caller's ParamValueRng, which is filled in
        // place.
        ParamValueRng* range = reinterpret_cast<ParamValueRng*>(static_cast<intptr_t>(arg));
        if (range == nullptr)
            return false;
        range->CreateRngVector(0);
        // Three levels append 0, 1 and 2 to both lists; a count of zero appends nothing.
        for (std::int32_t i = 0; i < mpParamPack->TotalSmoothLevel; ++i) {
            range->mValues.push_back(i);
            range->mDispValues.push_back(i);
        }
        // Here result only signals success; the answer itself is in the range object.
        result = 1;
        return true;
    }
    return false;
}

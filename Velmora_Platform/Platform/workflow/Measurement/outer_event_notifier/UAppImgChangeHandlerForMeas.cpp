/*
 * Works through one batch of image changes in a fixed order. Rulers are cleared or finished first;
 * then hidden images and Zuvavir refreshes are handled and their entries taken out. The remaining
 * entries go kind by kind to UMeasImgParamChangeHandler, and a further pass handles the automatic
 * EF kinds. The layer and the screen are told once near the end, after which measurement mode is
 * left if the batch held kind 1.
 */
#include "UAppImgChangeHandlerForMeas.h"

#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasImgParamChangeHandler.h"
#include "UMeasLayer.h"

#include <algorithm>
#include <set>
#include <vector>

namespace
{
using Handler = UMeasImgParamChangeHandler;

constexpr int kMsgClearActiveRuler = 26162;
constexpr int kMsgFinishRulers = 26161;
constexpr int kMsgAutoEFState = 26197;
constexpr short kAutoEFAskActive = 9;
constexpr int kMsgAutoEFRestart = 26198;
constexpr int kMsgAutoEFResume = 26199;
constexpr int kMsgAutoEFUpdate = 26202;
constexpr int kMsgLeaveMeasMode = 16781376;
constexpr long long kLeaveMeasModeParam = 16777224;
constexpr int kPubScreenUpdate = 16777275;

bool Holds(const std::set<AppInterestedImgChange>& kinds, int n_kind)
{
    return kinds.count(static_cast<AppInterestedImgChange>(n_kind)) != 0;
}

bool AnyImageHolds(const AppImgChangeBatch& batch, int n_kind)
{
    return std::any_of(batch.begin(), batch.end(), [&](const auto& entry) { return Holds(entry.second, n_kind); });
}

bool IsHidingKind(int n_kind) { return n_kind == 20 || n_kind == 21 || n_kind == 89; }
} // namespace

UAppImgChangeHandlerForMeas::UAppImgChangeHandlerForMeas() : m_pParamChangeHandler(new UMeasImgParamChangeHandler())
{
}

// Frees the handler made in the constructor. The base class deletes copying, so two objects cannot
// end up deleting the same pointer.
UAppImgChangeHandlerForMeas::~UAppImgChangeHandlerForMeas() { delete m_pParamChangeHandler; }

bool UAppImgChangeHandlerForMeas::IsNeedClearActiveRuler(const AppImgChangeBatch& batch)
{
    return AnyImageHolds(batch, 33) || AnyImageHolds(batch, 117);
}

bool UAppImgChangeHandlerForMeas::IsNeedReleaseModeResource(const AppImgChangeBatch& batch)
{
    return AnyImageHolds(batch, 1);
}

void UAppImgChangeHandlerForMeas::OnChangeHappened(const AppImgChangeBatch& batch)
{
    const Handler& handler = *m_pParamChangeHandler;
    if (IsNeedClearActiveRuler(batch))
        Handler::Send(Handler::s_nMeasLayerId, kMsgClearActiveRuler);
    // Asked once and used twice: the rulers are finished before the image work, while the message
    // to leave measurement mode waits until the phases below have run. The whole batch is
    // searched, including entries that are screened out later.
    const bool b_release = IsNeedReleaseModeResource(batch);
    if (b_release)
        Handler::Send(Handler::s_nMeasLayerId, kMsgFinishRulers, 0);

    // Hidden images and the Zuvavir re-trace first; an image so touched
    // takes no further part. The working batch refers to the caller's
    // entries, so the image ids handed on stay the caller's.
    std::vector<const AppImgChangeBatch::value_type*> vec_working;
    for (const auto& entry : batch)
    {
        // One hiding kind or a 7 takes the whole entry out. An image with kinds 7 and 17 refreshes
        // the Zuvavir images, and its 17 is not handled.
        bool b_screened = false;
        for (const AppInterestedImgChange e_kind : entry.second)
        {
            const int n_kind = static_cast<int>(e_kind);
            if (IsHidingKind(n_kind))
            {
                handler.HandleImageHidden(entry.first);
                b_screened = true;
            }
            else if (n_kind == 7)
            {
                handler.RefreshZuvavirImages();
                b_screened = true;
            }
        }
        if (!b_screened)
            vec_working.push_back(&entry);
    }

    // Shared by the entries of the batch, so that a row can do its work once and skip it for later
    // images.
    Handler::BatchState state;
    for (const auto* p_entry : vec_working)
    {
        const UGUID& img = p_entry->first;
        // Kind 39 has no row in the kind table. It is handled here, ahead of the image's other
        // kinds, and HandleKind then returns false for it.
        if (Holds(p_entry->second, 39))
        {
            if (UMeasLayer* p_layer = handler.GetMeasLayer())
                p_layer->OnBImgColorChanged(img);
        }
        for (const AppInterestedImgChange e_kind : p_entry->second)
            handler.HandleKind(img, e_kind, state);
    }

    // The automatic EF follows the other changes of the batch.
    for (const auto* p_entry : vec_working)
    {
        for (const AppInterestedImgChange e_kind : p_entry->second)
        {
            switch (static_cast<int>(e_kind))
            {
            // A reply of 2 is posted back as lparam 1, a reply of 0 or -1 as 0. The question is
            // sent, not posted, because its answer is needed on the next line.
            case 10: {
                const long long n_active = Handler::Send(Handler::s_nMeasLayerId, kMsgAutoEFState, kAutoEFAskActive);
                Handler::Post(Handler::s_nMeasLayerId, kMsgAutoEFState, 0, n_active > 0 ? 1 : 0);
                break;
            }
            case 13:
                Handler::Post(Handler::s_nMeasLayerId, kMsgAutoEFResume);
                break;
            case 14:
                Handler::Send(Handler::s_nMeasManagerId, kMsgFinishRulers);
                Handler::Send(Handler::s_nMeasManagerId, kMsgLeaveMeasMode, 0, kLeaveMeasModeParam);
                if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
                    p_img != nullptr && !p_img->IsAutoEFFrmFile())
                    p_img->IsSupportAutoEF(nullptr);
                break;
            case 15:
                Handler::Send(Handler::s_nMeasLayerId, kMsgAutoEFUpdate);
                break;
            case 16:
                Handler::Post(Handler::s_nMeasLayerId, kMsgAutoEFRestart);
                break;
            default:
                break;
            }
        }
    }

    // Tests the caller's batch and not vec_working, so a batch of nothing but hidden images is
    // still reported.
    if (!batch.empty())
    {
        if (UMeasLayer* p_layer = handler.GetMeasLayer())
            p_layer->OnAnyImageChanged();
        Handler::Publish(kPubScreenUpdate);
    }
    if (b_release)
        Handler::Send(Handler::s_nMeasManagerId, kMsgLeaveMeasMode, 0, kLeaveMeasModeParam);
}

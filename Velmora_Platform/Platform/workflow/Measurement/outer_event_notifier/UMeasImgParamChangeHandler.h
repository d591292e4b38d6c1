#pragma once

// The procedures that turn one image change into calls on the measurement
// layer (object 2469), the Zuvavir auto-calculation overlays and the
// working measurement store, and into messages to the measurement manager
// (2471) and the measurement receivers around it. It holds no data: all
// state lives in the objects it addresses, and what one batch carries from
// image to image travels in a BatchState the caller owns.
//
// Every procedure copes with a missing layer (the layer steps are skipped,
// with the assertion "p_meas_layer"), a missing image interface and a
// missing store; receivers that no object bears simply answer 0.

#include "AppInterestedImgChange.h"
#include "VelmoraPlatformExport.h"

#include "UGUID.h"

#include <cstdint>
#include <string>

class UMeasImgInterface;
class UMeasLayer;
class UMeasView;
class URulerAutoCalc;

class VELMORA_PLATFORM_EXPORT UMeasImgParamChangeHandler
{
public:
    // The framework objects addressed by id; none of them has to exist.
    static constexpr int s_nMeasLayerId = 2469;
    static constexpr int s_nMeasManagerId = 2471;
    static constexpr int s_nSTQNoticeReceiverId = 2473;
    static constexpr int s_nTypeNoticeReceiverId = 2485;
    static constexpr int s_nMassReceiverId = 2486;
    static constexpr int s_nBreastMassWindowId = 2490;
    static constexpr int s_nThyroidRadarWindowId = 2491;
    static constexpr int s_nQAProcessorId = 2496;
    // Shear-wave samples an image keeps: storage indices 0 to 199.
    static constexpr int s_nSTQSlots = 200;
    // The image side's result buffers hold this many samples.
    static constexpr int s_nResultSamples = 6;

    // What one batch carries from one image's changes to the next.
    struct BatchState
    {
        // The elastography strain update of a frozen elastography frame
        // runs once per batch.
        bool bElastoFrameDone = false;
    };

    UMeasImgParamChangeHandler() = default;

    // --- messages --------------------------------------------------------
    // Every framework message of the image-change handling goes through
    // Deliver, from a temporary object with no parent and id 0. Posted
    // messages are handled after the batch, so they carry values only: the
    // address of an image id goes with synchronous sends and publications
    // alone (SendImage, PublishImage), while the caller's id is alive.
    enum class Delivery
    {
        Send,
        Post,
        Publish,
    };
    static long long Deliver(Delivery e_how, int n_receiver, int n_message, short n_wparam, long long n_lparam);
    static long long Send(int n_receiver, int n_message, short n_wparam = 0, long long n_lparam = 0);
    static void Post(int n_receiver, int n_message, short n_wparam = 0, long long n_lparam = 0);
    static void Publish(int n_message, short n_wparam = 0, long long n_lparam = 0);
    static long long SendImage(int n_receiver, int n_message, short n_wparam, const UGUID& img);
    static void PublishImage(int n_message, const UGUID& img);

    // --- building blocks ------------------------------------------------
    // The layer as it answers 26317; null, with the assertion, when none
    // answers.
    UMeasLayer* GetMeasLayer() const;
    UMeasView* FindMeasView(const UGUID& img) const;
    void AttachAutoCalcOverlay(const UGUID& img) const;
    // The FLC and PF support of the image (SendFLCPFSupport) or of any
    // image (SendGlobalSupport), as a map int -> bool to the manager.
    void SendFLCPFSupport(const UGUID& img) const;
    void SendGlobalSupport() const;

    // --- procedures -----------------------------------------------------
    void HandleImageShown(const UGUID& img) const;
    void HandleImageHidden(const UGUID& img) const;
    void HandleFrameChange(const UGUID& img) const;
    void HandleActiveChange(const UGUID& img) const;
    void HandleBoundChange(const UGUID& img) const;
    // Every Zuvavir image of the image side shown again.
    void RefreshZuvavirImages() const;
    void StoreSTQGroups(const UGUID& img, bool b_with_notice) const;
    void StoreQASData(const UGUID& img) const;
    void StoreQIMTData(const UGUID& img) const;
    void StoreLSTData(const UGUID& img) const;

    // The kind's row of the main pass; false, with nothing done, for a kind
    // without a row.
    bool HandleKind(const UGUID& img, AppInterestedImgChange e_kind, BatchState& state) const;

    // The shear-wave exam category of a source exam-mode name (exact
    // match); -1 for a name outside the table.
    static int32_t STQExamCategory(const std::string& str_source_exam_mode);

private:
    using KindProc = void (UMeasImgParamChangeHandler::*)(const UGUID& img, BatchState& state) const;
    struct KindRow
    {
        // The kinds of the row, ended by 0 (no kind has that number).
        int32_t aKinds[7];
        KindProc pProc;
    };
    static const KindRow s_aKindRows[];
    struct STQCategoryRow
    {
        const char* szSourceExamMode;
        int32_t nCategory;
    };
    static const STQCategoryRow s_aSTQCategories[];

    static UMeasImgInterface* ImgInterface();
    // The image's type; -1 without an image interface.
    static int TypeOf(const UGUID& img);
    // Runs the layer step when there is a layer.
    template <typename Step> void WithLayer(Step step) const;
    // Runs the overlay step when the image has an overlay (and, with
    // b_zuvavir_only, when it is a Zuvavir image).
    template <typename Step> void WithOverlay(const UGUID& img, bool b_zuvavir_only, Step step) const;
    // 26207 to its receiver for images of types 4 and 7.
    void SendTypeNotice(const UGUID& img) const;
    // 26281 to the manager while elastography is on.
    void UpdateElastoStrain(long long n_lparam) const;
    void AdjustRelatedBImages(const UGUID& img) const;
    // The overlay added for the view (and told of the frame) when the image
    // side has automatic calculation or automatic VTI on.
    void AddOverlayForFrame(const UGUID& img, UMeasView* p_view) const;

    // --- the rows of the main pass, in table order ----------------------
    void RowClearScreen(const UGUID& img, BatchState& state) const;
    void RowImgSwitch(const UGUID& img, BatchState& state) const;
    void RowFrame(const UGUID& img, BatchState& state) const;
    void RowActive(const UGUID& img, BatchState& state) const;
    void RowShow(const UGUID& img, BatchState& state) const;
    void RowBound(const UGUID& img, BatchState& state) const;
    void RowDistanceScale(const UGUID& img, BatchState& state) const;
    void RowContent(const UGUID& img, BatchState& state) const;
    void RowHRev(const UGUID& img, BatchState& state) const;
    void RowVRev(const UGUID& img, BatchState& state) const;
    void RowRotation(const UGUID& img, BatchState& state) const;
    void RowHOffset(const UGUID& img, BatchState& state) const;
    void RowVOffset(const UGUID& img, BatchState& state) const;
    void RowShape(const UGUID& img, BatchState& state) const;
    void RowDepth(const UGUID& img, BatchState& state) const;
    void RowTrapezium(const UGUID& img, BatchState& state) const;
    void RowColourSpeedScope(const UGUID& img, BatchState& state) const;
    void RowPrepareViews(const UGUID& img, BatchState& state) const;
    void RowElastoMap(const UGUID& img, BatchState& state) const;
    void RowElastoFrame(const UGUID& img, BatchState& state) const;
    void RowElastoStrain(const UGUID& img, BatchState& state) const;
    void RowElastoParam(const UGUID& img, BatchState& state) const;
    void RowElastoType(const UGUID& img, BatchState& state) const;
    void RowElastoStrainReset(const UGUID& img, BatchState& state) const;
    void RowSTQNotified(const UGUID& img, BatchState& state) const;
    void RowSTQ(const UGUID& img, BatchState& state) const;
    void RowLST(const UGUID& img, BatchState& state) const;
    void RowLSTClear(const UGUID& img, BatchState& state) const;
    void RowAdjust(const UGUID& img, BatchState& state) const;
    void RowKeenPFStart(const UGUID& img, BatchState& state) const;
    void RowKeenPFRestFrame(const UGUID& img, BatchState& state) const;
    void RowKeenPFValsalvaFrame(const UGUID& img, BatchState& state) const;
    void RowNothing(const UGUID& img, BatchState& state) const;
    void RowKeenPFReset(const UGUID& img, BatchState& state) const;
    void RowVolume(const UGUID& img, BatchState& state) const;
    void RowBreastResult(const UGUID& img, BatchState& state) const;
    void RowBreastResultView(const UGUID& img, BatchState& state) const;
    void RowThyroidResult(const UGUID& img, BatchState& state) const;
    void RowThyroidResultView(const UGUID& img, BatchState& state) const;
    void RowMTimeScale(const UGUID& img, BatchState& state) const;
    void RowMStartDepth(const UGUID& img, BatchState& state) const;
    void RowMDepth(const UGUID& img, BatchState& state) const;
    void RowDCalibrateAngle(const UGUID& img, BatchState& state) const;
    void RowDBaseLine(const UGUID& img, BatchState& state) const;
    void RowDTimeScale(const UGUID& img, BatchState& state) const;
    void RowAutoCalcOnOff(const UGUID& img, BatchState& state) const;
    void RowKeenVTIOnOff(const UGUID& img, BatchState& state) const;
    void RowAutoCalcCycle(const UGUID& img, BatchState& state) const;
    void RowAutoCalcLoop(const UGUID& img, BatchState& state) const;
    void RowDVelocityScale(const UGUID& img, BatchState& state) const;
    void RowDTraceArea(const UGUID& img, BatchState& state) const;
    void RowDTrace(const UGUID& img, BatchState& state) const;
    void RowDSampleGate(const UGUID& img, BatchState& state) const;
    void RowTVITimeScale(const UGUID& img, BatchState& state) const;
    void RowTVIBaseLine(const UGUID& img, BatchState& state) const;
    void RowAdjustWithRelated(const UGUID& img, BatchState& state) const;
    void RowRelatedAdjust(const UGUID& img, BatchState& state) const;
    void RowQIMT(const UGUID& img, BatchState& state) const;
    void RowQAS(const UGUID& img, BatchState& state) const;
    void RowManagerNotice(const UGUID& img, BatchState& state) const;
    void RowAutoFHR(const UGUID& img, BatchState& state) const;
    void RowFinishRuler(const UGUID& img, BatchState& state) const;
    void RowQACommand14(const UGUID& img, BatchState& state) const;
    void RowQACommand13(const UGUID& img, BatchState& state) const;
};

/*
 * Plays out the expected reaction to an image change by sending messages and calling the layer,
 * the overlays and the image interface itself. KindTable pairs kind numbers with actions; an
 * action gets an Oracle and an image id and is put together from blocks such as Shown, Bound and
 * Frame, which rest on Send, Layer and Overlay. The Oracle holds just two pointers, while the
 * overlays live in a shared manager, so what one run changes there is seen by the next unless the
 * world is rebuilt. Steps must keep their order, since later ones look up views and overlays that
 * earlier ones may have created.
 */
#pragma once

// The tests' own copy of what each kind of image change must do, written
// step by step from the measurement side's contract: messages from a
// plain object, the layer's and the overlays' operations called directly.
// Run on a world that matches the one the handler gets, it yields the
// journal the handler must produce.

#include "ImgChangeWorld.h"

#include "UMeasConfig.h"

#include <functional>
#include <map>
#include <vector>

namespace imgchange_test
{
class Oracle
{
public:
    // Neither object is owned, so both must outlive the Oracle. The layer may be null: Layer and
    // View check for it.
    Oracle(UMeasLayer* p_layer, JournalImgInterface* p_img) : m_pLayer(p_layer), m_pImg(p_img) {}

    // --- messages, each from a temporary object with no parent and id 0
    static long long Send(int n_to, int n_message, short n_w = 0, long long n_l = 0)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(n_to, n_message, n_w, n_l);
    }
    // The message carries the address of the id, not a copy, so img must stay alive until the
    // message has been handled.
    static long long SendImage(int n_to, int n_message, short n_w, const UGUID& img)
    {
        return Send(n_to, n_message, n_w, static_cast<long long>(reinterpret_cast<intptr_t>(&img)));
    }
    // The callers here pass plain numbers and no addresses, so nothing has to outlive the call.
    // Keep it that way: a posted address of a local could be read too late.
    static void Post(int n_to, int n_message, short n_w = 0, long long n_l = 0)
    {
        UObject sender(nullptr, 0);
        sender.PostMessage(n_to, n_message, n_w, n_l);
    }
    static void Publish(int n_message, short n_w = 0, long long n_l = 0)
    {
        UObject sender(nullptr, 0);
        sender.PublishMessage(n_message, n_w, n_l);
    }
    static void PublishImage(int n_message, const UGUID& img)
    {
        Publish(n_message, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&img)));
    }

    // --- building blocks
    int Type(const UGUID& img) const { return m_pImg != nullptr ? static_cast<int>(m_pImg->GetImgType(img)) : -1; }
    // Without a layer the step is skipped, but the caller's messages and overlay steps still go
    // out.
    void Layer(const std::function<void(UMeasLayer*)>& step) const
    {
        if (m_pLayer != nullptr)
            step(m_pLayer);
    }
    // Null both without a layer and when no view matches the image, so callers have to test the
    // result.
    UMeasView* View(const UGUID& img) const
    {
        return m_pLayer != nullptr ? m_pLayer->FindMatchedMeasView(img) : nullptr;
    }
    // The overlay step; with b_zuvavir only on a Zuvavir image.
    void Overlay(const UGUID& img, bool b_zuvavir, const std::function<void(URulerAutoCalc*)>& step) const
    {
        // The type is asked before the manager. Without an image interface Type gives -1, so a
        // step limited to type 2 is then skipped as well.
        if (b_zuvavir && Type(img) != 2)
            return;
        if (URulerAutoCalc* p = UMeasAutoCalcMng::GetInstance()->GetAutoCalcRuler(img))
            step(p);
    }
    void TypeNotice(const UGUID& img) const
    {
        if (Type(img) == 4 || Type(img) == 7)
            Send(2485, 26207);
    }
    // The value is handed on as it is: kind 50 passes 1, kinds 43, 44, 48 and 49 pass 0. The
    // elasto question is asked without an image, unlike in Active.
    void Strain(long long n_l) const
    {
        if (m_pImg != nullptr && m_pImg->IsElastoOn())
            Send(2471, 26281, 0, n_l);
    }
    // Asks whether there is any supported image at all, FLC under key 0 and PF under key 1. The
    // map is a local whose address is sent, so this must stay a synchronous message. It needs an
    // image interface.
    void GlobalSupport() const
    {
        std::map<int, bool> support;
        support[0] = m_pImg->HasSupportedFLCImg();
        support[1] = m_pImg->HasSupportedPFImg();
        Send(2471, 26265, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&support)));
    }
    // Same message and keys as GlobalSupport, but the answers are for this one image.
    void FLCPFSupport(const UGUID& img) const
    {
        std::map<int, bool> support;
        support[0] = m_pImg->IsSupportedFLC(img);
        support[1] = m_pImg->IsSupportedPF(img);
        Send(2471, 26265, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&support)));
    }
    void Attach(const UGUID& img) const
    {
        UMeasView* p_view = View(img);
        if (p_view == nullptr)
        {
            // Asks once for a view and then looks again. If there is still none, the method ends
            // without adding an overlay.
            Send(2469, 26300);
            p_view = View(img);
        }
        if (p_view == nullptr)
            return;
        UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(img, p_view);
        // The layer is raised before the view, so the view's call comes last.
        Layer([](UMeasLayer* p) { p->PopToTop(); });
        p_view->PopToTop();
    }
    void Shown(const UGUID& img) const
    {
        PublishImage(5558, img);
        Layer([&](UMeasLayer* p) { p->OnImageShow(img, false); });
        // Attach comes before the overlay step below, so an overlay created here also gets the
        // show notice. An image of type 2 with both switches off gets no new overlay, but one it
        // already has is still told.
        if (m_pImg != nullptr && Type(img) == 2 && (m_pImg->IsAutoCalcON(img) || m_pImg->IsKeenVTION(img)))
            Attach(img);
        Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgAddedOrShowChanged(); });
        FLCPFSupport(img);
    }
    void Hidden(const UGUID& img) const
    {
        PublishImage(5559, img);
        Layer([&](UMeasLayer* p) { p->OnImageHide(img); });
        Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgDestroyedOrHideChanged(); });
        TypeNotice(img);
        // These two messages go out for an image of any type; just the overlay step and TypeNotice
        // above look at the type.
        SendImage(2486, 26225, 0, img);
        Send(2486, 26220);
    }
    void Bound(const UGUID& img) const
    {
        PublishImage(5561, img);
        Layer([&](UMeasLayer* p) { p->OnImageBoundChanged(img); });
        Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgBoundRectChanged(); });
        TypeNotice(img);
    }
    void Active(const UGUID& img) const
    {
        Layer([&](UMeasLayer* p) { p->OnImgActiveChanged(img); });
        Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgActiveStatusChanged(); });
        // All three conditions must hold: dual mode, elasto on for this image, and a type for this
        // image that differs from the one given without an image.
        if (m_pImg->IsSWEIDualImageMode() && m_pImg->IsElastoOn(img) &&
            m_pImg->GetSWEIElasType(img) != m_pImg->GetSWEIElasType())
        {
            Publish(5482);
            Publish(5422, 0, 1);
        }
    }
    // For an overlay that did not exist when Frame gave its own notice, so the new one hears of
    // the frame as well. If the manager returns none, nothing follows.
    void AddForFrame(const UGUID& img, UMeasView* p_view) const
    {
        if (URulerAutoCalc* p = UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(img, p_view))
            p->OnDImgFrameChanged();
    }
    void Frame(const UGUID& img) const
    {
        PublishImage(5562, img);
        // When measuring cannot be entered, 5460 is published and the rest is left out. Past this
        // point the image interface is known to exist, so the code below uses it without a check.
        if (m_pImg == nullptr || !m_pImg->CanEnterMeas())
        {
            PublishImage(5460, img);
            return;
        }
        // The answer must be exactly 1, whereas the row of kind 49 accepts any value but 0. The
        // adjustment comes before the layer hears of the frame.
        if (Send(2471, 26120) == 1)
            UMeasParamMng::GetInstance()->AdjustPWScopeOnEnterMeas();
        Layer([&](UMeasLayer* p) { p->OnImageFrameChanged(img); });
        if (Type(img) == 0)
        {
            const int n_rest = m_pImg->GetKeenPFRestFrmNo(img);
            const int n_vals = m_pImg->GetKeenPFValsalvaFrmNo(img);
            // Frame number 0 counts as set, and one of the two is enough: 2 and -1 pass, -1 and -1
            // do not. The flags sent come from separate state queries, not from these numbers.
            if (n_rest >= 0 || n_vals >= 0)
            {
                const bool a = m_pImg->IsKeenPFRestFrmState(img);
                const bool b = m_pImg->IsKeenPFValsFrmState(img);
                // The same message and flags either way; only the background application waits for
                // the receiver.
                if (UMeasConfig::Instance()->IsBackApp())
                    Send(2486, 26217, a ? 1 : 0, b ? 1 : 0);
                else
                    Post(2486, 26217, a ? 1 : 0, b ? 1 : 0);
            }
        }
        if (Type(img) == 2)
        {
            // Looked up once and kept. An overlay found here is told now and shuts out the block
            // below, so it is not told twice for one frame.
            URulerAutoCalc* o = UMeasAutoCalcMng::GetInstance()->GetAutoCalcRuler(img);
            if (o != nullptr)
                o->OnDImgFrameChanged();
            // A new overlay needs an image with some width, no overlay yet and one of the two
            // switches on.
            const URect r = m_pImg->GetImgBoundRect(img);
            if (r.Right() - r.Left() > 0 && o == nullptr && (m_pImg->IsAutoCalcON(img) || m_pImg->IsKeenVTION(img)))
            {
                if (UMeasView* p_view = View(img))
                {
                    AddForFrame(img, p_view);
                }
                else
                {
                    // Without a view the image is shown first, with true where the later call
                    // passes false, and the view is looked up again. If there is still none, no
                    // overlay is added.
                    Layer([&](UMeasLayer* p) { p->OnImageShow(img, true); });
                    if (UMeasView* p_shown = View(img))
                        AddForFrame(img, p_shown);
                }
            }
        }
        const int n_type = Type(img);
        if (n_type == 1 || n_type == 2 || n_type == 6)
        {
            // A width of zero, such as left and right both 200, hides the image. Otherwise an
            // existing view is told of a new rectangle only if it differs from its own, and a
            // missing view leads to a show. For type 2 this runs after the block above, so a view
            // made there is found here and the image is not shown again.
            const URect r = m_pImg->GetImgBoundRect(img);
            if (r.Right() == r.Left())
                Layer([&](UMeasLayer* p) { p->OnImageHide(img); });
            else if (UMeasView* p_view = View(img))
            {
                if (p_view->GetBoundRect() != r)
                    Layer([&](UMeasLayer* p) { p->OnImageBoundChanged(img); });
            }
            else
                Layer([&](UMeasLayer* p) { p->OnImageShow(img, false); });
        }
    }
    // Only images of type 0 in the list are told. The list is taken as it comes: if it names img
    // itself and that is of type 0, kind 176 tells it twice, once in the row and once here.
    void RelatedB(const UGUID& img) const
    {
        std::vector<UGUID> vec_related;
        m_pImg->GetRelativeImgList(img, vec_related);
        for (const UGUID& id : vec_related)
        {
            if (Type(id) == 0)
                Layer([&](UMeasLayer* p) { p->OnImgAdjusted(id); });
        }
    }

    using Row = std::function<void(const Oracle&, const UGUID&)>;
    // The kind table of the main pass, one entry per row in the table's
    // order, each with the kinds it covers.
    struct KindRow
    {
        // ImgChangeKindTableTest builds its test names from these numbers and knows the empty row
        // by exactly 66 and 67, so regrouping kinds there also means changing that test.
        std::vector<int> vecKinds;
        Row action;
    };
    // The table is built on the first call and then shared, so it is ready even while the
    // parameterised tests are being registered before main.
    static const std::vector<KindRow>& KindTable();

private:
    UMeasLayer* m_pLayer;
    JournalImgInterface* m_pImg;
};

inline const std::vector<Oracle::KindRow>& Oracle::KindTable()
{
    using O = Oracle;
    // Makes a row from a layer method that takes just the image id. The method pointer is captured
    // by value because the returned lambda stays in the table long after this call has ended.
    auto layer = [](void (UMeasLayer::*op)(const UGUID&)) {
        return [op](const O& o, const UGUID& img) { o.Layer([&](UMeasLayer* p) { (p->*op)(img); }); };
    };
    // The actions can read the private m_pImg because they are written inside a member function.
    // Most that use it do not check it, so running the table needs an image interface.
    static const std::vector<KindRow> s_rows = {
        {{2},
         [](const O&, const UGUID&) {
             // 26264 goes to one receiver, 26269 to three in this order.
             Send(2471, 26264);
             Send(2471, 26269);
             Send(2490, 26269);
             Send(2491, 26269);
         }},
        {{5},
         [](const O& o, const UGUID& img) {
             // Support is reported before the active change; the row of kind 23 does it the other
             // way round, after Bound.
             o.GlobalSupport();
             o.Active(img);
             Send(2486, 26220);
         }},
        {{17}, [](const O& o, const UGUID& img) { o.Frame(img); }},
        {{18}, [](const O& o, const UGUID& img) { o.Active(img); }},
        {{22, 27, 116, 121}, [](const O& o, const UGUID& img) { o.Shown(img); }},
        {{23},
         [](const O& o, const UGUID& img) {
             o.Bound(img);
             o.GlobalSupport();
         }},
        {{25, 33, 117},
         [](const O& o, const UGUID& img) {
             // The three kinds share these steps. For 33 and 117 ImgChangeKindTableTest sends
             // 26162 to 2469 before running the row, so that message does not belong here.
             PublishImage(5564, img);
             o.Layer([&](UMeasLayer* p) { p->OnImgDistanceScaleChanged(img); });
             o.TypeNotice(img);
         }},
        {{26}, layer(&UMeasLayer::OnImgContentChanged)},
        {{28}, layer(&UMeasLayer::OnImageHRevChanged)},
        {{29, 122},
         [](const O& o, const UGUID& img) {
             o.Layer([&](UMeasLayer* p) { p->OnImageVRevChanged(img); });
             o.Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgVRevChanged(); });
         }},
        {{30}, layer(&UMeasLayer::OnBImgRotation)},
        {{31}, layer(&UMeasLayer::OnBImgHOffset)},
        {{32}, layer(&UMeasLayer::OnBImgVOffset)},
        {{34, 35}, layer(&UMeasLayer::OnBImgShapeChanged)},
        {{36}, layer(&UMeasLayer::OnBImgDepthChanged)},
        {{37}, layer(&UMeasLayer::OnBImgTrapeziumChanged)},
        {{40}, layer(&UMeasLayer::OnBCImgSpeedScopeChanged)},
        {{41}, [](const O&, const UGUID&) { Send(2469, 26300); }},
        {{42, 47}, [](const O&, const UGUID&) { Send(2469, 26303); }},
        {{43},
         [](const O& o, const UGUID& img) {
             if (!o.m_pImg->IsImgRealTime(img))
                 o.Strain(0);
         }},
        {{44}, [](const O& o, const UGUID&) { o.Strain(0); }},
        {{48},
         [](const O& o, const UGUID&) {
             o.Strain(0);
             Send(2469, 26303);
         }},
        {{49},
         [](const O& o, const UGUID&) {
             // Starts with the steps of kind 48, then publishes the same pair as Active does.
             o.Strain(0);
             Send(2469, 26303);
             Publish(5482);
             Publish(5422, 0, 1);
             if (Send(2471, 26120) != 0)
                 Send(2471, 26183);
         }},
        {{50}, [](const O& o, const UGUID&) { o.Strain(1); }},
        // Without a store and an exam mode of the table the shear-wave,
        // LST, QIMT and QAS rows only ask; the storage tests follow them
        // into the store.
        {{52},
         [](const O& o, const UGUID& img) {
             // The groups are dropped afterwards; the query itself is the step. Kind 53 differs
             // only in passing false.
             std::vector<UElasSpcMeasGroupData> groups;
             o.m_pImg->GetSTQData(img, groups, true);
         }},
        {{53},
         [](const O& o, const UGUID& img) {
             std::vector<UElasSpcMeasGroupData> groups;
             o.m_pImg->GetSTQData(img, groups, false);
         }},
        {{54},
         [](const O& o, const UGUID& img) {
             UElasRptTableData table;
             o.m_pImg->GetElasLSTData(img, table);
         }},
        {{55}, layer(&UMeasLayer::OnImgAdjusted)},
        {{56, 171, 173, 181}, layer(&UMeasLayer::OnImgAdjusted)},
        {{63}, [](const O&, const UGUID&) { Send(2486, 26218); }},
        {{64},
         [](const O& o, const UGUID& img) {
             // This message goes out in any case; only the posted one depends on the image's
             // state. Kind 65 sends it with 1 as the last value and checks the other state.
             Send(2486, 26216);
             if (o.m_pImg->IsKeenPFRestFrmState(img))
                 Post(2486, 26116, 4);
         }},
        {{65},
         [](const O& o, const UGUID& img) {
             Send(2486, 26216, 0, 1);
             if (o.m_pImg->IsKeenPFValsFrmState(img))
                 Post(2486, 26116, 4);
         }},
        {{66, 67}, [](const O&, const UGUID&) {}},
        {{69}, [](const O&, const UGUID&) { Send(2486, 26220); }},
        {{88, 90, 91},
         [](const O& o, const UGUID& img) {
             o.Layer([&](UMeasLayer* p) { p->OnVolumeImgParamChanged(img); });
             o.TypeNotice(img);
         }},
        {{97}, [](const O&, const UGUID& img) { SendImage(2486, 26225, 0, img); }},
        {{98},
         [](const O&, const UGUID& img) {
             Send(2469, 26304);
             SendImage(2486, 26223, 0, img);
         }},
        {{107}, [](const O&, const UGUID& img) { SendImage(2486, 26225, 1, img); }},
        {{108},
         [](const O&, const UGUID& img) {
             // Kinds 107 and 108 repeat 97 and 98 with 1 in place of 0 as the short parameter;
             // 26304 has no such parameter here and stays the same.
             Send(2469, 26304);
             SendImage(2486, 26223, 1, img);
         }},
        {{118}, layer(&UMeasLayer::OnMImgTimeScaleChanged)},
        {{119}, layer(&UMeasLayer::OnMImgStartDepthChanged)},
        {{120}, layer(&UMeasLayer::OnMImgDepthChanged)},
        {{123},
         [](const O& o, const UGUID& img) {
             o.Layer([&](UMeasLayer* p) { p->OnDImgCalibrateAngleChanged(img); });
             o.Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgCalibrateAngleChanged(); });
         }},
        {{124},
         [](const O& o, const UGUID& img) {
             o.Layer([&](UMeasLayer* p) { p->OnDImgBaseLinePosChanged(img); });
             o.Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgBaseLinePosChanged(); });
         }},
        {{125},
         [](const O& o, const UGUID& img) {
             o.Layer([&](UMeasLayer* p) { p->OnDImgTimeScaleChanged(img); });
             o.Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgTimeScaleChanged(); });
         }},
        {{126},
         [](const O& o, const UGUID& img) {
             // With the switch off nothing at all happens, not even the clearing below.
             if (!o.m_pImg->IsAutoCalcON(img))
                 return;
             // The overlay of the other mode is cleared before Attach adds one for this mode. Kind
             // 127 is the mirror image, clearing the automatic overlay instead.
             UMeasAutoCalcMng::GetInstance()->ClearKeenVTIRuler();
             if (o.Type(img) == 2)
                 o.Attach(img);
             // Asked for by its own mode and outside the type test, so an overlay that is already
             // there is told even if Attach did not run.
             if (URulerAutoCalc* p = UMeasAutoCalcMng::GetInstance()->GetOnlyAutoCalcRuler(img))
                 p->OnDImgAutoCalcOnOffChanged();
         }},
        {{127},
         [](const O& o, const UGUID& img) {
             if (!o.m_pImg->IsKeenVTION(img))
                 return;
             UMeasAutoCalcMng::GetInstance()->ClearAutoCalcRuler();
             if (o.Type(img) == 2)
                 o.Attach(img);
             if (URulerAutoCalc* p = UMeasAutoCalcMng::GetInstance()->GetKeenVTIRuler(img))
                 p->OnDImgAutoCalcOnOffChanged();
         }},
        {{128},
         [](const O& o, const UGUID& img) {
             o.Overlay(img, false, [](URulerAutoCalc* p) { p->OnDImgAutoCalcCycleChanged(); });
         }},
        {{129},
         [](const O& o, const UGUID& img) {
             o.Overlay(img, false, [](URulerAutoCalc* p) { p->OnDImgAutoCalcLoopChanged(); });
         }},
        {{130},
         [](const O& o, const UGUID& img) {
             o.Layer([&](UMeasLayer* p) { p->OnDImgVelocityScaleChanged(img); });
             // No type limit here, unlike kinds 123 to 125: any image that has an overlay passes
             // the change on to it.
             o.Overlay(img, false, [](URulerAutoCalc* p) { p->OnDImgVelocityScaleChanged(); });
         }},
        {{131},
         [](const O& o, const UGUID& img) {
             o.Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgTraceAreaChanged(); });
         }},
        {{132, 133, 136, 137},
         [](const O& o, const UGUID& img) {
             o.Overlay(img, true, [](URulerAutoCalc* p) { p->OnDImgTraceChanged(); });
         }},
        {{134}, layer(&UMeasLayer::OnDImgSampleGateChanged)},
        {{143}, layer(&UMeasLayer::OnTVIImgTimeScaleChanged)},
        {{144, 150, 151, 152, 154, 157}, layer(&UMeasLayer::OnTVIImgBaseLinePosChanged)},
        {{176},
         [](const O& o, const UGUID& img) {
             o.Layer([&](UMeasLayer* p) { p->OnImgAdjusted(img); });
             o.RelatedB(img);
         }},
        {{177}, [](const O& o, const UGUID& img) { o.RelatedB(img); }},
        {{179},
         [](const O& o, const UGUID& img) {
             // The array has six places and n_count starts at the same number; the two must be
             // changed together.
             double samples[6] = {};
             int n_count = 6;
             int n_side = -1;
             double a = 0.0;
             double b = 0.0;
             double c = 0.0;
             o.Layer([&](UMeasLayer* p) { p->GetBImgQIMTMeasResult(img, a, b, samples, n_count, n_side, c); });
         }},
        {{180},
         [](const O& o, const UGUID& img) {
             bool b_location = false;
             double samples[6] = {};
             int n_count = 6;
             double a = 0.0;
             double b = 0.0;
             // The location is only asked for: both queries below follow whatever b_location
             // becomes.
             o.m_pImg->GetBImgQASLocation(img, b_location);
             o.m_pImg->GetBImgQASDispResult(img, a, b, samples, n_count);
             // Set back so the second query starts from the full array length, whatever the first
             // one did to the count.
             n_count = 6;
             o.m_pImg->GetBImgQASDiamResult(img, a, b, samples, n_count);
         }},
        {{182, 183, 184, 185, 186}, [](const O&, const UGUID&) { Send(2471, 26353); }},
        {{188},
         [](const O& o, const UGUID&) {
             if (!o.m_pImg->IsImgFrozen())
                 return;
             // Starts as false, so a query that leaves it untouched posts nothing.
             bool b_on = false;
             o.m_pImg->GetAutoFHRSwitchState(b_on);
             if (b_on)
                 Post(2471, 26354);
         }},
        {{190},
         [](const O&, const UGUID&) {
             Send(2469, 26161);
             Send(2471, 26183);
         }},
        {{214}, [](const O&, const UGUID&) { Send(2496, 26135, 14); }},
        {{215}, [](const O&, const UGUID&) { Send(2496, 26135, 13); }},
    };
    return s_rows;
}
} // namespace imgchange_test

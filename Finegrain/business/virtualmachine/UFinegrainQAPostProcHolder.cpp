/*
 * Holds one post-processor for the whole process and passes calls on to it. Create builds it from
 * the parameter pack and the machine info, DestroyPostProc drops it, and between the two the
 * forwarders hand their arguments over unchanged. Record pointers taken from the getters belong to
 * the post-processor's own store, so they die with it and must be fetched again after Create or
 * DestroyPostProc.
 */
#include "UFinegrainQAPostProcHolder.h"

#include "UImgImpFinegrainQAPostProc.h"

UFinegrainQAPostProcHolder* UFinegrainQAPostProcHolder::GetInstance()
{
    // Built on the first call and destroyed at program exit, together with a post-processor that
    // is still held then.
    static UFinegrainQAPostProcHolder holder;
    return &holder;
}

UFinegrainQAPostProcHolder::UFinegrainQAPostProcHolder() = default;

// Defined here, where the post-processor's type is complete: the header just forward-declares it,
// and unique_ptr needs the full type to delete it.
UFinegrainQAPostProcHolder::~UFinegrainQAPostProcHolder() = default;

UImgImpFinegrainQAPostProc* UFinegrainQAPostProcHolder::Create(UFinegrainVelmoraParamPack* pack,
                                                               UFinegrainVMInfo* info)
{
    // The old one goes first: it unloads its plug-in before the new one
    // loads it again, and its planes and results are freed.
    DestroyPostProc();
    mpPostProc = std::make_unique<UImgImpFinegrainQAPostProc>(pack, info);
    // The caller gets a plain pointer without ownership; it dangles after the next Create or
    // DestroyPostProc.
    return mpPostProc.get();
}

void UFinegrainQAPostProcHolder::DestroyPostProc()
{
    // Resetting an empty pointer does nothing, so Create can call this without asking first.
    mpPostProc.reset();
}

bool UFinegrainQAPostProcHolder::SetCurFrame(std::int32_t frame)
{
    // False also comes back when the frame is already the current one.
    return mpPostProc != nullptr && mpPostProc->SetCurFrame(frame);
}

float UFinegrainQAPostProcHolder::GetMMPerPixel() const
{
    return mpPostProc != nullptr ? mpPostProc->GetMMPerPixel() : 0.0f;
}

bool UFinegrainQAPostProcHolder::UpdateAlgmParams()
{
    return mpPostProc != nullptr && mpPostProc->UpdateAlgmParams();
}

bool UFinegrainQAPostProcHolder::ProcessForVessleDensity(std::int32_t frame, std::int32_t kind, const UPoint* points,
                                                        std::int32_t count)
{
    return mpPostProc != nullptr && mpPostProc->ProcessForVessleDensity(frame, kind, points, count);
}

bool UFinegrainQAPostProcHolder::ProcessForVessleDensityRatio(std::int32_t frame, std::int32_t method,
                                                             std::int32_t kind, const UPoint* first,
                                                             std::int32_t firstCount, const UPoint* second,
                                                             std::int32_t secondCount)
{
    return mpPostProc != nullptr &&
           mpPostProc->ProcessForVessleDensityRatio(frame, method, kind, first, firstCount, second, secondCount);
}

bool UFinegrainQAPostProcHolder::ProcessForVessleDistance(std::int32_t frame, const UPoint* points, std::int32_t count)
{
    return mpPostProc != nullptr && mpPostProc->ProcessForVessleDistance(frame, points, count);
}

bool UFinegrainQAPostProcHolder::ProcessForVessleDistanceSmooth(const UPoint* points, std::int32_t count)
{
    return mpPostProc != nullptr && mpPostProc->ProcessForVessleDistanceSmooth(points, count);
}

VesselDensityResult* UFinegrainQAPostProcHolder::GetVesselDensityResult(std::int32_t frame) const
{
    return mpPostProc != nullptr ? mpPostProc->GetVesselDensityResult(frame) : nullptr;
}

VesselDensityRatioResult* UFinegrainQAPostProcHolder::GetVesselDensityRatioResult(std::int32_t frame) const
{
    return mpPostProc != nullptr ? mpPostProc->GetVesselDensityRatioResult(frame) : nullptr;
}

FinegrainVesselDistanceResult* UFinegrainQAPostProcHolder::GetVesselDistanceResult(std::int32_t frame) const
{
    return mpPostProc != nullptr ? mpPostProc->GetVesselDistanceResult(frame) : nullptr;
}

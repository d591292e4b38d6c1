#pragma once

#include "IFinegrainAnalysis.h"
#include "UImgMiddleResultMem.h"

#include <cstdint>
#include <map>
#include <string>

// The vessel analysis results of the quality analysis, kept per frame and
// result name until the measurement package fetches them: one map per
// analysis kind. The memory owns every record handed to it (a distance
// record with its curve, its fit-curve array, each fit curve and its
// points), frees a record that a new one replaces, and can save itself into
// a data tree and load itself back.
class UFinegrainQAMiddleResultMem : public UImgMiddleResultMem {
public:
    static constexpr const char* kName = "FinegrainQAMiddleResult";

    template <class Record>
    using FrameMap = std::map<std::int32_t, std::map<std::string, Record*>>;

    UFinegrainQAMiddleResultMem();
    ~UFinegrainQAMiddleResultMem() override;

    // Takes ownership of the record; one held under (frame, name) is freed.
    void SetVesselDistanceResult(std::int32_t frame, const std::string& name, FinegrainVesselDistanceResult* record);
    void SetVesselDensityResult(std::int32_t frame, const std::string& name, VesselDensityResult* record);
    void SetVesselDensityRatioResult(std::int32_t frame, const std::string& name, VesselDensityRatioResult* record);

    // The record held under (frame, name), still owned here; null when none.
    FinegrainVesselDistanceResult* GetVesselDistanceResult(std::int32_t frame, const std::string& name) const;
    VesselDensityResult* GetVesselDensityResult(std::int32_t frame, const std::string& name) const;
    VesselDensityRatioResult* GetVesselDensityRatioResult(std::int32_t frame, const std::string& name) const;

    // Adds the sub-tree "FinegrainQAMiddleResult" with the three sections;
    // true when everything was written. `leading` is not read.
    bool Save(int leading, UDataTree* parent, UFile* companion) const override;
    // Reads the sub-tree back, storing every record found. False when an
    // element is missing (the record keeps its start value) or a count is
    // negative or larger than what the tree or the companion holds (that
    // part is skipped); what was read is kept either way.
    bool Load(const UDataTree* parent, UFile* companion) override;
    std::string GetName() const override { return kName; }

    // Frees a distance record with its arrays and fit curves.
    static void FreeVesselDistanceResult(FinegrainVesselDistanceResult* record);

    const FrameMap<FinegrainVesselDistanceResult>& DistanceResults() const { return mDistanceResults; }
    const FrameMap<VesselDensityResult>& DensityResults() const { return mDensityResults; }
    const FrameMap<VesselDensityRatioResult>& DensityRatioResults() const { return mDensityRatioResults; }

private:
    bool SaveVesselDistance(UDataTree* tree, UFile* companion) const;
    bool SaveVesselDensity(UDataTree* tree, UFile* companion) const;
    bool SaveVesselDensityRatio(UDataTree* tree, UFile* companion) const;
    bool LoadVesselDistance(const UDataTree* tree, UFile* companion);
    bool LoadVesselDensity(const UDataTree* tree, UFile* companion);
    bool LoadVesselDensityRatio(const UDataTree* tree, UFile* companion);

    FrameMap<FinegrainVesselDistanceResult> mDistanceResults;
    FrameMap<VesselDensityResult> mDensityResults;
    FrameMap<VesselDensityRatioResult> mDensityRatioResults;
};

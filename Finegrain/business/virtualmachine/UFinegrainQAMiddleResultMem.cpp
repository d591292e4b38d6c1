/*
 * Owns three kinds of analysis records, kept by frame and then by name, and moves them to and from
 * a data tree with a companion file. Setters, getters and the destructor share templates that
 * differ only in the FreeRecord overload chosen. Saving and loading each use one common section
 * walk, which leaves the record's own fields to a lambda. Failures inside a walk are gathered in a
 * flag and do not stop it, so a false result can still leave part of the data written or loaded.
 */
#include "UFinegrainQAMiddleResultMem.h"

#include "UDataTree.h"
#include "UFile.h"

#include <functional>

namespace {
// These names are part of the stored form, and the section names also begin their count elements,
// as in VesselDistance_count. Save and load must use the same ones.
constexpr const char* kDistanceSection = "VesselDistance";
constexpr const char* kDensitySection = "VesselDensity";
constexpr const char* kRatioSection = "VesselDensityRatio";
constexpr const char* kRoiName = "roi_name";
// The name is read as into a buffer of 1024 bytes with its terminator.
constexpr std::size_t kMaxNameBytes = 1023;

// A distance record owns nested arrays and needs its own way of freeing; the two density records
// go with a plain delete.
void FreeRecord(FinegrainVesselDistanceResult* record)
{
    UFinegrainQAMiddleResultMem::FreeVesselDistanceResult(record);
}
void FreeRecord(VesselDensityResult* record)
{
    delete record;
}
void FreeRecord(VesselDensityRatioResult* record)
{
    delete record;
}

// Takes over the record and frees the one it displaces, so pointers fetched earlier for the same
// frame and name become invalid.
template <class Record>
void Store(UFinegrainQAMiddleResultMem::FrameMap<Record>& map, std::int32_t frame, const std::string& name,
           Record* record)
{
    Record*& slot = map[frame][name];
    // Setting the pointer that is already held must not free it, or the slot would keep a dangling
    // pointer.
    if (slot != nullptr && slot != record)
        FreeRecord(slot);
    // A null record still leaves an entry: Find answers as for a missing name, while SaveSection
    // counts it and reports a failure.
    slot = record;
}

// The map keeps ownership of the record returned, so the caller must not delete it.
template <class Record>
Record* Find(const UFinegrainQAMiddleResultMem::FrameMap<Record>& map, std::int32_t frame, const std::string& name)
{
    const auto f = map.find(frame);
    if (f == map.end())
        return nullptr;
    const auto n = f->second.find(name);
    return n == f->second.end() ? nullptr : n->second;
}

template <class Record>
void FreeAll(UFinegrainQAMiddleResultMem::FrameMap<Record>& map)
{
    for (auto& [frame, names] : map)
        for (auto& [name, record] : names)
            FreeRecord(record);
    map.clear();
}

// A missing sub-tree reads as one whose elements are all missing.
bool ReadInt(const UDataTree* tree, const char* name, std::int32_t& value)
{
    return tree != nullptr && tree->GetElement(name, value);
}

// Frames, names and fit curves are stored as one sub-tree apiece, so the number of children limits
// how many of them a stored count can claim.
std::size_t ChildCount(const UDataTree* tree)
{
    return tree != nullptr ? tree->GetChildNames().size() : 0;
}

// A count read from the file that is negative or larger than `limit` (what
// the file can hold) is refused: false, and the count becomes 0.
bool CheckCount(std::int32_t& count, std::uint64_t limit)
{
    if (count >= 0 && std::uint64_t(count) <= limit)
        return true;
    // Zeroing the count lets callers go on to their loops and allocations without a branch. With a
    // limit of 10, a count of 10 passes, while 11 and -1 become 0.
    count = 0;
    return false;
}

// The most floats the companion could hold: 1024 for a length of 4096 bytes with 4-byte floats. It
// caps allocations only; whether the data is really there shows when it is read. Without a
// companion the limit is 0, which refuses any positive count.
std::uint64_t CompanionFloats(UFile* companion)
{
    const std::int64_t length = companion != nullptr ? companion->GetLength() : 0;
    return length > 0 ? std::uint64_t(length) / sizeof(float) : 0;
}

// Without a sub-tree the buffer is left as the caller prepared it, so callers hand in memory that
// is already initialised.
bool ReadRaw(const UDataTree* tree, const char* name, void* buffer, std::int64_t bytes, UFile* companion)
{
    return tree != nullptr && tree->GetLargeRawDataElement(name, buffer, bytes, companion);
}

// Save and load both build their sub-tree names here, for example frame_num_0 for the first frame.
std::string Numbered(const char* prefix, std::size_t n)
{
    return prefix + std::to_string(n);
}

// Callers name Record explicitly, because the compiler cannot deduce it from a lambda passed for a
// std::function.
template <class Record>
using WriteRecord = std::function<bool(UDataTree&, const Record&)>;

// One section: the frame count, then per frame (ascending) its index, its
// number of names and per name (ascending) the name and the record.
template <class Record>
bool SaveSection(UDataTree* tree, const char* section, const UFinegrainQAMiddleResultMem::FrameMap<Record>& map,
                 const WriteRecord<Record>& write)
{
    UDataTree* sub = tree != nullptr ? tree->AddSubTree(section) : nullptr;
    if (sub == nullptr)
        return false;
    bool ok = sub->AddElement((std::string(section) + "_count").c_str(), std::int32_t(map.size()));
    std::size_t i = 0;
    for (const auto& [frame, names] : map) {
        // The number moves on even when the sub-tree cannot be added, so later frames keep the
        // number of their place in the map and stay below the count written above, which is where
        // the load stops.
        UDataTree* frameTree = sub->AddSubTree(Numbered("frame_num_", i++).c_str());
        if (frameTree == nullptr) {
            ok = false;
            continue;
        }
        // The &= form evaluates its right side even when ok is already false, so one failed
        // element does not keep the following ones from being written.
        ok &= frameTree->AddElement("frame_num", frame);
        ok &= frameTree->AddElement("roi_num", std::int32_t(names.size()));
        std::size_t k = 0;
        for (const auto& [name, record] : names) {
            UDataTree* roi = frameTree->AddSubTree(Numbered("roi_index_", k++).c_str());
            // A null record leaves its sub-tree without elements and makes the result false; the
            // names after it are still written.
            if (roi == nullptr || record == nullptr) {
                ok = false;
                continue;
            }
            ok &= roi->AddElement(kRoiName, name);
            ok &= write(*roi, *record);
        }
    }
    return ok;
}

// A reader hands back a new record that the map will own, and may only clear the flag: setting it
// to true would hide an earlier failure.
template <class Record>
using ReadRecord = std::function<Record*(const UDataTree*, bool&)>;

template <class Record>
bool LoadSection(const UDataTree* tree, const char* section, UFinegrainQAMiddleResultMem::FrameMap<Record>& map,
                 const ReadRecord<Record>& read)
{
    const UDataTree* sub = tree != nullptr ? tree->GetSubTree(section) : nullptr;
    std::int32_t count = 0;
    bool ok = ReadInt(sub, (std::string(section) + "_count").c_str(), count);
    ok &= CheckCount(count, ChildCount(sub));
    // A count above 0 proves that sub is not null, since a missing sub-tree has a child count of 0
    // and CheckCount then refuses the number. The same reasoning covers frameTree in the inner
    // loop.
    for (std::int32_t i = 0; i < count; ++i) {
        const UDataTree* frameTree = sub->GetSubTree(Numbered("frame_num_", std::size_t(i)).c_str());
        std::int32_t frame = 0, roiCount = 0;
        ok &= ReadInt(frameTree, "frame_num", frame);
        ok &= ReadInt(frameTree, "roi_num", roiCount);
        ok &= CheckCount(roiCount, ChildCount(frameTree));
        for (std::int32_t k = 0; k < roiCount; ++k) {
            const UDataTree* roi = frameTree->GetSubTree(Numbered("roi_index_", std::size_t(k)).c_str());
            std::string name;
            ok &= roi != nullptr && roi->GetElement(kRoiName, name, kMaxNameBytes, "");
            // The record is made and stored even when its sub-tree is missing; it then holds the
            // reader's defaults under a name left empty, and ok is false.
            Record* record = read(roi, ok);
            // Loading does not empty the maps first: an entry with the same frame and name is
            // replaced and its old record freed, and the others stay.
            Store(map, frame, name, record);
        }
    }
    return ok;
}

// The record's (x, y) floats, as the file holds them.
bool ReadFloats(const UDataTree* tree, const char* countName, const char* dataName, UFile* companion,
                float*& values, std::int32_t& count, std::uint64_t limitOfCount)
{
    bool ok = ReadInt(tree, countName, count);
    ok &= CheckCount(count, limitOfCount);
    // For a count of 0 nothing is allocated and the caller's pointer stays as it was, which
    // matches the save: it writes no data element then.
    if (count > 0) {
        // The count is of single floats, not of pairs, so 20 means 80 bytes with 4-byte floats.
        // The array starts zeroed, so a read that delivers nothing still leaves defined values
        // behind the count.
        values = new float[std::size_t(count)]();
        ok &= ReadRaw(tree, dataName, values, std::int64_t(count) * std::int64_t(sizeof(float)), companion);
    }
    return ok;
}
} // namespace

UFinegrainQAMiddleResultMem::UFinegrainQAMiddleResultMem() = default;

UFinegrainQAMiddleResultMem::~UFinegrainQAMiddleResultMem()
{
    FreeAll(mDistanceResults);
    FreeAll(mDensityResults);
    FreeAll(mDensityRatioResults);
}

// Frees from the inside out: each curve's points, the curve, the pointer array, then the record.
// Everything must therefore come from new or new[] as the deletes here expect, and fitCurvesNum
// must not exceed the array's real length.
void UFinegrainQAMiddleResultMem::FreeVesselDistanceResult(FinegrainVesselDistanceResult* record)
{
    if (record == nullptr)
        return;
    delete[] record->srcOrSmoothCurve;
    if (record->fitCurves != nullptr) {
        for (std::int32_t j = 0; j < record->fitCurvesNum; ++j) {
            // The test is for the member access only; the delete after it accepts a null entry.
            if (record->fitCurves[j] != nullptr)
                delete[] record->fitCurves[j]->fitCurve;
            delete record->fitCurves[j];
        }
        delete[] record->fitCurves;
    }
    delete record;
}

void UFinegrainQAMiddleResultMem::SetVesselDistanceResult(std::int32_t frame, const std::string& name,
                                                          FinegrainVesselDistanceResult* record)
{
    Store(mDistanceResults, frame, name, record);
}

void UFinegrainQAMiddleResultMem::SetVesselDensityResult(std::int32_t frame, const std::string& name,
                                                         VesselDensityResult* record)
{
    Store(mDensityResults, frame, name, record);
}

void UFinegrainQAMiddleResultMem::SetVesselDensityRatioResult(std::int32_t frame, const std::string& name,
                                                              VesselDensityRatioResult* record)
{
    Store(mDensityRatioResults, frame, name, record);
}

FinegrainVesselDistanceResult* UFinegrainQAMiddleResultMem::GetVesselDistanceResult(std::int32_t frame,
                                                                                     const std::string& name) const
{
    return Find(mDistanceResults, frame, name);
}

VesselDensityResult* UFinegrainQAMiddleResultMem::GetVesselDensityResult(std::int32_t frame,
                                                                         const std::string& name) const
{
    return Find(mDensityResults, frame, name);
}

VesselDensityRatioResult* UFinegrainQAMiddleResultMem::GetVesselDensityRatioResult(std::int32_t frame,
                                                                                   const std::string& name) const
{
    return Find(mDensityRatioResults, frame, name);
}

// The unnamed int has no effect on what is written.
bool UFinegrainQAMiddleResultMem::Save(int, UDataTree* parent, UFile* companion) const
{
    UDataTree* tree = parent != nullptr ? parent->AddSubTree(kName) : nullptr;
    if (tree == nullptr)
        return false;
    bool ok = SaveVesselDistance(tree, companion);
    ok &= SaveVesselDensity(tree, companion);
    ok &= SaveVesselDensityRatio(tree, companion);
    return ok;
}

bool UFinegrainQAMiddleResultMem::Load(const UDataTree* parent, UFile* companion)
{
    // A missing tree needs no early return: each section load answers false to a null tree and
    // adds nothing.
    const UDataTree* tree = parent != nullptr ? parent->GetSubTree(kName) : nullptr;
    bool ok = LoadVesselDistance(tree, companion);
    ok &= LoadVesselDensity(tree, companion);
    ok &= LoadVesselDensityRatio(tree, companion);
    return ok;
}

bool UFinegrainQAMiddleResultMem::SaveVesselDistance(UDataTree* tree, UFile* companion) const
{
    return SaveSection<FinegrainVesselDistanceResult>(
        tree, kDistanceSection, mDistanceResults, [companion](UDataTree& roi, const FinegrainVesselDistanceResult& r) {
            bool ok = roi.AddElement("nMaxFwh", r.nMaxFwh);
            ok &= roi.AddElement("nMaxFwhPeakIndex", r.nMaxFwhPeakIndex);
            ok &= roi.AddElement("nMinFwh", r.nMinFwh);
            ok &= roi.AddElement("nMinFwhPeakIndex", r.nMinFwhPeakIndex);
            ok &= roi.AddElement("nAvgFwh", r.nAvgFwh);
            ok &= roi.AddElement("srcOrSmoothCurveNum", r.srcOrSmoothCurveNum);
            // The data element exists only for a positive count, and ReadFloats looks for it under
            // the same condition.
            if (r.srcOrSmoothCurveNum > 0)
                ok &= roi.AddLargeRawDataElement("srcOrSmoothCurve", r.srcOrSmoothCurve,
                                                 std::int64_t(r.srcOrSmoothCurveNum) * std::int64_t(sizeof(float)),
                                                 companion);
            ok &= roi.AddElement("fitCurvesNum", r.fitCurvesNum);
            // Fit curves are numbered from 1, unlike frames and names: the curve at index 0 is
            // stored as fitCurves_1. The load counts the same way.
            for (std::int32_t j = 1; j <= r.fitCurvesNum; ++j) {
                UDataTree* fit = roi.AddSubTree(Numbered("fitCurves_", std::size_t(j)).c_str());
                const FinegrainQAFitCurve* curve = r.fitCurves != nullptr ? r.fitCurves[j - 1] : nullptr;
                if (fit == nullptr) {
                    ok = false;
                    continue;
                }
                // A null curve is written as one with 0 points, which keeps the numbering
                // unbroken. It comes back from a load as an empty curve object, not as null.
                const std::int32_t n = curve != nullptr ? curve->fitCurvePointsNum : 0;
                ok &= fit->AddElement("fitCurvePointsNum", n);
                if (n > 0)
                    ok &= fit->AddLargeRawDataElement("fitCurve", curve->fitCurve,
                                                      std::int64_t(n) * std::int64_t(sizeof(float)), companion);
            }
            return ok;
        });
}

bool UFinegrainQAMiddleResultMem::SaveVesselDensity(UDataTree* tree, UFile* companion) const
{
    return SaveSection<VesselDensityResult>(tree, kDensitySection, mDensityResults,
                                            [companion](UDataTree& roi, const VesselDensityResult& r) {
                                                // The record goes out as its raw bytes, so it must
                                                // hold no pointers, and a change to its layout
                                                // changes the stored form.
                                                return roi.AddLargeRawDataElement("VesselDensityResult", &r,
                                                                                  sizeof(r), companion);
                                            });
}

bool UFinegrainQAMiddleResultMem::SaveVesselDensityRatio(UDataTree* tree, UFile* companion) const
{
    return SaveSection<VesselDensityRatioResult>(tree, kRatioSection, mDensityRatioResults,
                                                 [companion](UDataTree& roi, const VesselDensityRatioResult& r) {
                                                     // Raw bytes again: the same limits on pointers and
                                                     // layout apply to the ratio record.
                                                     return roi.AddLargeRawDataElement("VesselDensityRatioResult", &r,
                                                                                       sizeof(r), companion);
                                                 });
}

bool UFinegrainQAMiddleResultMem::LoadVesselDistance(const UDataTree* tree, UFile* companion)
{
    return LoadSection<FinegrainVesselDistanceResult>(
        tree, kDistanceSection, mDistanceResults, [companion](const UDataTree* roi, bool& ok) {
            auto* r = new FinegrainVesselDistanceResult{};
            // The save writes the peak indexes but not the two curve indexes, so these keep -1
            // after a load and cannot be restored from the file.
            r->nMaxFwhPeakIndex = -1;
            r->nMaxFwhCurveIndex = -1;
            r->nMinFwhPeakIndex = -1;
            r->nMinFwhCurveIndex = -1;
            ok &= ReadInt(roi, "nMaxFwh", r->nMaxFwh);
            ok &= ReadInt(roi, "nMaxFwhPeakIndex", r->nMaxFwhPeakIndex);
            ok &= ReadInt(roi, "nMinFwh", r->nMinFwh);
            ok &= ReadInt(roi, "nMinFwhPeakIndex", r->nMinFwhPeakIndex);
            ok &= ReadInt(roi, "nAvgFwh", r->nAvgFwh);
            // The limit applies to each array by itself, not to the sum of all arrays in the
            // record.
            const std::uint64_t floats = CompanionFloats(companion);
            ok &= ReadFloats(roi, "srcOrSmoothCurveNum", "srcOrSmoothCurve", companion, r->srcOrSmoothCurve,
                             r->srcOrSmoothCurveNum, floats);
            ok &= ReadInt(roi, "fitCurvesNum", r->fitCurvesNum);
            // A count that is too large is dropped whole: 5 claimed curves in a sub-tree with 3
            // children become 0 curves, not 3.
            ok &= CheckCount(r->fitCurvesNum, ChildCount(roi));
            if (r->fitCurvesNum > 0)
                r->fitCurves = new FinegrainQAFitCurve*[std::size_t(r->fitCurvesNum)]();
            for (std::int32_t j = 1; j <= r->fitCurvesNum; ++j) {
                const UDataTree* fit = roi->GetSubTree(Numbered("fitCurves_", std::size_t(j)).c_str());
                auto* curve = new FinegrainQAFitCurve{};
                // The curve is attached before its points are read, so the record already owns it.
                // A missing sub-tree leaves it in place with 0 points, and no entry below the
                // count stays null.
                r->fitCurves[j - 1] = curve;
                ok &= ReadFloats(fit, "fitCurvePointsNum", "fitCurve", companion, curve->fitCurve,
                                 curve->fitCurvePointsNum, floats);
            }
            return r;
        });
}

bool UFinegrainQAMiddleResultMem::LoadVesselDensity(const UDataTree* tree, UFile* companion)
{
    return LoadSection<VesselDensityResult>(tree, kDensitySection, mDensityResults,
                                            [companion](const UDataTree* roi, bool& ok) {
                                                // Value-initialised first, so a missing sub-tree
                                                // still yields a record with defined contents.
                                                auto* r = new VesselDensityResult{};
                                                ok &= ReadRaw(roi, "VesselDensityResult", r, sizeof(*r), companion);
                                                return r;
                                            });
}

bool UFinegrainQAMiddleResultMem::LoadVesselDensityRatio(const UDataTree* tree, UFile* companion)
{
    return LoadSection<VesselDensityRatioResult>(
        tree, kRatioSection, mDensityRatioResults, [companion](const UDataTree* roi, bool& ok) {
            auto* r = new VesselDensityRatioResult{};
            // The size asked for is that of the record as compiled now, so it has to agree with
            // what SaveVesselDensityRatio wrote.
            ok &= ReadRaw(roi, "VesselDensityRatioResult", r, sizeof(*r), companion);
            return r;
        });
}

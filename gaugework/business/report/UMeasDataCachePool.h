#pragma once

#include "GaugeworkExport.h"
#include "UMeasDBData.h"
#include "URptFindItemInfo.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class UDBInterface;
class UMeasQualifier;
class UReportTemplate;

// What a report build asks thousands of times, answered from memory: the
// stored records of one exam by item, the qualifier texts per item, the
// shell qualifiers in use, the fetal-weight qualifiers, the find
// definitions of the report templates and the display flags of the
// fetal-weight and corrected-circumference items.
//
// The template parser rebuilds the records on the worksheet data
// collection thread while the report handlers rebuild and ask on the main
// task, so every rebuild and every question takes the pool's lock: a
// rebuild reads the store first and then replaces its part whole under the
// exclusive lock; questions share the lock. The find definitions and the
// display flags are asked of framework objects: their rebuilds belong on
// the main task.
class GAUGEWORK_EXPORT UMeasDataCachePool
{
public:
    // The process-wide pool, made on first use.
    static UMeasDataCachePool* GetInstance();

    UMeasDataCachePool();
    UMeasDataCachePool(const UMeasDataCachePool& other);
    UMeasDataCachePool& operator=(const UMeasDataCachePool& other);
    UMeasDataCachePool(UMeasDataCachePool&& other) noexcept;
    UMeasDataCachePool& operator=(UMeasDataCachePool&& other) noexcept;
    ~UMeasDataCachePool();

    // Rebuilds everything but the find definitions and the display flags.
    // A null facade only clears the patient flag; the records stay.
    void UpdateDataCache(UDBInterface* p_db);
    void UpdateObFormulaCache();
    // True for an item without a flag.
    bool IsEFWHCcACcItemDisp(int32_t n_item_id) const;
    void UpdateRptTemplateFindDef(std::vector<UReportTemplate*> vec_templates);
    // Leaves the output as it was for a template without find definitions.
    void GetFindDefByRptId(std::string str_template_id, URptFindItemInfo& info) const;

    // A null qualifier asks for any qualifier.
    bool HasResultData(int32_t n_item_id, const UMeasQualifier* p_qualifier) const;
    bool HasEFWResultData(int32_t n_item_id, const UMeasQualifier* p_qualifier) const;
    bool HasDataOfStudy(int32_t n_study_id, const UMeasQualifier* p_qualifier) const;
    bool HasDataOfOp(int32_t n_op_id, const UMeasQualifier* p_qualifier) const;
    bool HasMeasData() const;
    // Whether the last update found patient-information values.
    bool HasPatientValue() const;
    // The first cached record of the item with the sequence and qualifier
    // text, or null. The record stays valid until the next UpdateDataCache.
    const UMeasDBData* GetMeasDataByIndex(int32_t n_item_id, int32_t n_sequence, std::string str_qualifier) const;
    std::set<int32_t> GetValidShellQualSet() const;

private:
    // The distinct qualifier texts of each item, in text order, as a
    // rebuild gathers them.
    using QualifierTexts = std::unordered_map<int32_t, std::vector<std::string>>;

    // The same texts as questions read them: questions come by the million
    // during a report build, so each item is one slot of an open-addressed
    // table (a power of two, at most half full) naming its run of texts in
    // one array; a question reads a slot and the texts beside each other.
    struct QualifierIndex
    {
        struct Slot
        {
            int32_t nItem = 0;
            uint32_t nFirst = 0;
            // 0 for an empty slot: every item has at least one text.
            uint32_t nCount = 0;
        };
        std::vector<Slot> vecSlots;
        uint32_t nShift = 32;
        uint32_t nMask = 0; // the slot count less one
        std::vector<std::string> vecTexts;

        static QualifierIndex Make(const QualifierTexts& map_texts);
        // The item's slot, or null.
        const Slot* Find(int32_t n_item_id) const;
        bool Empty() const { return vecTexts.empty(); }
    };

    // The part UpdateDataCache replaces.
    struct MeasPart
    {
        // Every record in the order read: they stay where the read put
        // them. Each item's records are named by a run of positions in
        // vecOrder (in read order); mapRuns holds the first of its run and
        // its length.
        std::vector<UMeasDBData> vecRecords;
        std::vector<uint32_t> vecOrder;
        std::unordered_map<int32_t, std::pair<uint32_t, uint32_t>> mapRuns;
        QualifierIndex qualifiers;
        std::set<int32_t> setShells;
        QualifierIndex efwQualifiers;
    };

    // n_expected_rows sizes the record list before the read (the last
    // rebuild's count).
    static void ReadMeasPart(UDBInterface* p_db, MeasPart& part, bool& b_patient_value, std::size_t n_expected_rows);
    // Adds the text to the sorted list unless it holds it; true when added.
    static bool InsertText(std::vector<std::string>& vec_texts, const std::string& str_text);
    static void AddQualifier(QualifierTexts& map_qualifiers, int32_t n_item_id, const std::string& str_text);
    static bool HasQualifier(const QualifierIndex& index, int32_t n_item_id,
                             const UMeasQualifier* p_qualifier);
    // The questions without the lock, for the walks that ask many.
    bool HasResultDataLocked(int32_t n_item_id, const UMeasQualifier* p_qualifier) const;
    bool HasDataOfStudyLocked(int32_t n_study_id, const UMeasQualifier* p_qualifier) const;
    void SwapWith(UMeasDataCachePool& other);

    // The pool's reader-writer lock. Questions come by the million during a
    // report build, so a reader's lock and unlock are one atomic add each,
    // inline; the platform's lock costs two calls and a compare-and-swap
    // loop per question. As with the platform's default lock, readers come
    // first: a reader waits only while a writer holds the lock, so a walk
    // that asks again while it asks never waits for a writer. Writers take
    // turns on a mutex of their own, then wait until no reader holds.
    class QuestionLock
    {
    public:
        // Inline: the fast paths are one add each.
        void lock_shared()
        {
            if ((m_nState.fetch_add(1, std::memory_order_acquire) & kWriter) != 0)
                WaitForWriter();
        }
        void unlock_shared() { Leave(std::memory_order_release); }
        void lock();
        bool try_lock();
        void unlock();

    private:
        // Set while a writer holds the lock.
        static constexpr uint32_t kWriter = 1U << 31;
        // Set while the writer waits for readers to leave: the last one out
        // wakes it.
        static constexpr uint32_t kWriterWaits = 1U << 30;

        // Leaves as a reader; wakes a waiting writer when it was the last.
        // The wake-up is a call of its own, so that the question's leave
        // stays one inline subtraction.
        void Leave(std::memory_order order)
        {
            if (m_nState.fetch_sub(1, order) == (kWriterWaits | 1))
                WakeWriter();
        }
        void WakeWriter();
        // A reader found a writer holding the lock: backs off, waits until
        // the writer lets go and enters again.
        void WaitForWriter();

        // The flags above and, in the other bits, the readers holding the
        // lock (and those backing off from a writer).
        std::atomic<uint32_t> m_nState{0};
        std::mutex m_Writers;
    };

    mutable QuestionLock m_Mutex;
    MeasPart m_Meas;
    std::map<std::string, URptFindItemInfo> m_mapFindDefs;
    std::map<int32_t, bool> m_mapItemDisplay;
    bool m_bPatientValue = false;
};

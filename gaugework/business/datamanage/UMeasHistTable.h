#pragma once

#include "GaugeworkExport.h"
#include "UMeasItemData.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class UDateTime;
class UMeasDBService;
class UMeasQualifier;

// Reads one earlier exam's measurement store for trend and comparison
// views: the stored values of an item tagged with the exam's number and
// time, the items and qualifiers the store holds, and which value the
// exam's report showed. The store file stays open while the object lives.
class GAUGEWORK_EXPORT UMeasHistTable
{
public:
    // Opens the store through the database service, which creates a
    // missing file and upgrades an older one; a store of a newer release is
    // left as it is.
    explicit UMeasHistTable(const char* sz_path);
    ~UMeasHistTable();
    UMeasHistTable(const UMeasHistTable&) = delete;
    UMeasHistTable& operator=(const UMeasHistTable&) = delete;

    // Whether the store holds any measurement data.
    bool HasData() const;
    // Adds the distinct item ids stored under the qualifier text (every
    // qualifier for null or "undefined"); answers the size of the set.
    std::int32_t GetMeasItemList(const char* sz_qualifier, std::set<std::int32_t>& set_items) const;
    // Appends one record per stored value of the item, of the qualifier
    // text when one is given (an empty text is the empty qualifier), in the
    // order they were stored.
    void GetMeasData(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_exam_no,
                     const UDateTime& exam_time, std::vector<UMeasItemData>& vec_data);
    // The same as new records that the caller owns, without the value text.
    void GetMeasData(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_exam_no,
                     const UDateTime& exam_time, std::vector<UMeasItemData*>& vec_data);
    // Adds the qualifier text of every stored value of the item.
    void GetQualifierById(std::int32_t n_item_id, std::set<std::string>& set_qualifiers);
    // The value of the item the exam's report showed: -2 latest, -1
    // average, -7 maximum, -6 minimum, -8 another method, 0 to 5 the stored
    // value of that sequence.
    std::int32_t GetMeasItemRptMethod(std::int32_t n_item_id, const UMeasQualifier* p_qualifier);

private:
    // The report method of the velocity result of a vessel's instance
    // operation; -1 for any other item.
    std::int32_t GetVasItemRptMethod(std::int32_t n_item_id, const UMeasQualifier* p_qualifier);
    // Reads the item's rows; false when the read failed.
    template <typename Append>
    void ReadItemRows(std::int32_t n_item_id, const char* sz_qualifier, const Append& append);

    UMeasDBService* m_pService = nullptr;
};

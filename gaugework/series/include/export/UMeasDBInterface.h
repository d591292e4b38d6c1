#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <functional>
#include <string>

class UDBSession;
class UQueryExpression;

// Questions outside programs ask about measurement stores without the
// measurement machinery: whether the current exam or an exam's store file
// holds measurements, whether the current exam's measurements changed, and
// which report pictures a store file holds. No state; store files are
// opened for the length of one call and never created.
class GAUGEWORK_EXPORT UMeasDBInterface
{
public:
    // Called with the opened connection before the store file is read.
    using PrepareFunc = std::function<void(UDBSession&)>;

    // "PictureName", the column of the report picture names.
    static const char* GetRptTemplateDataPictureName();

    // Appends the names of the store file's report pictures of type 1, in
    // table order and without separator, to the text; true when a picture
    // of type 1 also meets the caller's condition (null: none). The
    // caller's condition is the same on return. False, with the text
    // unchanged, when the file cannot be opened.
    static bool SyncSeriesInfo(UQueryExpression* p_condition, std::string& str_names, const std::string& str_path,
                               const PrepareFunc& prepare = PrepareFunc());
    // The current store's answer when it belongs to the exam of the index,
    // else the answer of the exam's store file (false when there is none).
    static bool IsHasData(const std::string& str_path, int32_t n_exam_index);
    // Whether the current store holds data; false without one.
    static bool IsHasDataInMeasDB();
    // Whether the current store's results changed; false without one.
    static bool IsMeasDataChanged();
};

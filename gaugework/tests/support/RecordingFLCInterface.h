/*
 * Each override first hands its text to Note, so a call is on record before its scripted effect or
 * answer follows. The edits AddOrDeleteAt, MergeOrSplit and EditOutline then go through Changed,
 * while PreparePoint and PrepareLine rewrite the caller's geometry when bMovePoint is set. The
 * answer fields are read at the moment of the call, so a test can change them between two calls.
 */
#pragma once

// A scripted image-side follicle service: it notes every call with its
// arguments, answers from fields the test sets, and edits the shared
// follicle result only as the test scripts it (clearing it on request,
// appending changed numbers on every edit).

#include "UGUID.h"
#include "UKeenFLCResult.h"
#include "ULine.h"
#include "UMeasImgInterface_FLC.h"
#include "UPoint.h"

#include <string>
#include <vector>

namespace meas_test
{
class RecordingFLCInterface : public UMeasImgInterface_FLC
{
public:
    // Entry i belongs to vecResults[i], since Note pushes to both; clear the two lists together or
    // the pairing is lost.
    std::vector<std::string> vecCalls;
    // Answers.
    bool bOnFollicle = false;
    int32_t nLineAction = 1;
    int32_t nAddOrDelete = 0;
    int32_t nApply = 0;
    int32_t nPrepare = 0;
    // Where PreparePoint and PrepareLine move what they get.
    UPoint ptPrepared;
    // One switch for both Prepare calls; while false they leave their argument as it came.
    bool bMovePoint = false;
    // Numbers an edit reports as changed.
    std::vector<int32_t> vecChangedOnEdit;
    // The result each call got.
    std::vector<const UKeenFLCResult*> vecResults;
    // The context PreparePoint got last.
    void* pLastContext = nullptr;

    // The point (3,4) becomes "3,4", and the line from there to (10,20) becomes "3,4-10,20".
    static std::string Text(const UPoint& p) { return std::to_string(p.GetX()) + "," + std::to_string(p.GetY()); }
    static std::string Text(const ULine& l) { return Text(l.GetStart()) + "-" + Text(l.GetEnd()); }

    void DetectFollicles(const UGUID&, UKeenFLCResult* p_result, int32_t n_show) override
    {
        Note("DetectFollicles " + std::to_string(n_show), p_result);
    }
    void ClearFollicleResult(UKeenFLCResult* p_result) override
    {
        Note("ClearFollicleResult", p_result);
        // A null result is still noted; vecChanged keeps its entries when the follicles are
        // cleared.
        if (p_result != nullptr)
            p_result->vecFollicles.clear();
    }
    int32_t ApplyResult(const UGUID&, UKeenFLCResult* p_result) override
    {
        Note("ApplyResult", p_result);
        return nApply;
    }
    bool IsOnFollicle(const UGUID&, const UPoint& point) override
    {
        Note("IsOnFollicle " + Text(point), nullptr);
        return bOnFollicle;
    }
    int32_t GetLineAction(const UGUID&, const ULine& line) override
    {
        Note("GetLineAction " + Text(line), nullptr);
        return nLineAction;
    }
    int32_t AddOrDeleteAt(const UGUID&, const UPoint& point, UKeenFLCResult* p_result) override
    {
        Note("AddOrDeleteAt " + Text(point), p_result);
        Changed(p_result);
        return nAddOrDelete;
    }
    void MergeOrSplit(const UGUID&, const ULine& line, UKeenFLCResult* p_result) override
    {
        Note("MergeOrSplit " + Text(line), p_result);
        Changed(p_result);
    }
    void EditOutline(const UGUID&, int32_t n_follicle, const ULine& line, UKeenFLCResult* p_result,
                     bool b_flag) override
    {
        // Follicle 2 with a line from (1,1) to (5,5) and the flag set reads "EditOutline 2 1,1-5,5
        // 1".
        Note("EditOutline " + std::to_string(n_follicle) + " " + Text(line) + (b_flag ? " 1" : " 0"), p_result);
        Changed(p_result);
    }
    void DeleteFollicle(const UGUID&, int32_t n_follicle, UKeenFLCResult* p_result) override
    {
        Note("DeleteFollicle " + std::to_string(n_follicle), p_result);
    }
    void PrepareLine(const UGUID&, ULine* p_line) override
    {
        // Noted before the move, so the text shows the line as the caller passed it.
        Note("PrepareLine " + (p_line != nullptr ? Text(*p_line) : std::string("null")), nullptr);
        if (bMovePoint && p_line != nullptr)
            *p_line = ULine(ptPrepared, p_line->GetEnd());
    }
    int32_t PreparePoint(const UGUID&, UPoint* p_point, void* p_context) override
    {
        Note("PreparePoint " + (p_point != nullptr ? Text(*p_point) : std::string("null")), nullptr);
        pLastContext = p_context;
        if (bMovePoint && p_point != nullptr)
            *p_point = ptPrepared;
        return nPrepare;
    }

private:
    void Note(const std::string& call, const UKeenFLCResult* p_result)
    {
        vecCalls.push_back(call);
        vecResults.push_back(p_result);
    }
    void Changed(UKeenFLCResult* p_result)
    {
        // Numbers are appended without a check for duplicates: two edits with {3,4} leave 3,4,3,4.
        if (p_result != nullptr)
            p_result->vecChanged.insert(p_result->vecChanged.end(), vecChangedOnEdit.begin(), vecChangedOnEdit.end());
    }
};
} // namespace meas_test

#pragma once

// The follicle outline drawer's data request for one follicle ruler and one
// image: it answers the drawer from the follicle result it shares with the
// image side's follicle service and forwards detection hand-over and every
// editing action (add, delete, merge, split, outline edit) to that service,
// which it takes from the image interface and gives back at the end.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UKeenFLCDataInterface.h"
#include "UKeenFLCResult.h"

#include <map>
#include <string>

class UMeasImgInterface_FLC;

class GAUGEWORK_EXPORT UKeenFLCDataRequestImpl : public UKeenFLCDataInterface
{
public:
    // The colour of a follicle whose index the palette lacks.
    static constexpr const char* s_szDefaultColour = "#F58181";
    // The user service and its question for the current user.
    static constexpr int s_nUserServiceId = 5361;
    static constexpr int s_nMsgCurrentUser = 32017;

    explicit UKeenFLCDataRequestImpl(const UGUID& img);
    ~UKeenFLCDataRequestImpl() override;

    bool ReportFollicleOfPattern(int n_pattern, FollicleCallback callback) override;
    bool CreateFolliclePatterns(FollicleCallback callback) override;
    uint32_t GetFollicleColour(int n_index) override;
    bool ReportFollicleAxes(AxesCallback callback) override;
    int GetOperationMode() override { return m_nOperationMode; }
    void GetLineActionText(const ULine& line, std::string& text) override;
    void GetPointActionText(int x, int y, std::string& text) override;
    int ApplyPointAction(int x, int y, void* p_context) override;
    void ApplyLineAction(const ULine& line) override;
    int SetFollicleShapes(const UKeenFLCShape* p_shape) override;
    void EditFollicleOutline(int n_pattern, const UPoint& first, const UPoint& second, bool b_flag) override;
    bool GetFollicleCentre(int n_pattern, UPoint& centre) override;
    int GetFollicleIndexOfPattern(int n_pattern) override;
    int GetFollicleIndex(int32_t n_number) override;
    int GetPatternOfFollicle(int32_t n_number) override;
    void ForEachFollicleAxes(FollicleAxesCallback callback) override;
    void ForFollicleAxesOfPattern(int n_pattern, FollicleAxesCallback callback) override;
    void GetShapeValues(int32_t& n_first, int32_t& n_second) override;
    bool IsSettingBit1() override;
    int32_t PreparePointOnly(UPoint& point) override;
    void TakeChangedFollicles(std::vector<int32_t>& numbers) override;
    bool IsEngineerOptionOn() override;
    bool GetFollicleAxes(int n_position, ULine& long_axis, ULine& short_axis) override;
    void GetImageOrigin(int16_t& n_left, int16_t& n_top) override;

    // 0 add or delete, 1 merge or split.
    void SetOperationMode(int n_mode) { m_nOperationMode = n_mode; }
    UKeenFLCResult& GetResult() { return m_result; }
    const std::map<int, int32_t>& GetPatternMap() const { return m_mapPatterns; }

private:
    static int32_t SettingData();
    // The follicle of the number, or null.
    const UKeenFLCResult::Follicle* FollicleOf(int32_t n_number, int* p_index = nullptr) const;
    // The follicle the pattern is mapped to, or null.
    const UKeenFLCResult::Follicle* FollicleOfPattern(int n_pattern, int* p_index = nullptr) const;
    static int Report(const FollicleCallback& callback, int n_position, const UKeenFLCResult::Follicle& f);

    UMeasImgInterface_FLC* m_ptrImgInterface = nullptr;
    UGUID m_img;
    UKeenFLCResult m_result;
    int m_nOperationMode = 0;
    std::map<int, int32_t> m_mapPatterns;
    std::map<int32_t, std::string> m_mapColours;
    std::string m_strDelete;
    std::string m_strAdd;
    std::string m_strMerge;
    std::string m_strSplit;
};

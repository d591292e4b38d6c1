#pragma once

#include <map>
#include <memory>
#include <string>
#include <set>
#include <vector>

#include "UBackEndImgParam.h"
#include "UCommandHandler.h"

class UBeImgController;
class UParamLabelController;
class UFinegrainVelmoraParamPack;
struct UFinegrain2DParamArea;
struct UFinegrainVMInfo;
class URect;
struct UChildMessage;

// The command handler of the image back end (the one the chief controller
// hands every command and parameter message to): the displayed images, the
// loaded exam's parameter pack and image description, and the controllers.
// Accepted changes are recorded through the change collector under the
// first image's GUID. A process-wide singleton.
class UBackEndSystem : public UCommandHandler {
public:
    static constexpr int kCmdImageDataLoaded = 3772;
    static constexpr int kCmdImageDataReleased = 3773;
    static constexpr int kParamSmoothParamImg = 4393;
    static constexpr int kParamSmoothLevel = 4394;
    static constexpr int kParamCurFrame = 4710;
    static constexpr int kReqIsBackEndSystem = 17182;
    static constexpr int kChangeSmoothing = 4686;
    static constexpr int kChangeImageAdded = 4690;
    static constexpr int kChangeImageRemoved = 4691;
    static constexpr int kChangeImageShown = 4693;
    static constexpr int kChangeCreated = 4918;
    static constexpr int kChangeDestroyed = 4919;

    UBackEndSystem(UObject* parent, const UGUID& guid);
    ~UBackEndSystem() override;

    static UBackEndSystem* GetInstance();
    // Records the creation change inside one change bracket.
    static void AnnounceBackEndSystem(UBackEndSystem* system);

    void AddImageParam(int index, int left, int top, int right, int bottom);
    const UBackEndImgParam* FindImageParam(const UGUID& guid) const;
    UGUID FindImageParamByRect(const URect& rect) const;
    int GetImageKind(const UGUID& guid) const;
    void GetImageRect(const UGUID& guid, URect& rect) const;
    bool IsLeftImage(const UGUID& guid) const;
    std::size_t GetImageCount() const { return mImgParamContainer.size(); }

    // Takes ownership of a controller (offered commands and child requests).
    void AddController(UBeImgController* controller);
    std::size_t GetControllerCount() const { return mControllers.size(); }

    void SetParamSource(UFinegrainVelmoraParamPack* pack, void* vmInfo);
    UFinegrainVelmoraParamPack* GetParamPack() const { return mpParamPack; }
    UFinegrainVMInfo* GetVMInfo() const { return mpVMInfo; }
    UFinegrain2DParamArea* GetParamArea() const;
    // The label controller's texts by group title; empty without a controller.
    const std::map<std::string, std::vector<std::string>>& GetLabelControllerData() const;
    UParamLabelController* GetLabelController() const { return mpLabelController; }

    void HandleChildRequest(UChildMessage* request) override;
    bool OnCommand(int id, short wParam, long long lParam, long long& result) override;
    bool OnParameterAdjusting(int id, short action, long long value) override;
    bool OnParameterAsking(int id, short query, long long arg, long long& result) override;

private:
    void ReleaseControllers();
    // Records under the first image's GUID; nothing when there is no image.
    void RecordOnFirstImage(int changeId, long long value) const;

    std::set<UBeImgController*> mControllers;
    UParamLabelController* mpLabelController = nullptr; // also in mControllers
    std::vector<std::unique_ptr<UBackEndImgParam>> mImgParamContainer;
    UFinegrainVelmoraParamPack* mpParamPack = nullptr;
    UFinegrainVMInfo* mpVMInfo = nullptr;
};

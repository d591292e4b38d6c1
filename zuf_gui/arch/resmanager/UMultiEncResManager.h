#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

class UMultiEncoderAcceleratorstrategy;

// Arbitrates a set of multi-function encoders (rotary knobs). The holder's
// encoder messages are accelerated (by the holder's own strategy, else by
// the manager's default), offered to the holder's filter, and otherwise
// delivered down the holder's applicant chain. An application checker may
// keep objects from capturing the encoders at all. Main task only.
class ZUF_GUI_EXPORT UMultiEncResManager : public UResManager
{
public:
    // Encoder messages: a step (wParam ENCODER_INCREASE or
    // ENCODER_DECREASE, lParam the number of steps) and two more the
    // device sends.
    static constexpr int MSG_ENCODER_STEP = 0x100100D;
    static constexpr int MSG_ENCODER_1109 = 0x1001109;
    static constexpr int MSG_ENCODER_110A = 0x100110A;
    static constexpr short ENCODER_INCREASE = 2;
    static constexpr short ENCODER_DECREASE = 3;

    // The two sets the GUI start-up makes.
    static constexpr int Id_MultiEncResManager = 0x1000005;
    static constexpr int Id_TouchpadMultiEncResManager = 0x100102D;

    // Whether the context object of an applicant may capture the encoders.
    using AppChecker = bool (*)(UObject* context);

    UMultiEncResManager(UObject* parent, int id);
    ~UMultiEncResManager() override;

    UMultiEncResManager(const UMultiEncResManager&) = delete;
    UMultiEncResManager& operator=(const UMultiEncResManager&) = delete;

    // Takes ownership and frees the previous default. With null, holders
    // without a strategy of their own get their step counts unchanged.
    void SetAcceleratorstrategy(UMultiEncoderAcceleratorstrategy* strategy);
    // Null: every applicant may capture.
    void SetAppChecker(AppChecker checker);

    // The encoder messages go to Dispatch; a capture the checker rejects is
    // answered 0 and not queued; the rest as any resource manager.
    void HandleSyncMessage(UMessage* msg) override;

protected:
    void Dispatch(UMessage* msg) override;

private:
    static bool IsEncoderMessage(const UMessage& msg);

    UMultiEncoderAcceleratorstrategy* m_pAccelerator;
    AppChecker m_pAppChecker = nullptr;
};

#include "UPhotoFileProgressNotify.h"

#include "UObject.h"

// The sender of the messages: a framework object of our own, outside the
// object tree and without an id.
class UPhotoFileProgressNotifyPrivate
{
public:
    explicit UPhotoFileProgressNotifyPrivate(UPhotoFileProgressNotify* owner)
        : m_pOwner(owner), m_pSender(new UObject(nullptr, 0))
    {
    }
    ~UPhotoFileProgressNotifyPrivate() { delete m_pSender; }
    UPhotoFileProgressNotifyPrivate(const UPhotoFileProgressNotifyPrivate&) = delete;
    UPhotoFileProgressNotifyPrivate& operator=(const UPhotoFileProgressNotifyPrivate&) = delete;

    // The answer is not used: the progress bar only shows what it is told.
    void Send(int message, long long lParam)
    {
        m_pSender->SendSyncMessage(ID_PROGRESS_BAR_MANAGER, message, short(0), lParam);
    }

    UPhotoFileProgressNotify* m_pOwner;
    UObject* m_pSender;
};

UPhotoFileProgressNotify::UPhotoFileProgressNotify() : m_pPrivate(new UPhotoFileProgressNotifyPrivate(this)) {}

UPhotoFileProgressNotify::~UPhotoFileProgressNotify()
{
    delete m_pPrivate;
}

void UPhotoFileProgressNotify::Start(int32_t steps)
{
    UPhotoFileProgress progress{0, steps, {}};
    m_pPrivate->Send(MSG_PROGRESS_START, reinterpret_cast<long long>(&progress));
}

void UPhotoFileProgressNotify::NotifyFinished(int32_t steps)
{
    UPhotoFileProgress progress{steps, 0, {}};
    m_pPrivate->Send(MSG_PROGRESS_FINISHED, reinterpret_cast<long long>(&progress));
}

void UPhotoFileProgressNotify::End()
{
    m_pPrivate->Send(MSG_PROGRESS_END, 0);
}

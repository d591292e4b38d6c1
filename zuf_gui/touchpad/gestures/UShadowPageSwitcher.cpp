#include "UShadowPageSwitcher.h"

#include "UDIB.h"
#include "UException.h"
#include "UImage.h"
#include "UObject.h"
#include "UPageSwitchAnimationMng.h"
#include "UPhotoImageFactory.h"

#include <array>
#include <cstdint>
#include <memory>

namespace
{
// The demonstration pictures: read once, kept until the process ends (or a
// test drops them).
struct DemoPictures
{
    bool read = false;
    std::array<std::unique_ptr<UImage>, 3> pictures;
};

DemoPictures& Demo()
{
    static DemoPictures demo;
    return demo;
}
} // namespace

UShadowPageSwitcher::UShadowPageSwitcher()
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(UPageSwitchAnimationMng::ID_PAGE_SWITCH_MANAGER, UPageSwitchAnimationMng::MSG_SET_SWITCHER,
                           0, reinterpret_cast<intptr_t>(this));
}

UShadowPageSwitcher::UShadowPageSwitcher(const UShadowPageSwitcher& other) : m_pObj(other.m_pObj) {}

UShadowPageSwitcher& UShadowPageSwitcher::operator=(const UShadowPageSwitcher& other)
{
    m_pObj = other.m_pObj;
    return *this;
}

UShadowPageSwitcher::~UShadowPageSwitcher()
{
    if (m_pObj != nullptr)
        m_pObj->ForgetSwitcher(this);
}

void UShadowPageSwitcher::GetImages(UImage** previous, UImage** current, UImage** next)
{
    DemoPictures& demo = Demo();
    if (!demo.read)
    {
        demo.read = true;
        const char* files[] = {"C:\\1.png", "C:\\2.png", "C:\\3.png"};
        for (size_t i = 0; i < demo.pictures.size(); ++i)
            demo.pictures[i].reset(ParseImageFile(files[i]));
    }
    if (previous != nullptr)
        *previous = demo.pictures[0].get();
    if (current != nullptr)
        *current = demo.pictures[1].get();
    if (next != nullptr)
        *next = demo.pictures[2].get();
}

void UShadowPageSwitcher::StartSwith()
{
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->StartSwith();
}

void UShadowPageSwitcher::StopSwitch()
{
    ZUF_ASSERT(m_pObj);
    if (m_pObj != nullptr)
        m_pObj->StopSwitch();
}

void UShadowPageSwitcher::Update()
{
    if (m_pObj != nullptr)
        m_pObj->Update();
}

UImage* UShadowPageSwitcher::GetPhyImagePtr()
{
    static UImage marker;
    return &marker;
}

void UShadowPageSwitcher::ResetForTesting()
{
    DemoPictures& demo = Demo();
    demo.read = false;
    for (auto& picture : demo.pictures)
        picture.reset();
}

UImage* UShadowPageSwitcher::ParseImageFile(const char* p_file) const
{
    ZUF_ASSERT(p_file);
    if (p_file == nullptr)
        return nullptr;
    UDIB dib;
    if (!UPhotoImageFactory().GetImage(p_file, dib))
        return nullptr;
    return new UImage(dib);
}

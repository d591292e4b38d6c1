/*
 * Slides the pages of the touchpad shadow past each other, driven by gestures and paging messages.
 * Both go to the processor, which calls back here: BeforeGestureBegin builds the widgets, DoMove
 * places them and AfterAnimationEnd reports the page turn to the switcher and registers an
 * interrupt. The current, previous, next and ban slots own their widgets, except that the mirror
 * is borrowed from UShadowAnimation. A process-wide flag keeps a gesture from beginning while a
 * slide runs, and m_bShadowBegun tells whether there is a shadow to move or to end.
 */
#include "UPageSwitchAnimationMng.h"

#include "RudevUrudev.h"
#include "ShadowLayer.h"
#include "UAnimationProcessorForPageSwitch.h"
#include "UDIB.h"
#include "UException.h"
#include "UGLWidget.h"
#include "UGLWidgetForImage.h"
#include "UGestureInfo.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageFactoryMng.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UPageSwitcherAutoOpenInterrupt.h"
#include "UShadowAnimation.h"
#include "UShadowPageSwitcher.h"
#include "UWidget.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr int kTouchPanelScreenId = 0x1001002;
constexpr int kMsgRepaintNow = 0x1001006;
// How far a slide may go towards a side without a page, in place of the full area width.
constexpr int kBanOffset = 300;
constexpr int kUpdateCritical = 400;
constexpr short kParkedX = -800;
constexpr short kParkedY = -800;
constexpr int kGestureBegin = 1;
constexpr int kGestureEnd = 2;

int LayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

// Positions are narrowed to short, so they must fit 16 bits. Empty slots are accepted, which lets
// DoMove place neighbours without testing each one.
void Place(UWidget* widget, int x, int y)
{
    if (widget != nullptr)
        widget->SetPosi(static_cast<short>(x), static_cast<short>(y));
}
} // namespace

UPageSwitchAnimationMng::UPageSwitchAnimationMng(UObject* parent, int id)
    : UObject(parent, id), mAreaWidth(LayoutKey("TOUCHPAD_SHADOW_EXT_WIDTH")),
      mAreaHeight(LayoutKey("TOUCHPAD_SHADOW_EXT_HEIGHT")), m_pInterrupt(new UPageSwitcherAutoOpenInterrupt(this))
{
    // The area size must be known by now, because the ends of the slide are one area width to
    // either side. The critical distance starts at half that width.
    ReplaceProcessor(mAreaWidth / 2);
    SubscribeMessage(MSG_SHADOW_LEFT);
    SubscribeMessage(MSG_SHADOW_ENTERED);
    SubscribeMessage(MSG_DIALOG_OPENS);
    SubscribeMessage(MSG_DIALOG_CLOSED);
}

UPageSwitchAnimationMng::~UPageSwitchAnimationMng()
{
    // Messages are cut off first, so that none arrives while the members below are being deleted.
    UnSubscribeMessage(MSG_SHADOW_LEFT);
    UnSubscribeMessage(MSG_SHADOW_ENTERED);
    UnSubscribeMessage(MSG_DIALOG_OPENS);
    UnSubscribeMessage(MSG_DIALOG_CLOSED);
    delete m_pProcessor;
    m_pProcessor = nullptr;
    EndAllWidget();
    delete m_pWaitingWidget;
    m_pWaitingWidget = nullptr;
    delete m_pInterrupt;
    m_pInterrupt = nullptr;
    // The member is cleared and the switcher detached before the delete, so a ForgetSwitcher call
    // made during it would find nothing to clear.
    UShadowPageSwitcher* switcher = m_pSwithcer;
    m_pSwithcer = nullptr;
    if (switcher != nullptr)
    {
        switcher->SetHandleObject(nullptr);
        delete switcher;
    }
}

// Offsets that ConstructWidget set are lost with the old processor; the new one has the full range
// again, for example -800 to 800 for an area 800 wide. The manager owns the processor.
void UPageSwitchAnimationMng::ReplaceProcessor(int critical)
{
    delete m_pProcessor;
    m_pProcessor = new UAnimationProcessorForPageSwitch(this, 0, -mAreaWidth, mAreaWidth, critical, Horizontal);
}

// --- messages ----------------------------------------------------------------------------------

void UPageSwitchAnimationMng::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_DIALOG_OPENS:
        // With a dialog already counted as open, the message changes nothing.
        if (RudevUrudev::s_nOpenedDialogNumber <= 0)
            OnDialogOpens();
        return;
    case MSG_EXIT_TOUCH_IMAGE:
        ExitTouchImage();
        return;
    case MSG_DIALOG_CLOSED:
        // The touch image comes back only when no dialog is left and there is a mirror to show.
        if (RudevUrudev::s_nOpenedDialogNumber <= 0 && UShadowAnimation::GetSyncWidget() != nullptr)
            OpenTouchImage();
        return;
    case MSG_SHADOW_ENTERED:
    case MSG_OPEN_TOUCH_IMAGE:
        OpenTouchImage();
        return;
    case MSG_SHADOW_LEFT:
        // Comes before the stop, so that nothing the stop sets off can follow a pointer to the
        // deleted mirror.
        ForgetMirror();
        ZUF_ASSERT(m_pSwithcer);
        if (RudevUrudev::s_bIsAnimating)
            m_pProcessor->DoStop();
        if (m_pSwithcer != nullptr)
            m_pSwithcer->OnExitShadow();
        return;
    case MSG_CLEAR:
        EndAllWidget();
        return;
    case MSG_SET_SWITCHER:
    {
        // The message carries the switcher as an integer and hands over its ownership: from here
        // on the manager deletes it. The new one is installed before the old one goes, and sending
        // the current switcher again keeps it alive.
        auto* incoming = reinterpret_cast<UShadowPageSwitcher*>(static_cast<intptr_t>(msg->LParam));
        UShadowPageSwitcher* old = m_pSwithcer;
        m_pSwithcer = incoming;
        if (incoming != nullptr)
            incoming->SetHandleObject(this);
        if (old != nullptr && old != incoming)
        {
            old->SetHandleObject(nullptr);
            delete old;
        }
        return;
    }
    case MSG_PAGING:
        // Paging is ignored while the waiting picture is up and when the switcher has no picture
        // to offer.
        if (m_bStopped || HasOnlyPhyNeedShow())
            return;
        if (msg->WParam == -1)
            PrevPage();
        else if (msg->WParam == 1)
            NextPage();
        else
            UException::Assert("0", "", __FILE__, __LINE__);
        return;
    case 0x10010F0:
    case 0x10010F2:
        UException::Assert("0", "", __FILE__, __LINE__);
        return;
    default:
        UObject::HandleSyncMessage(msg);
    }
}

// Stopping comes first because ExitTouchImage deletes the widgets a running slide would place. If
// the stop ends the slide through AfterAnimationEnd, the interrupt registered there is removed by
// the next call, and operation is allowed again.
void UPageSwitchAnimationMng::OnDialogOpens()
{
    m_pProcessor->DoStop();
    m_pInterrupt->Unregister();
    UShadowAnimation::SetCanBeOperate(true);
    ExitTouchImage();
}

// Compares before clearing, so a replaced switcher that reports its end late cannot remove its
// successor.
void UPageSwitchAnimationMng::ForgetSwitcher(const UShadowPageSwitcher* switcher)
{
    if (m_pSwithcer == switcher)
        m_pSwithcer = nullptr;
}

// --- touch events and the slide ----------------------------------------------------------------

void UPageSwitchAnimationMng::DoGesture(UGestureInfo* info)
{
    if (info == nullptr || m_bStopped)
        return;
    if ((info->Flags & kGestureBegin) != 0)
    {
        // A begin during a running slide is dropped. Otherwise the flag is taken here and given
        // back in AfterAnimationEnd.
        if (RudevUrudev::s_bIsAnimating)
            return;
        RudevUrudev::s_bIsAnimating = true;
        ZUF_ASSERT(RudevUrudev::s_nCurrentAnimationNumber >= 0 && RudevUrudev::s_nCurrentAnimationNumber <= 1);
        m_bGestureInProgress = true;
    }
    // Moves and ends of a stroke whose begin was not accepted stop here, unless a gesture is still
    // in progress.
    if (!m_bGestureInProgress)
        return;
    // An event already handled elsewhere counts as a lift, so the slide does not stay hanging
    // between two pages. The check below lets just the first lift through.
    if ((info->Flags & kGestureEnd) != 0 || info->Handled)
    {
        if (!m_pProcessor->IsGestureEnded())
            m_pProcessor->AfterGestureEnd();
        return;
    }
    m_pProcessor->OnTPGesture(info);
}

// The next page lies to the right, so the pages travel left: the slide runs to the backward end,
// where SwitchPage reports 1.
void UPageSwitchAnimationMng::NextPage()
{
    m_pProcessor->DoBackward();
}

// The mirror case of NextPage: the slide runs to the forward end and SwitchPage reports -1.
void UPageSwitchAnimationMng::PrevPage()
{
    m_pProcessor->DoForward();
}

// The previous slide may have left its interrupt registered and operation blocked; both are undone
// before new widgets are built.
void UPageSwitchAnimationMng::BeforeGestureBegin()
{
    m_pInterrupt->Unregister();
    UShadowAnimation::SetCanBeOperate(true);
    GestureStart();
}

void UPageSwitchAnimationMng::GestureStart()
{
    // Set before ConstructWidget, which clears it again when there is neither a page nor a mirror
    // to show.
    m_bShadowBegun = true;
    ConstructWidget();
    // Only a starting guess that prefers the previous page; SwitchDirection corrects it at the
    // first offset to the other side.
    if (m_pPreWidget != nullptr)
        m_nDirection = PrevOnStage;
    else if (m_pNextWidget != nullptr)
        m_nDirection = NextOnStage;
    else
        m_nDirection = NoPrevPage;
}

void UPageSwitchAnimationMng::AfterAnimationEnd()
{
    // The flags drop after the page turn, so a gesture that begins while the switcher is still at
    // work is refused.
    DoGestureEnd();
    m_bGestureInProgress = false;
    RudevUrudev::s_bIsAnimating = false;
}

void UPageSwitchAnimationMng::SwitchPage()
{
    // Only a slide that rests at one of its ends turns the page; one that fell back to the origin
    // changes nothing.
    switch (m_pProcessor->GetAnimationPosi())
    {
    case UAnimationProcessor::AtBackward:
        if (m_pSwithcer != nullptr)
            m_pSwithcer->OnSwitchPage(1);
        break;
    case UAnimationProcessor::AtForward:
        if (m_pSwithcer != nullptr)
            m_pSwithcer->OnSwitchPage(-1);
        break;
    default:
        break;
    }
}

// Operation stays blocked after the slide until the next gesture, an opening dialog or EndShadow
// allows it again. The wait for the interrupt is read from the layout each time.
void UPageSwitchAnimationMng::DoGestureEnd()
{
    SwitchPage();
    m_pInterrupt->Register(static_cast<unsigned>(LayoutKey("SHADOW_OPEN_FILE_WATING_TIME")), true);
    UShadowAnimation::SetCanBeOperate(false);
}

void UPageSwitchAnimationMng::DoMove(int offset)
{
    if (!m_bShadowBegun || m_pCurWidget == nullptr || !UShadowAnimation::IsShadowMode())
        return;
    ZUF_ASSERT(offset <= mAreaWidth);
    ZUF_ASSERT(offset >= -mAreaWidth);
    // Must precede the placing, since the branches below choose by the direction it sets.
    SwitchDirection(offset);
    const int w = mAreaWidth;
    const int h = mAreaHeight;
    // Offset 0 fits this branch and the next one, so the direction decides between them. With a
    // width of 800 and an offset of 200 the current page stands at 200, the previous one at -600,
    // and the next one waits above the area.
    if (offset >= 0 && m_pPreWidget != nullptr && (m_nDirection == PrevOnStage || m_nDirection == NoPrevPage))
    {
        Place(m_pCurWidget, offset, 0);
        Place(m_pPreWidget, offset - w, 0);
        Place(m_pNextWidget, 0, -h);
    }
    else if (offset <= 0 && m_pNextWidget != nullptr && (m_nDirection == NextOnStage || m_nDirection == NoNextPage))
    {
        // The same to the left: with a width of 800 and an offset of -200 the next page stands at
        // 600, flush with the right edge of the current one.
        Place(m_pCurWidget, offset, 0);
        Place(m_pNextWidget, offset + w, 0);
        Place(m_pPreWidget, 0, -h);
    }
    else if (m_pPreWidget == nullptr && offset >= 0 && m_pNextWidget != nullptr)
    {
        // No previous page: the ban picture takes its place. Pulled to the limit of 300 in an area
        // 800 wide, it stands at -500 and shows its right 300 columns.
        ZUF_ASSERT(m_pBanWidget);
        Place(m_pCurWidget, offset, 0);
        Place(m_pBanWidget, offset - w, 0);
    }
    else if (m_pPreWidget != nullptr && offset <= 0 && m_pNextWidget == nullptr)
    {
        ZUF_ASSERT(m_pBanWidget);
        Place(m_pCurWidget, offset, 0);
        Place(m_pBanWidget, offset + w, 0);
    }
}

// Exchanges the neighbour on show when the offset changes sign; offset 0 keeps the present one.
// Going from -20 to 15, the next page is hidden and parked, and the previous page is shown, or
// NoPrevPage is set if there is none.
void UPageSwitchAnimationMng::SwitchDirection(int offset)
{
    if (offset > 0)
    {
        if (m_nDirection == NextOnStage && m_pNextWidget != nullptr)
        {
            m_pNextWidget->Hide();
            Place(m_pNextWidget, 0, kParkedY);
        }
        if (m_nDirection == NextOnStage || m_nDirection == NoNextPage)
        {
            m_nDirection = m_pPreWidget != nullptr ? PrevOnStage : NoPrevPage;
            if (m_pPreWidget != nullptr)
                m_pPreWidget->Show();
        }
    }
    else if (offset < 0)
    {
        if (m_nDirection == PrevOnStage && m_pPreWidget != nullptr)
        {
            m_pPreWidget->Hide();
            Place(m_pPreWidget, 0, kParkedY);
        }
        if (m_nDirection == PrevOnStage || m_nDirection == NoPrevPage)
        {
            m_nDirection = m_pNextWidget != nullptr ? NextOnStage : NoNextPage;
            if (m_pNextWidget != nullptr)
                m_pNextWidget->Show();
        }
    }
}

// Runs a whole slide without a finger, to rebuild the widgets from the switcher's present
// pictures. The new processor stands at offset 0, so no page turn is reported. Later slides keep
// the critical distance of 400 set here.
void UPageSwitchAnimationMng::Update()
{
    ReplaceProcessor(kUpdateCritical);
    BeforeGestureBegin();
    DoMove(0);
    DoGestureEnd();
    m_bGestureInProgress = false;
    RudevUrudev::s_bIsAnimating = false;
}

// --- the page widgets --------------------------------------------------------------------------

bool UPageSwitchAnimationMng::CheckIsTrueImage(UWidget* widget)
{
    // The cast also accepts derived classes, so the exact class name is compared too. The answer
    // decides whether DeleteImgWidget gives a widget back or deletes it.
    auto* gl = dynamic_cast<UGLWidget*>(widget);
    return gl != nullptr && std::strcmp(gl->GetClassName(), "UGLWidget") == 0 &&
           gl->GetGLWidgetType() == GLWidget_SynMainScreen;
}

// Follows the pointer to learn its kind, so a mirror that has been deleted must first be taken out
// of the slots by ForgetMirror. The slot is left null, which makes a repeated call harmless.
void UPageSwitchAnimationMng::DeleteImgWidget(UWidget*& widget)
{
    if (widget == nullptr)
        return;
    if (CheckIsTrueImage(widget))
    {
        // The mirror is borrowed: it goes back to its place.
        widget->SetPosi(0, 0);
        widget->Show();
    }
    else
    {
        delete widget;
    }
    widget = nullptr;
}

void UPageSwitchAnimationMng::EndAllWidget()
{
    DeleteImgWidget(m_pCurWidget);
    DeleteImgWidget(m_pPreWidget);
    DeleteImgWidget(m_pNextWidget);
    DeleteImgWidget(m_pBanWidget);
}

// Unlike ExitTouchImage, this leaves the mirror on show at its place.
void UPageSwitchAnimationMng::EndShadow()
{
    if (!m_bShadowBegun)
        return;
    EndAllWidget();
    m_bShadowBegun = false;
    UShadowAnimation::SetCanBeOperate(true);
}

// Creates nothing: it borrows the mirror, which may be null, and remembers the pointer so that
// ForgetMirror can recognise it in the slots.
UWidget* UPageSwitchAnimationMng::CreatePhyWidget()
{
    m_pPhyWidget = UShadowAnimation::GetSyncWidget();
    return m_pPhyWidget;
}

// A slot is cleared only if UShadowAnimation no longer reports the mirror it holds; a mirror that
// still exists stays there until EndAllWidget gives it back.
void UPageSwitchAnimationMng::ForgetMirror()
{
    // The shadow deletes its mirror before it says it was left: the slots
    // that borrowed it only let go of it (the pointer is not followed).
    for (UWidget** slot : {&m_pCurWidget, &m_pPreWidget, &m_pNextWidget, &m_pBanWidget})
        if (*slot != nullptr && *slot == m_pPhyWidget && m_pPhyWidget != UShadowAnimation::GetSyncWidget())
            *slot = nullptr;
    m_pPhyWidget = nullptr;
}

// Jumps to the top left corner of the target; the starting rectangle and the target's size play no
// part.
void UPageSwitchAnimationMng::MoveUnit(UWidget* widget, const URect&, const URect& to)
{
    if (widget != nullptr)
        widget->SetPosi(static_cast<short>(to.Left()), static_cast<short>(to.Top()));
}

UWidget* UPageSwitchAnimationMng::CreateImageWidget(const UImage* picture)
{
    // Created one area width to the left, so that showing it does not cover the current page
    // before DoMove places it.
    auto* widget = new UGLWidgetForImage(ShadowLayer::Get(), 0, static_cast<short>(-mAreaWidth), 0,
                                         static_cast<short>(mAreaWidth), static_cast<short>(mAreaHeight));
    widget->SetPaintImage(picture);
    widget->PushToBottom();
    const int x = LayoutKey("IMAGE_STANDARD_AREA_X");
    const int y = LayoutKey("IMAGE_STANDARD_AREA_Y");
    // The layout gives a corner and a size, while the rectangle takes two corners: x 10 and width
    // 100 give a right edge of 110.
    widget->SetSynRect(URect(x, y, x + LayoutKey("IMAGE_STANDARD_AREA_WIDTH"),
                             y + LayoutKey("IMAGE_STANDARD_AREA_HEIGHT")));
    widget->Show();
    return widget;
}

// The argument serves only as the assertion's text when the icon is missing.
UWidget* UPageSwitchAnimationMng::CreateBanWidget(const char* what)
{
    // The icon library keeps the picture.
    const UImage* ban = UIconLib::Instance()->LoadIcon("ban", true);
    if (ban == nullptr)
        UException::Assert(what, "", __FILE__, __LINE__);
    return CreateImageWidget(ban);
}

void UPageSwitchAnimationMng::ConstructWidget()
{
    // Borrowed and owned widgets of the last slide go first; filling the slots over them would
    // lose the owned ones.
    EndAllWidget();
    ZUF_ASSERT(NULL == m_pCurWidget);
    ZUF_ASSERT(NULL == m_pPreWidget);
    ZUF_ASSERT(NULL == m_pNextWidget);
    ZUF_ASSERT(NULL == m_pBanWidget);

    UImage* previous = nullptr;
    UImage* current = nullptr;
    UImage* next = nullptr;
    if (m_pSwithcer != nullptr)
        m_pSwithcer->GetImages(&previous, &current, &next);
    // This picture is a marker compared by address: where the switcher returns it, the mirror is
    // used instead of an image widget.
    UImage* phy = UShadowPageSwitcher::GetPhyImagePtr();
    auto widgetOf = [&](UImage* picture) -> UWidget* {
        if (picture == nullptr)
            return nullptr;
        return picture == phy ? CreatePhyWidget() : CreateImageWidget(picture);
    };
    // A missing current picture also means the mirror, so without a switcher the mirror alone is
    // the current page.
    m_pCurWidget = current != nullptr && current != phy ? CreateImageWidget(current) : CreatePhyWidget();
    m_pPreWidget = widgetOf(previous);
    m_pNextWidget = widgetOf(next);

    if (m_pPreWidget != nullptr && m_pNextWidget != nullptr)
    {
        m_pProcessor->SetBackwardOffset(-mAreaWidth);
        m_pProcessor->SetForwardOffset(mAreaWidth);
    }
    else if (m_pPreWidget != nullptr)
    {
        // A side without a page gives way by 300 at most and shows the ban picture there, while
        // the other side keeps the full width.
        m_pProcessor->SetBackwardOffset(-kBanOffset);
        m_pProcessor->SetForwardOffset(mAreaWidth);
        m_pBanWidget = CreateBanWidget("ban_img");
    }
    else if (m_pNextWidget != nullptr)
    {
        m_pProcessor->SetForwardOffset(kBanOffset);
        m_pProcessor->SetBackwardOffset(-mAreaWidth);
        m_pBanWidget = CreateBanWidget("ban_img");
    }
    else if (m_pCurWidget != nullptr)
    {
        // With no neighbour at all, the ban pictures take the neighbours' slots, so DoMove slides
        // them like pages and m_pBanWidget stays null.
        m_pPreWidget = CreateBanWidget("pre_ban_img");
        m_pNextWidget = CreateBanWidget("next_ban_img");
        m_pProcessor->SetBackwardOffset(-kBanOffset);
        m_pProcessor->SetForwardOffset(kBanOffset);
    }
    else if (m_bShadowBegun)
    {
        // Nothing can be shown, not even the mirror: the shadow ends, and DoMove ignores the rest
        // of the slide.
        EndAllWidget();
        m_bShadowBegun = false;
        UShadowAnimation::SetCanBeOperate(true);
    }
}

bool UPageSwitchAnimationMng::HasOnlyPhyNeedShow()
{
    if (m_pSwithcer == nullptr)
        return true;
    UImage* previous = nullptr;
    UImage* current = nullptr;
    UImage* next = nullptr;
    // The marker picture counts as a picture here, so the answer is true only if the switcher
    // returns none at all.
    m_pSwithcer->GetImages(&previous, &current, &next);
    return previous == nullptr && current == nullptr && next == nullptr;
}

// --- the touch image and the waiting picture ---------------------------------------------------

void UPageSwitchAnimationMng::OpenTouchImage()
{
    // A repeated request neither moves the mirror nor publishes the message again.
    if (m_bShadowBegun)
        return;
    m_bShadowBegun = true;
    UWidget* mirror = UShadowAnimation::GetSyncWidget();
    if (mirror == nullptr)
        return;
    mirror->SetPosi(0, 0);
    mirror->Show();
    PublishMessage(MSG_TOUCH_IMAGE_OPENED, 0, 0);
}

void UPageSwitchAnimationMng::ExitTouchImage()
{
    if (!m_bShadowBegun)
        return;
    // Must come before the mirror is parked: it puts a borrowed mirror back at 0, 0 and shows it,
    // which would undo the hiding below.
    EndAllWidget();
    m_bShadowBegun = false;
    UWidget* mirror = UShadowAnimation::GetSyncWidget();
    if (mirror != nullptr)
    {
        mirror->SetPosi(kParkedX, 0);
        mirror->Hide();
        PublishMessage(MSG_TOUCH_IMAGE_EXITED, 0, 0);
    }
    // Only hidden: the widget stays until StartSwith, which also lifts the stop.
    if (m_pWaitingWidget != nullptr)
        m_pWaitingWidget->Hide();
}

void UPageSwitchAnimationMng::OpenCurImage()
{
    ZUF_ASSERT(m_pSwithcer);
    // The switcher is told while the page widgets still stand; EndShadow removes them afterwards.
    if (m_pSwithcer != nullptr)
        m_pSwithcer->OnOpenCurImage();
    EndShadow();
}

void UPageSwitchAnimationMng::StartSwith()
{
    // The waiting widget marks that a stop is in force, so a call without a preceding StopSwitch
    // does nothing.
    if (m_pWaitingWidget == nullptr)
        return;
    m_bStopped = false;
    delete m_pWaitingWidget;
    m_pWaitingWidget = nullptr;
}

void UPageSwitchAnimationMng::StopSwitch()
{
    // A second stop would lose the first waiting widget, and none is put up while a dialog is
    // open.
    if (m_pWaitingWidget != nullptr || RudevUrudev::s_nOpenedDialogNumber > 0)
        return;
    m_bStopped = true;
    m_pWaitingWidget = new UWidget(ShadowLayer::Get(), 0, 0, 0, static_cast<short>(mAreaWidth),
                                   static_cast<short>(mAreaHeight));
    m_pWaitingWidget->PopToTop();
    m_pWaitingWidget->SetPasteImgName("TouchPanel_Image_WaitingOpenFile", UWidget::STATE_MAX);
    m_pWaitingWidget->Show();
    // Sent synchronously, so that the request is handled before the caller goes on.
    SendSyncMessage(kTouchPanelScreenId, kMsgRepaintNow, 0, 0);
}

// The caller owns the returned image; a null path or a file that cannot be read gives null.
UImage* UPageSwitchAnimationMng::ParseImageFile(const char* p_file) const
{
    ZUF_ASSERT(p_file);
    if (p_file == nullptr)
        return nullptr;
    UDIB dib;
    const bool ret = UImageFactoryMng::GetInstance()->GetImage(p_file, dib);
    ZUF_ASSERT(ret);
    return ret ? new UImage(dib) : nullptr;
}

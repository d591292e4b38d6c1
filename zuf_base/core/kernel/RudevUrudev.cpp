#include "RudevUrudev.h"

#include "UException.h"

// Constant-initialised, so the values hold before any other library's static
// initialisation reads them.
int RudevUrudev::s_LocalLanguage = 1;
UScreenType RudevUrudev::s_ScreenTypes = static_cast<UScreenType>(1);
int RudevUrudev::s_DisplayHorizontalDPI = 96;
int RudevUrudev::s_DisplayVerticalDPI = 96;
int RudevUrudev::s_CommonDlgCreaterId = 0x1001025;
int RudevUrudev::s_DefaultSendFps = 30;
bool RudevUrudev::b_CanbeSupportEdit = true;
int RudevUrudev::s_LocalScreenSize = 0;
JPG_COMPRESS_RATIO RudevUrudev::s_nJPGRatio = static_cast<JPG_COMPRESS_RATIO>(0);
UMsgManager* RudevUrudev::d_msgManager = nullptr;
UAbstractScreen* RudevUrudev::s_pScreen = nullptr;
URect* RudevUrudev::sScreenRect = nullptr;
UAbstractScreen* RudevUrudev::s_pSecondScreen = nullptr;
UAbstractScreen* RudevUrudev::s_pTestScreen = nullptr;
UAppLayer* RudevUrudev::s_AppLayer = nullptr;
USysLayer* RudevUrudev::d_sysLayer = nullptr;
UTopmostLayer* RudevUrudev::s_pTopmostLayer = nullptr;
int RudevUrudev::s_pImageExpandLayoutType = 0;
int RudevUrudev::s_nOpenedDialogNumber = 0;
UResourceApplicant* RudevUrudev::s_SysSuperMenuResApp = nullptr;
void* RudevUrudev::Pipe_InfoToMainTask = nullptr;
void* RudevUrudev::Pipe_InfoToCursorThread = nullptr;
void* RudevUrudev::System_Memory = nullptr;
UFontDescriptor* RudevUrudev::sSystemFont = nullptr;
UFontManager* RudevUrudev::sSystemFontMgr = nullptr;
ULocalSupportedFontManager* RudevUrudev::sSystemSupportedFontMgr = nullptr;
UColorGroup* RudevUrudev::s_pSysColorGroup = nullptr;
UColorGroup* RudevUrudev::s_pImgColorGroup = nullptr;
int RudevUrudev::s_nCurrentAnimationNumber = 0;
bool RudevUrudev::s_bIsAnimating = false;
bool RudevUrudev::s_bIsKeyboardSound = false;
bool RudevUrudev::s_bTouchPadOperating = false;
bool RudevUrudev::b_CoverState = false;
std::uint32_t RudevUrudev::MainTaskThreadID = 0;
int RudevUrudev::TMD_System_Clock = 0;
UCtrlAbstractFactory* RudevUrudev::s_pDlgCtrlFactory = nullptr;
UCtrlAbstractFactory* RudevUrudev::s_pImgCtrlFactory = nullptr;
UCtrlAbstractFactory* RudevUrudev::s_pTouchpadCtrlFactory = nullptr;
CWinApp* RudevUrudev::s_pApp = nullptr;
UMainWindow* RudevUrudev::s_pMainWindow = nullptr;
void* RudevUrudev::s_MainWindowHWND = nullptr;
void* RudevUrudev::s_AuxWindowHWND = nullptr;
void* RudevUrudev::s_TestWindowHWND = nullptr;
void* RudevUrudev::s_VideoWindowHWND = nullptr;
UTouchpadSaveSpecManager* RudevUrudev::s_pTouchSaveManager = nullptr;
UTouchpadEditCmdFactory* RudevUrudev::s_pTouchpadEditCmdFac = nullptr;
UMainApp* RudevUrudev::s_pMainApp = nullptr;
std::uint32_t* RudevUrudev::s_pDisplayBuff = nullptr;
UZuvavirOutputNotifyBase* RudevUrudev::s_pUpdateNotifier = nullptr;
bool RudevUrudev::b_HaveKeyboard = false;
bool RudevUrudev::s_IsBackZuvavir = false;
int RudevUrudev::s_nOpenedScreenDialogNumber = 0;
int RudevUrudev::s_nOpenedSecondScreenDialogNumber = 0;
// Made when the library is loaded and kept for the life of the process.
std::vector<int>* RudevUrudev::m_unmask_funcs_encoder = new std::vector<int>();

UCtrlAbstractFactory* RudevUrudev::GetCtrlFactory(UCtrlFactoryType type)
{
    switch (type)
    {
    case CtrlFactory_Dialog:
        ZUF_ASSERT(s_pDlgCtrlFactory);
        return s_pDlgCtrlFactory;
    case CtrlFactory_Image:
        ZUF_ASSERT(s_pImgCtrlFactory);
        return s_pImgCtrlFactory;
    case CtrlFactory_Touchpad:
        ZUF_ASSERT(s_pTouchpadCtrlFactory);
        return s_pTouchpadCtrlFactory;
    default:
        ZUF_ASSERT(false);
        return s_pImgCtrlFactory;
    }
}

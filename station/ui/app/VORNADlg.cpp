/*
 * Builds the main window and serves it from two threads. OnInitDialog opens the links, creates the
 * channel windows and starts the timer; after that the UI thread lays out, paints, runs the button
 * dialogs and on each tick sends the codes of channels 0 and 1 to the card. The gauge control's
 * receive thread comes in through OnAgcData and OnAgcIdle, where the frame parser turns bytes into
 * targets for the channels and the database. Both threads use the channel array and the
 * configuration, so the channels are created before that link opens, and the link has to close
 * before the window goes.
 */
#include "app/VORNADlg.h"

#include "app/AboutDlg.h"
#include "app/AppRes.h"

#include "calibration/DlgCalib.h"
#include "channels/DlgChannel.h"
#include "devices/DlgDevice.h"
#include "system/DlgSysSetup.h"
#include "tasks/DlgTask.h"
#include "users/DlgUserManage.h"

#include "channel/Channel.h"
#include "config/Config.h"
#include "config/ConfigDatabase.h"
#include "database/AdoDatabase.h"
#include "devices/DispControler.h"
#include "files/Files.h"

const wchar_t CVORNADlg::kLogFile[] = L"d:\\VORNA_LOG.txt";

namespace
{
const COLORREF kWindowColor = RGB(53, 53, 57);
const COLORREF kChannelBackground = RGB(98, 98, 98);
const COLORREF kChannelBorder = RGB(153, 153, 153);
const int kButtonSize = 76;
const int kButtonStep = 86;
const int kButtonRowWidth = 582;
const int kChannelMargin = 34;
const int kChannelTop = 78;
const int kChannelGap = 4;

struct ButtonFace
{
    // A pointer to member, so that one table drives the set-up, the placing and the repainting of
    // the buttons; the order of its entries is their order on the screen.
    SButton CVORNADlg::*button;
    UINT image;
};

// The buttons from left to right, with their faces.
const ButtonFace kButtons[] = {
    {&CVORNADlg::m_btnTask, IDP_VORNA_FACE_TASK},       {&CVORNADlg::m_btnDevice, IDP_VORNA_FACE_DEVICE},
    {&CVORNADlg::m_btnUser, IDP_VORNA_FACE_USER},       {&CVORNADlg::m_btnCalib, IDP_VORNA_FACE_CALIB},
    {&CVORNADlg::m_btnChannel, IDP_VORNA_FACE_CHANNEL}, {&CVORNADlg::m_btnSystem, IDP_VORNA_FACE_SYSTEM},
    {&CVORNADlg::m_btnExit, IDP_VORNA_FACE_EXIT},
};

void Log(const CString& text)
{
    AppendLog(CVORNADlg::kLogFile, text, TRUE);
}

// The channel count the window lays out: the configured one, within 1..6.
int ShownChannels()
{
    // The lower limit keeps Layout from dividing by zero: with 0 configured, one channel is shown.
    const int count = CConfig::GetInstance()->m_nChannels;
    return count < 1 ? 1 : (count > kChannelCount ? kChannelCount : count);
}

// A dialog of the main window, run modally with no parent.
template <class Dialog>
INT_PTR RunDialog(Dialog& dialog)
{
    return dialog.DoModal();
}
}

CVORNADlg::CVORNADlg(CWnd* pParent)
    : CQVTPDialog(IDD_VORNA_DIALOG, pParent),
      m_pChannels(nullptr),
      m_pBoard(nullptr),
      m_pAgc(nullptr),
      m_pDisp(nullptr),
      m_nButtonBarHeight(76),
      m_nStatusBarHeight(16),
      m_pAgcBuffer(new CAgcFrameParser())
{
    m_hIcon = AfxGetApp() != nullptr ? AfxGetApp()->LoadIcon(IDR_VORNA_MAINFRAME)
                                     : ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_VORNA_MAINFRAME));
    EnableThemePainting(TRUE, FALSE);
}

CVORNADlg::~CVORNADlg()
{
    // The receive thread calls into this object: it must have stopped before the
    // object goes (OnDestroy closed it already when the window existed).
    if (m_pAgc != nullptr)
        m_pAgc->Close();
}

void CVORNADlg::DoDataExchange(CDataExchange* pDX)
{
    CQVTPDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VORNA_BTN_TASK, m_btnTask);
    DDX_Control(pDX, IDC_VORNA_BTN_DEVICE, m_btnDevice);
    DDX_Control(pDX, IDC_VORNA_BTN_USER, m_btnUser);
    DDX_Control(pDX, IDC_VORNA_BTN_CALIB, m_btnCalib);
    DDX_Control(pDX, IDC_VORNA_BTN_CHANNEL, m_btnChannel);
    DDX_Control(pDX, IDC_VORNA_BTN_SYSTEM, m_btnSystem);
    DDX_Control(pDX, IDC_VORNA_BTN_EXIT, m_btnExit);
}

BEGIN_MESSAGE_MAP(CVORNADlg, CQVTPDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_VORNA_BTN_EXIT, &CVORNADlg::OnBtnExit)
    ON_BN_CLICKED(IDC_VORNA_BTN_CALIB, &CVORNADlg::OnBtnCalib)
    ON_BN_CLICKED(IDC_VORNA_BTN_SYSTEM, &CVORNADlg::OnBtnSystem)
    ON_BN_CLICKED(IDC_VORNA_BTN_USER, &CVORNADlg::OnBtnUser)
    ON_BN_CLICKED(IDC_VORNA_BTN_TASK, &CVORNADlg::OnBtnTask)
    ON_BN_CLICKED(IDC_VORNA_BTN_DEVICE, &CVORNADlg::OnBtnDevice)
    ON_BN_CLICKED(IDC_VORNA_BTN_CHANNEL, &CVORNADlg::OnBtnChannel)
END_MESSAGE_MAP()

BOOL CVORNADlg::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which attaches the button members
    // to their windows. OpenDisplay goes before CreateChannels, which hands m_pDisp to each
    // channel, and CreateChannels before Layout, which returns at once without them. OpenAgc
    // follows, so that the first target frame finds the channel windows.
    CQVTPDialog::OnInitDialog();
    AddAboutMenu();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    ShowWindow(SW_MAXIMIZE);
    FillWorkArea();
    SetWindowText(L"测厚仪");
    SetUpButtons();
    OpenDisplay();
    CreateChannels();
    Layout();
    m_bmpBackground.LoadBitmap(IDB_VORNA_LOGO);
    OpenAgc();
    OpenCard();
    SetTimer(IDT_DEVIATION_OUTPUT, kDeviationPeriodMs, NULL);
    return TRUE;
}

void CVORNADlg::FillWorkArea()
{
    // Maximised while still hidden, a window keeps the maximised flag but gets its
    // template size back when it appears (Wine without a window manager); restored and
    // put on the monitor's work area it holds.
    if (!IsZoomed())
        return;
    MONITORINFO monitor = {sizeof(monitor)};
    if (!::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    ShowWindow(SW_RESTORE);
    const CRect work(monitor.rcWork);
    SetWindowPos(NULL, work.left, work.top, work.Width(), work.Height(), SWP_NOZORDER);
}

void CVORNADlg::AddAboutMenu()
{
    CString about;
    about.LoadString(IDS_VORNA_ABOUTBOX);
    CMenu* menu = GetSystemMenu(FALSE);
    if (menu != nullptr && !about.IsEmpty())
    {
        menu->AppendMenu(MF_SEPARATOR);
        // 0x10 has its low four bits clear, as the mask in OnSysCommand needs, and lies below
        // Windows' own system commands, which start at 0xF000.
        menu->AppendMenu(MF_STRING, 0x10, about);
    }
}

void CVORNADlg::SetUpButtons()
{
    for (const ButtonFace& face : kButtons)
    {
        SButton& button = this->*face.button;
        SGdiPlusBitmapResource* image = new SGdiPlusBitmapResource();
        image->Load(face.image);
        delete button.m_pImage;
        button.m_pImage = image;
        CString caption;
        button.GetWindowText(caption);
        button.SetTooltip(caption, TRUE);
    }
}

void CVORNADlg::OpenDisplay()
{
    const LinkConfig& link = CConfig::GetInstance()->m_disp;
    m_pDisp = new CDispControler();
    // Screens that are off or unplugged at the start, or later, are found again.
    m_pDisp->SetReopen(true);
    const int result = m_pDisp->Open(link.m_strPort, link.m_nBaud, 8, ONESTOPBIT, 0);
    if (result != 0)
    {
        // A failed open does not always end the link: while the controller still runs it is kept,
        // since it looks for the screens again. Otherwise it is deleted and the pointer cleared,
        // so CreateChannels passes null to the channels.
        if (!m_pDisp->IsRunning())
        {
            delete m_pDisp;
            m_pDisp = nullptr;
        }
        CString text;
        text.Format(L"Open Disp %s failed, error code:%d.", link.m_strPort.GetString(), result);
        Log(text);
    }
}

void CVORNADlg::CreateChannels()
{
    // The windows are all made whatever the configured count, with empty rectangles; Layout gives
    // them their places. A later change of the count thus only shows or hides windows.
    m_pChannels = new SChannel[kChannelCount];
    for (int i = 0; i < kChannelCount; ++i)
    {
        SChannel& channel = m_pChannels[i];
        channel.m_nIndex = i;
        channel.m_crBackground = kChannelBackground;
        channel.m_crFrame = kChannelBorder;
        channel.Create(NULL, L"SWnd", WS_CHILD | WS_VISIBLE | 0x0001, CRect(0, 0, 0, 0), this,
                       SChannel::kFirstChannelId + i);
        channel.SetDisplayLink(m_pDisp);
    }
}

void CVORNADlg::OpenAgc()
{
    const LinkConfig& link = CConfig::GetInstance()->m_agc;
    // The window itself is the observer, so from Open on OnAgcData and OnAgcIdle can run on the
    // receive thread. After a failed open the object is kept, with reopening switched on, and a
    // log line is written.
    m_pAgc = new CAGCControler(this);
    m_pAgc->SetReopen(true);
    const int result = m_pAgc->Open(link.m_strPort, link.m_nBaud, 8, ONESTOPBIT, 0);
    if (result != 0)
    {
        CString text;
        text.Format(L"open agc %s failed,nRet=%d.", link.m_strPort.GetString(), result);
        Log(text);
    }
}

void CVORNADlg::OpenCard()
{
    m_pCardLibrary.reset(new CCardLibrary);
    m_pBoard = new ADBoard();
    m_pBoard->m_nType = 0;
    m_pBoard->m_pLibrary = m_pCardLibrary.get();
    m_pBoard->m_hDevice = m_pCardLibrary->OpenDevice(0);
    // A handle of -1 means no card. The board record is then deleted, and OutputDeviation can tell
    // from the null m_pBoard that there is nothing to send to.
    m_pBoard->m_bOpen = m_pBoard->m_hDevice != -1;
    if (!m_pBoard->m_bOpen)
    {
        m_pBoard->Close();
        delete m_pBoard;
        m_pBoard = nullptr;
        CString text;
        text.Format(L"Channel[%d] Open ADBoard[%d] failed.", 0, 0);
        Log(text);
    }
}

void CVORNADlg::Layout()
{
    // The channel windows' ids overlap the buttons' (1003..1007): the array, not a
    // child id, tells whether the channels exist yet (the maximise in OnInitDialog
    // comes here before they do).
    if (m_hWnd == NULL || m_pChannels == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Hiding every channel first takes away the windows beyond a reduced count; the loop at the
    // end shows the ones still in use.
    for (int i = 0; i < kChannelCount; ++i)
        if (m_pChannels[i].m_hWnd != NULL)
            m_pChannels[i].ShowWindow(SW_HIDE);

    int x = (client.Width() - kButtonRowWidth) / 2;
    for (const ButtonFace& face : kButtons)
    {
        SButton& button = this->*face.button;
        if (button.m_hWnd != NULL)
            button.MoveWindow(x, client.top, kButtonSize, kButtonSize);
        x += kButtonStep;
    }

    const int shown = ShownChannels();
    // With a client height of 1024 and six channels, per is (1024 - 76 - 16) / 6 = 155: channel 1
    // starts at 78 + 155 = 233 and is 151 high, and the last one ends at 1004, above the status
    // strip at 1008.
    const int per = (client.Height() - m_nButtonBarHeight - m_nStatusBarHeight) / shown;
    for (int i = 0; i < shown; ++i)
    {
        SChannel& channel = m_pChannels[i];
        if (channel.m_hWnd == NULL)
            continue;
        channel.MoveWindow(kChannelMargin, kChannelTop + i * per, client.Width() - 2 * kChannelMargin,
                           per - kChannelGap);
        channel.ShowWindow(SW_SHOW);
    }
}

BOOL CVORNADlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter does nothing in the main window.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam == VK_RETURN)
        return TRUE;
    return CQVTPDialog::PreTranslateMessage(pMsg);
}

void CVORNADlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command for itself, so they are masked off before
    // the comparison with the About item's id.
    if ((nID & 0xFFF0) == 0x10)
    {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CQVTPDialog::OnSysCommand(nID, lParam);
}

BOOL CVORNADlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing: OnPaint fills the whole client area
    // itself, and an erase before it would only flicker.
    return TRUE;
}

void CVORNADlg::OnSize(UINT nType, int cx, int cy)
{
    CQVTPDialog::OnSize(nType, cx, cy);
    Layout();
}

void CVORNADlg::OnPaint()
{
    CRect client;
    GetClientRect(&client);
    if (IsIconic())
    {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        dc.DrawIcon((client.Width() - cxIcon + 1) / 2, (client.Height() - cyIcon + 1) / 2, m_hIcon);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        return;
    }

    Default(); // validates
    // The update region is already validated, so a BeginPaint DC would be clipped to nothing; a
    // client DC reaches the whole window, and each paint redraws everything.
    CClientDC dc(this);
    dc.FillSolidRect(&client, kWindowColor);
    // The frame behind the channel windows and the logo's box, with the DC's default
    // pen and brush.
    dc.RoundRect(client.left + 30, client.top + m_nButtonBarHeight - 1, client.right - 30,
                 client.bottom - m_nStatusBarHeight - 2, 10, 10);
    dc.RoundRect(30, 20, 210, 56, 9, 9);
    if (m_bmpBackground.GetSafeHandle() != NULL)
    {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&m_bmpBackground);
        dc.SetStretchBltMode(COLORONCOLOR);
        dc.StretchBlt(32, 23, 175, 30, &memory, 0, 0, 350, 60, SRCCOPY);
        memory.SelectObject(old);
    }
    const int shown = ShownChannels();
    if (m_pChannels != nullptr)
        for (int i = 0; i < shown; ++i)
            if (m_pChannels[i].m_hWnd != NULL)
                m_pChannels[i].Invalidate(TRUE);

    PaintStatusStrip(dc, client);

    // The fill went over the client area the buttons stand in, so they are told to draw themselves
    // again on top of it.
    for (const ButtonFace& face : kButtons)
        if ((this->*face.button).m_hWnd != NULL)
            (this->*face.button).Invalidate(TRUE);
    if (m_pChannels != nullptr)
        for (int i = 0; i < kChannelCount; ++i)
            if (m_pChannels[i].m_hWnd != NULL)
                m_pChannels[i].Invalidate(TRUE);
}

void CVORNADlg::PaintStatusStrip(CDC& dc, const CRect& client)
{
    CFont font;
    font.CreatePointFont(90, L"宋体");
    CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
    CFont* oldFont = dc.SelectObject(&font);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.SetTextColor(RGB(255, 255, 255));

    SYSTEMTIME now;
    ::GetLocalTime(&now);
    CString texts[3];
    texts[0] = L"操作员：管理员";
    texts[1].Format(L"时间:%d/%d/%d", now.wYear, now.wMonth, now.wDay);
    texts[2] = L"系统状态：正常";

    const int top = client.bottom - m_nStatusBarHeight;
    // Three equal cells between margins of 30: a client width of 1260 gives 400 each, with
    // separators at 30, 430 and 830 and the text 10 pixels to the right of each.
    const int cell = (client.Width() - 60) / 3;
    for (int k = 0; k < 3; ++k)
    {
        const int left = 30 + k * cell;
        dc.MoveTo(left, top);
        dc.LineTo(left, client.bottom);
        CRect text(left + 10, top, 30 + (k + 1) * cell, client.bottom);
        dc.DrawText(texts[k], &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    // The old pen and font go back first: the local ones are deleted when this method ends, and
    // must not be selected in a DC then.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}

void CVORNADlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_DEVIATION_OUTPUT)
        OutputDeviation();
    CQVTPDialog::OnTimer(nIDEvent);
}

void CVORNADlg::OutputDeviation()
{
    if (m_pBoard == nullptr || m_pBoard->m_pLibrary == nullptr || m_pChannels == nullptr)
        return;
    const CConfig* config = CConfig::GetInstance();
    for (int c = 0; c < 2; ++c)
    {
        // c is both the index of the channel and the output on the card. The target is read from
        // the configuration on every tick, so a new one reaches the card with the next tick and
        // the receive thread never has to call the card.
        const SChannel& channel = m_pChannels[c];
        const int code = ChannelOutputCode(channel.HasReading(), channel.GetThickness(),
                                           config->m_dTarget[channel.m_nIndex], channel.IsCalibrating());
        m_pBoard->m_pLibrary->DA(m_pBoard->m_hDevice, c, code);
    }
}

void CVORNADlg::OnAgcData(const char* data, int length)
{
    // Runs on the receive thread. One chunk can complete several frames; the lambda is called for
    // each in turn, so the newest frame's targets are the ones that stay.
    m_pAgcBuffer->Feed(data, length, [this](double target0, double target1) {
        ApplyAgcTarget(0, target0);
        ApplyAgcTarget(1, target1);
    });
}

void CVORNADlg::OnAgcIdle()
{
    m_pAgcBuffer->Idle([this](double target0, double target1) {
        ApplyAgcTarget(0, target0);
        ApplyAgcTarget(1, target1);
    });
}

void CVORNADlg::ApplyAgcTarget(int channel, double mm)
{
    // Without a channel window the target goes straight into the configuration, where
    // OutputDeviation looks it up, so it is not lost.
    if (m_pChannels != nullptr && m_pChannels[channel].m_hWnd != NULL)
        m_pChannels[channel].SetTargetThickness(mm);
    else
        CConfig::GetInstance()->m_dTarget[channel] = mm;
    // The UI thread's dialogs use the same connection: the whole read and write of the
    // task row happens as one use.
    auto use = UDataBase::GetInstance()->LockUse();
    SaveTaskTarget(channel, mm);
}

void CVORNADlg::OnDestroy()
{
    // No frame may reach this window from the receive thread once it is going.
    if (m_pAgc != nullptr)
        m_pAgc->Close();
    CQVTPDialog::OnDestroy();
    m_bmpBackground.DeleteObject();
}

void CVORNADlg::OnBtnExit()
{
    CQVTPDialog::OnCancel();
}

void CVORNADlg::OnBtnCalib()
{
    CDlgCalib dialog;
    // IDOK means that the dialog has stored its points, so the run can start from them. Channel
    // and material are read from its members because its controls are gone by now; a material of
    // -1 means that none was selected.
    if (RunDialog(dialog) != IDOK || m_pChannels == nullptr)
        return;
    if (dialog.m_nChannel >= 0 && dialog.m_nChannel < kChannelCount)
        m_pChannels[dialog.m_nChannel].StartCalibration(dialog.m_nMaterialId);
}

void CVORNADlg::OnBtnSystem()
{
    CDlgSysSetup dialog;
    RunDialog(dialog);
}

void CVORNADlg::OnBtnUser()
{
    CDlgUserManage dialog;
    RunDialog(dialog);
}

void CVORNADlg::OnBtnTask()
{
    CDlgTask dialog;
    RunDialog(dialog);
}

void CVORNADlg::OnBtnDevice()
{
    CDlgDevice dialog;
    RunDialog(dialog);
}

void CVORNADlg::OnBtnChannel()
{
    CConfig* config = CConfig::GetInstance();
    CDlgChannel dialog;
    dialog.m_nCount = config->m_nChannels;
    // RunDialog has to stand first in the condition, since the dialog may change m_nCount; a
    // cancelled dialog or an unchanged count leaves the layout alone.
    if (RunDialog(dialog) != IDOK || dialog.m_nCount == config->m_nChannels)
        return;
    config->m_nChannels = dialog.m_nCount;
    Layout();
    Invalidate(TRUE);
}

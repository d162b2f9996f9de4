// The HTML dialog's native page: the test login page (resource 103) with its layout, data
// exchange by element id, clicks (external call and event map, in that order), Enter,
// Esc and close, refused external calls, unknown ids, right-clicks, and the page format.
#include "dlgsres.h"
#include "testutil.h"

#include <afxdhtml.h>
#include <mshtml.h> // the real declaration of IHTMLElement agrees with the layer's

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>

namespace
{
// The external object, the input's subclass procedure and LoginPage's handlers append here, so the
// order of entries is the order in which they ran. It is global and outlives a dialog: a test that
// compares it clears it first.
std::vector<std::string> g_log;

// The page's "external" object: one method, Login.
class TestExternal : public IDispatch
{
public:
    // The count starts at 1 for the owner's own reference. Release does not delete at zero,
    // because the object is a member of LoginPage and goes with it. A test reads the count after
    // DoModal to see that the page gave back what it took.
    ULONG nRefs = 1;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch)
        {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = NULL;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++nRefs; }
    STDMETHODIMP_(ULONG) Release() override { return --nRefs; }
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override
    {
        *pctinfo = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override
    {
        // "Login" gets dispatch id 1, the id Invoke accepts. Another name, such as "Logout", ends
        // in DISP_E_UNKNOWNNAME, which the test expects back from CallExternal.
        if (cNames == 1 && wcscmp(rgszNames[0], L"Login") == 0)
        {
            rgDispId[0] = 1;
            return S_OK;
        }
        rgDispId[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pParams, VARIANT*, EXCEPINFO*,
                        UINT*) override
    {
        // wFlags is a bit mask, so the method bit is tested with & and not by equality. A call
        // with arguments is turned down and leaves no entry in the log.
        if (dispIdMember != 1 || !(wFlags & DISPATCH_METHOD) || pParams->cArgs != 0)
            return DISP_E_MEMBERNOTFOUND;
        g_log.push_back("external:Login");
        return S_OK;
    }
};

// Subclass procedure for one input. It records an Enter that got as far as the control's own
// window and hands each message on, so the input behaves as it would without it.
LRESULT CALLBACK WatchEdit(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_KEYDOWN && wParam == VK_RETURN)
        g_log.push_back("input:enter");
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

// Timer id for the time limit that both dialog classes set in OnInitDialog. Their OnTimer ends the
// dialog with -2, a result that no test here expects, so a stuck dialog shows up as a failed
// comparison.
const UINT_PTR IDT_GIVE_UP = 99;

// Login dialog driven from inside its own modal loop. A test fills steps before DoModal;
// OnKickIdle runs them one by one when the loop is idle, so messages posted by one step are
// handled before the next step starts. A step has to end the dialog itself or cause something that
// does.
class LoginPage : public CDHtmlDialog
{
public:
    explicit LoginPage(UINT nPage = IDR_LOGIN_PAGE) : CDHtmlDialog(IDD_LOGIN, nPage) {}

    CString m_strPwd;
    CString m_strAccount;
    BOOL m_bAutoLogin = FALSE;

    TestExternal external;
    BOOL bAllowExternal = TRUE;
    bool bMaximize = false;
    // It stays 0 while the page loads, since the exchange also runs then. A test sets it in a step
    // so that just its own UpdateData call fails.
    int nUnknownExchange = 0; // 1: a value by an unknown id, 2: a check box that is an input
    // Starts as true, the opposite of what the test expects, so the check also fails if
    // OnInitDialog did not run.
    bool bLoadedDuringInit = true;
    int nDocumentComplete = 0;
    std::vector<std::function<void(LoginPage&)>> steps;
    size_t nStep = 0;

    HWND Element(LPCTSTR szId) const { return GetElementWindow(szId); }

protected:
    // Runs in both directions: controls to members for UpdateData(TRUE), members to controls for
    // UpdateData(FALSE) and when the page has loaded. The strings name elements of the page, so
    // they must agree with the ids in the page resource.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDHtmlDialog::DoDataExchange(pDX);
        DDX_DHtml_ElementValue(pDX, _T("account"), m_strAccount);
        DDX_DHtml_ElementValue(pDX, _T("pwd"), m_strPwd);
        DDX_DHtml_CheckBox(pDX, _T("auto_login"), m_bAutoLogin);
        CString strIgnored;
        // The two failing exchanges come after the three good ones, so the valid fields have been
        // dealt with by the time the exchange is broken off and UpdateData returns FALSE.
        if (nUnknownExchange == 1)
            DDX_DHtml_ElementValue(pDX, _T("nosuch"), strIgnored);
        if (nUnknownExchange == 2)
            DDX_DHtml_CheckBox(pDX, _T("account"), m_bAutoLogin);
    }

    BOOL OnInitDialog() override
    {
        // The base class goes first. The page is not yet loaded when it returns, so the members
        // set below need no UpdateData(FALSE): the load pushes them into the controls later.
        CDHtmlDialog::OnInitDialog();
        bLoadedDuringInit = IsPageLoaded() != FALSE;
        // As the login does: the remembered account, then the external object.
        m_strAccount = _T("operator");
        m_strPwd = _T("secret");
        m_bAutoLogin = TRUE;
        if (bMaximize)
            ShowWindow(SW_MAXIMIZE); // as the login: while the page is still hidden
        // The page keeps a reference to this object while it is open, so the object has to outlive
        // the window. As a member of the dialog object it does.
        SetExternalDispatch(&external);
        SetTimer(IDT_GIVE_UP, 15000, NULL); // a broken test must not hang the run
        return TRUE;
    }

    void OnDocumentComplete(LPDISPATCH, LPCTSTR) override { nDocumentComplete++; }
    BOOL CanAccessExternal() override { return bAllowExternal; }

    // The tests expect id 0 for a click on the page itself and 2 for one on an input or a button.
    // S_OK tells the page that the dialog has dealt with the menu.
    HRESULT OnShowContextMenu(DWORD dwID, POINT*, IUnknown*, IDispatch*) override
    {
        g_log.push_back("menu:" + std::to_string(dwID));
        return S_OK;
    }

    // Returning FALSE without calling the base class keeps dialog navigation from taking Enter, so
    // the key is dispatched to the focused control. Other messages, Esc among them, take the
    // normal way through the base class.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        {
            g_log.push_back("pretranslate:enter");
            return FALSE; // as the login: the key still reaches the page
        }
        return CDHtmlDialog::PreTranslateMessage(pMsg);
    }

    // The log text tells a NULL element from a real one. The tests expect the plain
    // "map:ButtonOK", so a handler must be ready for NULL here.
    HRESULT OnButtonOK(IHTMLElement* pElement)
    {
        g_log.push_back(pElement == NULL ? "map:ButtonOK" : "map:ButtonOK with element");
        return S_OK;
    }
    HRESULT OnButtonCancel(IHTMLElement*)
    {
        g_log.push_back("map:ButtonCancel");
        OnCancel();
        return S_OK;
    }

    // Runs at most one step per kick. nStep is raised before the step's body starts, so a step
    // that pumps messages itself cannot be entered again by a nested kick.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (nStep < steps.size())
            steps[nStep++](*this);
        // A nonzero result asks the modal loop for another idle round. With two steps the first
        // kick returns TRUE (1 < 2) and the second FALSE (2 < 2), after which the loop waits for
        // messages.
        return nStep < steps.size();
    }
    afx_msg void OnTimer(UINT_PTR) { EndDialog(-2); }

    DECLARE_MESSAGE_MAP()
    DECLARE_DHTML_EVENT_MAP()
};

BEGIN_MESSAGE_MAP(LoginPage, CDHtmlDialog)
    ON_MESSAGE(WM_KICKIDLE, &LoginPage::OnKickIdle)
    ON_WM_TIMER()
END_MESSAGE_MAP()

BEGIN_DHTML_EVENT_MAP(LoginPage)
    DHTML_EVENT_ONCLICK(L"ButtonOK", &LoginPage::OnButtonOK)
    DHTML_EVENT_ONCLICK(L"ButtonCancel", &LoginPage::OnButtonCancel)
END_DHTML_EVENT_MAP()

CString Text(HWND hWnd)
{
    CString str;
    // The length leaves out the terminator, hence nLen + 1 as the size passed to GetWindowText.
    // GetBufferSetLength provides room for that extra character.
    int nLen = ::GetWindowTextLength(hWnd);
    ::GetWindowText(hWnd, str.GetBufferSetLength(nLen), nLen + 1);
    // Without an argument ReleaseBuffer takes the length from the terminator, which is right even
    // if the reported length was larger than the text copied.
    str.ReleaseBuffer();
    return str;
}

// Gives a control's window rectangle in the parent's client coordinates, the system in which the
// expected layout figures below are worked out.
CRect ChildRect(CWnd& parent, HWND hWnd)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    parent.ScreenToClient(&rect);
    return rect;
}
}

TEST(DHtmlPage, LaidOutByThePageSizesAgainWhenMaximised)
{
    LoginPage dlg;
    dlg.bMaximize = true;
    CRect rectClient, rectAccount, rectPwd, rectCheck, rectOK, rectCancel;
    // None of the expected colours is black, so a value that was not sampled fails its comparison.
    COLORREF clrTopBand = 0, clrMiddle = 0, clrBottomBand = 0, clrFrameTop = 0, clrHeader = 0, clrPicture = 0;
    CRect rectPanel;
    std::vector<HWND> tabOrder, pageOrder;
    DWORD dwPwdStyle = 0, dwAccountExStyle = 0;
    dlg.steps = {
        [](LoginPage&) {}, // one more round so the maximised page has painted
        [&](LoginPage& d) {
            // Paints what is still outstanding at once, because the GetPixel calls further down
            // read what is really on the screen.
            d.UpdateWindow();
            d.GetClientRect(&rectClient);
            rectAccount = ChildRect(d, d.Element(_T("account")));
            rectPwd = ChildRect(d, d.Element(_T("pwd")));
            rectCheck = ChildRect(d, d.Element(_T("auto_login")));
            rectOK = ChildRect(d, d.Element(_T("ButtonOK")));
            rectCancel = ChildRect(d, d.Element(_T("ButtonCancel")));
            dwPwdStyle = (DWORD)::GetWindowLong(d.Element(_T("pwd")), GWL_STYLE);
            dwAccountExStyle = (DWORD)::GetWindowLong(d.Element(_T("account")), GWL_EXSTYLE);
            for (LPCTSTR szId : {_T("account"), _T("pwd"), _T("auto_login"), _T("ButtonOK"), _T("ButtonCancel"), _T("account")})
                pageOrder.push_back(d.Element(szId));
            HWND hWnd = d.Element(_T("account"));
            // Five moves from the account input through five controls should lead back to it. With
            // the starting control that makes six handles, the same number as in pageOrder, which
            // names the account at both ends.
            for (int i = 0; i < 5; i++)
            {
                tabOrder.push_back(hWnd);
                hWnd = ::GetNextDlgTabItem(d.m_hWnd, hWnd, FALSE);
            }
            tabOrder.push_back(hWnd);

            // The figures of the page: bands of 10/80/10 %, a 684 x 400 table centred in the
            // middle band, its 384-wide panel 304 high (3+67+5+199+30) centred in the table.
            const int W = rectClient.Width(), H = rectClient.Height();
            // Integer arithmetic, as in the page's own layout. For a client area of 1280 x 1000:
            // the band starts at 100 and is 800 high, the table's corner is (1280 - 684) / 2 = 298
            // and 100 + (800 - 400) / 2 = 300, and the panel's corner is (598, 348).
            const int nBandTop = H * 10 / 100, nBand = H * 80 / 100;
            const int nTableLeft = (W - 684) / 2, nTableTop = nBandTop + (nBand - 400) / 2;
            // 300 is 684 - 384, which puts the panel at the table's right edge; 48 is (400 - 304)
            // / 2, which centres it vertically.
            rectPanel = CRect(CPoint(nTableLeft + 300, nTableTop + 48), CSize(384, 304));
            CClientDC dc(&d);
            clrTopBand = dc.GetPixel(5, 5);
            clrMiddle = dc.GetPixel(W / 2, nBandTop + 5);
            clrBottomBand = dc.GetPixel(5, nBandTop + nBand + 5);
            clrFrameTop = dc.GetPixel(rectPanel.left + 100, rectPanel.top);
            clrHeader = dc.GetPixel(rectPanel.left + 100, rectPanel.top + 3);
            clrPicture = dc.GetPixel(nTableLeft + 150, nTableTop + 75 + 95); // the gauge's white face
            // The hold comes after the measurements and the pixels have been taken, so it cannot
            // change what is compared.
            if (const char* pszHold = getenv("VORNA_DLGS_HOLD_MS")) // for a screenshot
                PumpFor((DWORD)atoi(pszHold));
            d.EndDialog(IDCANCEL);
        },
    };
    // The windows are gone once DoModal returns. The steps therefore copy rectangles, styles and
    // colours into locals, and the comparisons follow here.
    EXPECT_EQ(IDCANCEL, dlg.DoModal());

    // Maximised on the 1280 x 1024 screen: the page follows the new size.
    EXPECT_GT(rectClient.Width(), 1000);
    EXPECT_EQ(RGB(0x35, 0x34, 0x39), clrTopBand);
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), clrMiddle);
    EXPECT_EQ(RGB(0x35, 0x34, 0x39), clrBottomBand);
    EXPECT_EQ(RGB(0x8A, 0x9B, 0xB0), clrFrameTop);  // the top slice's border line
    EXPECT_EQ(RGB(0x3C, 0x7E, 0xC8), clrHeader);    // the header slices' first row
    EXPECT_EQ(RGB(0xFF, 0xFF, 0xFF), clrPicture);
    // The form cell: 4 px in from the panel, rows 47, 47, 20, 42 high with 5 px gaps from
    // 75 px down (3+67+5); the inputs 270 x 22 centred in their 300 x 47 cells after a
    // 51-px cell; check box and buttons after a 51-px indent, the buttons 90 x 42, 10 apart.
    const CPoint form(rectPanel.left + 4, rectPanel.top + 75);
    // 15 is (300 - 270) / 2. 12 is (47 - 22) / 2 = 12.5 rounded down.
    EXPECT_EQ(CRect(CPoint(form.x + 51 + 15, form.y + 12), CSize(270, 22)), rectAccount);
    // The second row starts 47 + 5 = 52 px below the first.
    EXPECT_EQ(CRect(CPoint(form.x + 51 + 15, form.y + 52 + 12), CSize(270, 22)), rectPwd);
    EXPECT_EQ(form.x + 51, rectCheck.left);
    // Two input rows with their gaps take 2 * (47 + 5) = 104 px. The check box's height is not
    // fixed by the test, so its centring in the 20-px row is worked out from the measured height.
    EXPECT_EQ(form.y + 104 + (20 - rectCheck.Height()) / 2, rectCheck.top);
    // The button row starts at 104 + 20 + 5 = 129 px.
    EXPECT_EQ(CRect(CPoint(form.x + 51, form.y + 129), CSize(90, 42)), rectOK);
    // The second button's offset is 51 + 90 + 10 = 151 px.
    EXPECT_EQ(CRect(CPoint(form.x + 151, form.y + 129), CSize(90, 42)), rectCancel);
    // Masked password; no border on the inputs.
    EXPECT_TRUE(dwPwdStyle & ES_PASSWORD);
    EXPECT_FALSE(dwPwdStyle & WS_BORDER);
    EXPECT_FALSE(dwAccountExStyle & WS_EX_CLIENTEDGE);
    // Tab order is page order, round again.
    EXPECT_EQ(pageOrder, tabOrder);
}

TEST(DHtmlPage, ExchangesByElementIdBothWays)
{
    LoginPage dlg;
    CString strAccount, strPwd;
    // -1 is neither of the check states compared below, so a step that did not run cannot pass for
    // a result.
    LRESULT nCheck = -1;
    BOOL bRead = FALSE;
    CString strPushed, strAccountRead, strAfterReload;
    BOOL bReloaded = FALSE;
    int nDocumentsBefore = 0;
    dlg.steps = {[&](LoginPage& d) {
        nDocumentsBefore = d.nDocumentComplete;
        // The page-loaded step pushed what OnInitDialog put into the members.
        strAccount = Text(d.Element(_T("account")));
        strPwd = Text(d.Element(_T("pwd")));
        nCheck = ::SendMessage(d.Element(_T("auto_login")), BM_GETCHECK, 0, 0);
        ::SetWindowText(d.Element(_T("account")), _T("张三"));
        ::SetWindowText(d.Element(_T("pwd")), _T("abc'1"));
        ::SendMessage(d.Element(_T("auto_login")), BM_SETCHECK, BST_UNCHECKED, 0);
        bRead = d.UpdateData(TRUE);
        // Copied now, because the next line overwrites the member to test the other direction.
        strAccountRead = d.m_strAccount;
        d.m_strAccount = _T("李四");
        d.UpdateData(FALSE);
        strPushed = Text(d.Element(_T("account")));
        // Loading the page again makes new controls and fills them from the members.
        HWND hOld = d.Element(_T("account"));
        // && makes sure that the old handle is tested after the load. A dead handle shows that the
        // controls were made anew and not just filled again.
        bReloaded = d.LoadFromResource(IDR_LOGIN_PAGE) && !::IsWindow(hOld);
        // No UpdateData is called after the reload, so the text can only have come from the member
        // by way of the page-loaded exchange.
        strAfterReload = Text(d.Element(_T("account")));
        d.EndDialog(IDCANCEL);
    }};
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_FALSE(dlg.bLoadedDuringInit);
    EXPECT_EQ(1, nDocumentsBefore);
    EXPECT_EQ(CString(_T("operator")), strAccount);
    EXPECT_EQ(CString(_T("secret")), strPwd);
    EXPECT_EQ(BST_CHECKED, nCheck);
    EXPECT_TRUE(bRead);
    EXPECT_EQ(CString(_T("张三")), strAccountRead);
    // Still the value read by UpdateData(TRUE): the push and the reload after it go from members
    // to controls. The apostrophe has to come through unchanged.
    EXPECT_EQ(CString(_T("abc'1")), dlg.m_strPwd);
    EXPECT_EQ(FALSE, dlg.m_bAutoLogin);
    EXPECT_EQ(CString(_T("李四")), strPushed);
    EXPECT_TRUE(bReloaded);
    EXPECT_EQ(CString(_T("李四")), strAfterReload);
    // One call for the first load and one for the reload.
    EXPECT_EQ(2, dlg.nDocumentComplete);
}

TEST(DHtmlPage, UnknownIdsFailTheExchangeNamingTheId)
{
    struct
    {
        // Goes straight into nUnknownExchange: 1 asks for an id that the page lacks, 2 treats the
        // account input as a check box.
        int nCase;
        const wchar_t* text;
    } const cases[] = {{1, L"The page has no element \"nosuch\"."},
                       {2, L"The page element \"account\" is not a check box."}};
    for (const auto& c : cases)
    {
        LoginPage dlg;
        BOOL bResult = TRUE;
        MessageBoxRecorder boxes;
        dlg.steps = {[&](LoginPage& d) {
            // Set once the page is open. Set before DoModal, it would break the exchange that
            // fills the page and not the one under test.
            d.nUnknownExchange = c.nCase;
            bResult = d.UpdateData(TRUE);
            d.EndDialog(IDCANCEL);
        }};
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_FALSE(bResult);
        // The whole list is compared, so a second message box for the same failure would fail the
        // test too.
        EXPECT_EQ(std::vector<CString>{c.text}, boxes.texts);
    }
}

TEST(DHtmlPage, ButtonsCallTheExternalObjectThenTheEventMap)
{
    struct
    {
        const char* name;
        BOOL bAllow;
        // What one press of OK should log. A refused external call drops out of the list but does
        // not keep the event map from running.
        std::vector<std::string> log;
        HRESULT hrCall;
    } const cases[] = {
        {"allowed", TRUE, {"external:Login", "map:ButtonOK"}, S_OK},
        {"refused", FALSE, {"map:ButtonOK"}, E_ACCESSDENIED},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_log.clear();
        LoginPage dlg;
        dlg.bAllowExternal = c.bAllow;
        std::vector<std::string> logAfterOK;
        LRESULT nCheckAfter = -1;
        // Both start with values that neither case expects, so a call that was not made is
        // noticed.
        HRESULT hrCall = E_FAIL, hrUnknown = S_OK;
        dlg.steps = {
            [&](LoginPage& d) {
                ::SendMessage(d.Element(_T("ButtonOK")), BM_CLICK, 0, 0);
                // A check box without a binding only ticks.
                ::SendMessage(d.Element(_T("auto_login")), BM_CLICK, 0, 0);
                // BM_CLICK is sent, not posted, so the handlers have finished and the log is
                // complete here.
                logAfterOK = g_log;
                // OnInitDialog left the box ticked, so one click leaves it unticked.
                nCheckAfter = ::SendMessage(d.Element(_T("auto_login")), BM_GETCHECK, 0, 0);
                g_log.clear();
                hrCall = d.CallExternal(_T("Login"));
                hrUnknown = d.CallExternal(_T("Logout"));
                // Drops the entry of the direct call, so that what remains after the next step
                // comes from the Cancel button alone.
                g_log.clear();
            },
            [&](LoginPage& d) { ::SendMessage(d.Element(_T("ButtonCancel")), BM_CLICK, 0, 0); },
        };
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_EQ(c.log, logAfterOK);
        EXPECT_EQ(BST_UNCHECKED, nCheckAfter);
        EXPECT_EQ(c.hrCall, hrCall);
        // Permission is asked before the name is looked up: a refused page gets E_ACCESSDENIED
        // even for a method that does not exist.
        EXPECT_EQ(c.bAllow ? DISP_E_UNKNOWNNAME : E_ACCESSDENIED, hrUnknown);
        EXPECT_EQ(std::vector<std::string>{"map:ButtonCancel"}, g_log);
        EXPECT_EQ(1u, dlg.external.nRefs); // the page let go of the external object
    }
}

TEST(DHtmlPage, EnterReachesTheInputAfterPreTranslateAndEndsNothing)
{
    g_log.clear();
    LoginPage dlg;
    bool bStillOpen = false;
    HWND hWndFocus = NULL;
    dlg.steps = {
        [&](LoginPage& d) {
            HWND hEdit = d.Element(_T("account"));
            ::SetWindowSubclass(hEdit, &WatchEdit, 1, 0);
            // The keys are posted and not sent, because PreTranslateMessage sees messages taken
            // from the queue; a sent key would go past it. The focus is put on the input first, as
            // when a user types there.
            d.GotoDlgCtrl(CWnd::FromHandle(hEdit));
            ::PostMessage(hEdit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
            ::PostMessage(hEdit, WM_KEYUP, VK_RETURN, 0xC01C0001);
        },
        [&](LoginPage& d) {
            // Dialog navigation's IDOK (no control) does not end the page either.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            ::PostMessage(d.Element(_T("pwd")), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        },
        [&](LoginPage& d) {
            // By this step the Enter in the account input, the IDOK command and the Enter in the
            // password input have been handled, so a dialog closed by one of them would not get
            // here.
            bStillOpen = ::IsWindowVisible(d.m_hWnd) != FALSE;
            hWndFocus = ::GetFocus();
            ::RemoveWindowSubclass(d.Element(_T("account")), &WatchEdit, 1);
            ::PostMessage(d.Element(_T("account")), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        },
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(bStillOpen);
    // The account input gives two entries, one from PreTranslateMessage and one from the subclass
    // procedure. The password input is not subclassed, so its Enter leaves just the first kind.
    EXPECT_EQ((std::vector<std::string>{"pretranslate:enter", "input:enter", "pretranslate:enter"}), g_log);
    EXPECT_NE((HWND)NULL, hWndFocus);
}

TEST(DHtmlPage, EscCloseAndTheCancelButtonGiveIDCANCEL)
{
    const std::function<void(LoginPage&)> ways[] = {
        [](LoginPage& d) { ::PostMessage(d.Element(_T("pwd")), WM_KEYDOWN, VK_ESCAPE, 0x00010001); },
        [](LoginPage& d) { d.PostMessage(WM_CLOSE); },
        [](LoginPage& d) { ::SendMessage(d.Element(_T("ButtonCancel")), BM_CLICK, 0, 0); },
    };
    for (const auto& way : ways)
    {
        // Each way of closing gets a new dialog and is its one step. One that did not close it
        // would end in -2 from the timer.
        LoginPage dlg;
        dlg.steps = {way};
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
}

TEST(DHtmlPage, RightClicksAskTheDialog)
{
    g_log.clear();
    LoginPage dlg;
    dlg.steps = {[](LoginPage& d) {
        // The page reacts to the button's release, while the controls below are sent the
        // WM_CONTEXTMENU message that a right-click on them leads to.
        d.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));                // the page
        HWND hEdit = d.Element(_T("account"));
        ::SendMessage(hEdit, WM_CONTEXTMENU, (WPARAM)hEdit, MAKELPARAM(300, 300)); // an input
        HWND hButton = d.Element(_T("ButtonOK"));
        ::SendMessage(hButton, WM_CONTEXTMENU, (WPARAM)hButton, MAKELPARAM(300, 300)); // a button
        d.EndDialog(IDCANCEL);
    }};
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{"menu:0", "menu:2", "menu:2"}), g_log);
}

TEST(DHtmlPage, APageThatCannotBeReadEndsTheDialog)
{
    struct
    {
        UINT nPage;
        const wchar_t* text;
    } const cases[] = {
        {IDR_MISSING_PAGE, L"The page 105 cannot be shown: the resource does not exist."},
        {IDR_BROKEN_PAGE, L"The page 104 cannot be shown: line 3: unknown element \"tabel\"."},
    };
    for (const auto& c : cases)
    {
        MessageBoxRecorder boxes;
        LoginPage dlg(c.nPage);
        // No steps are set: the dialog has to fail while it is being opened, and -1 is also what
        // DoModal gives for a dialog that could not be created.
        EXPECT_EQ(-1, dlg.DoModal());
        EXPECT_EQ(std::vector<CString>{c.text}, boxes.texts);
    }
}

TEST(DHtmlPage, FormatChecks)
{
    struct
    {
        // Page text as bytes in UTF-8, while the error is wide text. Line numbers in the errors
        // count from 1 and name the line where the fault shows: a repeated id is reported at its
        // second use.
        const char* text;
        const wchar_t* error; // NULL: valid
    } const cases[] = {
        {"# comment\ncol h=10%\n  row w=* gap=5\n    label text=\"a \\\"b\\\"\" color=#FFfF00\n", NULL},
        {"style s w=90 h=42\ncol\n  button id=b class=s external=Login_1\n", NULL},
        {"", L"line 1: the page has no elements"},
        {"\xff\xfe", L"line 1: the page is not UTF-8 text"},
        {"col w=abc", L"line 1: w: pixels, N% or * expected"},
        {"col h=101%", L"line 1: h: pixels, N% or * expected"},
        {"col bg=#12345", L"line 1: bg: #RRGGBB expected"},
        {"col\nrow", L"line 2: a page has one outer element"},
        {"  col", L"line 1: the outer element is not indented"},
        {"label text=a\n  space", L"line 2: only row and col hold elements, not label"},
        {"col\n\tspace", L"line 2: tabs are not allowed; indent with blanks"},
        {"col\n  button id=a\n  input id=a", L"line 3: id \"a\" used twice"},
        {"image src=0", L"line 1: src: a resource id expected"},
        {"col\n  label text=\"open", L"line 2: unterminated quoted value"},
        {"space external=Login", L"line 1: \"external\" does not apply to space"},
        {"button external=1x", L"line 1: external: a method name expected"},
        {"col class=nope", L"line 1: unknown style \"nope\""},
        {"col colour=#000000", L"line 1: unknown attribute \"colour\""},
        {"col\npage title=x", L"line 2: page lines come before the elements, unindented"},
        {"table", L"line 1: unknown element \"table\""},
        {"col w", L"line 1: name=value expected"},
    };
    for (const auto& c : cases)
    {
        CString strError;
        BOOL bOK = AfxCheckDHtmlPage(c.text, strlen(c.text), &strError);
        EXPECT_EQ(c.error == NULL, bOK != FALSE) << c.text;
        // For valid text the error has to stay empty. The CW2A temporary lives until the end of
        // the whole statement, so the pointer is still good when it is printed.
        EXPECT_TRUE(CString(c.error != NULL ? c.error : L"") == strError) << c.text << " gave " << (LPCSTR)CW2A(strError, CP_UTF8);
    }
}

namespace
{
// The login's pattern: automation on the dialog itself, "Login" in its dispatch map, the
// page's OK button bound twice (its external call and the event map).
class AutomationLogin : public CDHtmlDialog
{
public:
    // Automation must be enabled before OnInitDialog asks for the dialog's IDispatch.
    AutomationLogin() : CDHtmlDialog(IDD_LOGIN, IDR_LOGIN_PAGE) { EnableAutomation(); }

    CString m_strPwd;
    CString m_strAccount;
    BOOL m_bAutoLogin = FALSE;
    std::vector<CString> logins; // the account each check read
    std::vector<std::function<void(AutomationLogin&)>> steps;
    size_t nStep = 0;
    long nRefsWhileOpen = 0;

    // Reached in two ways for one press of OK: through the dispatch map as the page's external
    // call, and from OnButtonOK. It reads the controls afresh and notes the account before
    // checking it, so refused logins are listed too.
    void Login()
    {
        UpdateData(TRUE);
        logins.push_back(m_strAccount);
        if (m_strAccount == _T("admin") && m_strPwd == _T("1"))
            OnOK();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_DHtml_ElementValue(pDX, _T("account"), m_strAccount);
        DDX_DHtml_ElementValue(pDX, _T("pwd"), m_strPwd);
        DDX_DHtml_CheckBox(pDX, _T("auto_login"), m_bAutoLogin);
    }
    BOOL OnInitDialog() override
    {
        CDHtmlDialog::OnInitDialog();
        // FALSE means that GetIDispatch adds no reference for the caller. The reference the page
        // takes for itself raises the count from 1 to 2, which the next line records.
        SetExternalDispatch(GetIDispatch(FALSE));
        nRefsWhileOpen = m_dwRef;
        SetTimer(IDT_GIVE_UP, 15000, NULL);
        return TRUE;
    }
    HRESULT OnButtonOK(IHTMLElement*)
    {
        Login();
        return S_OK;
    }
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (nStep < steps.size())
            steps[nStep++](*this);
        return nStep < steps.size();
    }
    afx_msg void OnTimer(UINT_PTR) { EndDialog(-2); }

    DECLARE_MESSAGE_MAP()
    DECLARE_DHTML_EVENT_MAP()
    DECLARE_DISPATCH_MAP()
};

BEGIN_MESSAGE_MAP(AutomationLogin, CDHtmlDialog)
    ON_MESSAGE(WM_KICKIDLE, &AutomationLogin::OnKickIdle)
    ON_WM_TIMER()
END_MESSAGE_MAP()

BEGIN_DHTML_EVENT_MAP(AutomationLogin)
    DHTML_EVENT_ONCLICK(L"ButtonOK", &AutomationLogin::OnButtonOK)
END_DHTML_EVENT_MAP()

BEGIN_DISPATCH_MAP(AutomationLogin, CDHtmlDialog)
    DISP_FUNCTION(AutomationLogin, "Login", Login, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()
}

// The first step logs in as guest and must leave the dialog open; the second logs in as admin with
// the right password and ends it with IDOK.
TEST(DHtmlPage, LoginThroughTheDialogsOwnDispatchMap)
{
    AutomationLogin dlg;
    bool bOpenAfterRefusal = false;
    dlg.steps = {
        [](AutomationLogin& d) {
            ::SetWindowText(d.GetElementWindow(_T("account")), _T("guest"));
            ::SetWindowText(d.GetElementWindow(_T("pwd")), _T("x"));
            ::SendMessage(d.GetElementWindow(_T("ButtonOK")), BM_CLICK, 0, 0);
        },
        [&](AutomationLogin& d) {
            bOpenAfterRefusal = ::IsWindowVisible(d.m_hWnd) != FALSE;
            ::SetWindowText(d.GetElementWindow(_T("account")), _T("admin"));
            ::SetWindowText(d.GetElementWindow(_T("pwd")), _T("1"));
            ::SendMessage(d.GetElementWindow(_T("ButtonOK")), BM_CLICK, 0, 0);
        },
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(bOpenAfterRefusal);
    // One press, two checks: the external call, then the map entry (the second one also
    // runs after the first has ended the dialog).
    EXPECT_EQ((std::vector<CString>{_T("guest"), _T("guest"), _T("admin"), _T("admin")}), dlg.logins);
    EXPECT_EQ(2, dlg.nRefsWhileOpen); // the page held the dialog's own IDispatch ...
    EXPECT_EQ(1, dlg.m_dwRef);        // ... and let it go with its window
}

// The colour button: its palette, the colour kept equal on every button of the command
// without a command, the document colours asked at each opening, the two rows, the colour
// dialog (replaced here) and the colour strip.
#include "ribbon_elements_bar.h"
#include "ribbon_fixture.h"

#include "QVTPRegisteredMessages.h"
#include "QVTPRibbonColorButton.h"

namespace
{
const UINT kCmd = 3301;

// A hidden frame that answers the document-colours question with three colours.
class DocumentFrame : public CFrameWnd
{
public:
    BOOL CreateHidden() { return Create(NULL, _T("document"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)); }
    int nAsked = 0;
    UINT nAskedFor = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == QVTTOOLBAR__GETDOCUMENTCOLORS && message != 0)
        {
            nAsked++;
            nAskedFor = (UINT)wParam;
            CList<COLORREF, COLORREF>* pList = (CList<COLORREF, COLORREF>*)lParam;
            pList->AddTail(RGB(10, 20, 30));
            pList->AddTail(RGB(40, 50, 60));
            pList->AddTail(RGB(70, 80, 90));
            return 0;
        }
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override {}

public:
    std::vector<UINT> commands;
};

COLORREF s_colorFromDialog = (COLORREF)-1;
int s_nDialogs = 0;
BOOL FakeColorDialog(COLORREF /*colorInit*/, CWnd* /*pParent*/, COLORREF& colorResult)
{
    s_nDialogs++;
    if (s_colorFromDialog == (COLORREF)-1)
        return FALSE; // cancelled
    colorResult = s_colorFromDialog;
    return TRUE;
}
} // namespace

class RibbonColorTest : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        ASSERT_TRUE(m_frame.CreateHidden());
        ASSERT_TRUE(m_bar.CreateHidden(&m_frame));
        m_pOldDialog = CQVTPRibbonColorButton::RunColorDialog;
        CQVTPRibbonColorButton::RunColorDialog = FakeColorDialog;
        s_nDialogs = 0;
    }
    void TearDown() override
    {
        CQVTPRibbonColorButton::RunColorDialog = m_pOldDialog;
        for (CQVTPBaseRibbonElement* p : m_owned)
            delete p;
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        RibbonTest::TearDown();
    }
    CQVTPRibbonColorButton* AddButton()
    {
        CQVTPRibbonColorButton* p = new CQVTPRibbonColorButton(kCmd, _T("Colour"));
        m_owned.push_back(p);
        m_bar.Add(p);
        p->m_pCommandTarget = &m_frame;
        return p;
    }
    DocumentFrame m_frame;
    ListRibbonBar m_bar;
    std::vector<CQVTPBaseRibbonElement*> m_owned;
    BOOL (*m_pOldDialog)(COLORREF, CWnd*, COLORREF&) = NULL;
};

TEST_F(RibbonColorTest, ByDefaultTheDropDownHoldsTheTwentyPaletteColoursInFiveColumns)
{
    CQVTPRibbonColorButton* p = AddButton();
    ASSERT_EQ(p->GetMainColorCount(), 20);
    // Entries of the system's default palette.
    const struct
    {
        int nIndex;
        COLORREF color;
    } known[] = {{0, RGB(0, 0, 0)}, {1, RGB(128, 0, 0)}, {7, RGB(192, 192, 192)}, {13, RGB(255, 0, 0)},
                 {16, RGB(0, 0, 255)}, {19, RGB(255, 255, 255)}};
    for (const auto& k : known)
        EXPECT_EQ(p->GetColorByIndex(k.nIndex), k.color) << k.nIndex;
    EXPECT_EQ(p->GetColorByIndex(20), (COLORREF)-1);
    EXPECT_EQ(p->GetColorByIndex(-1), (COLORREF)-1);
    EXPECT_EQ(p->GetColor(), (COLORREF)-1);
    EXPECT_TRUE(p->IsButtonMode());
    EXPECT_TRUE(p->HasMenu());
    EXPECT_EQ(p->m_nIconsInRowDropDown, 5);
    EXPECT_EQ(p->GetItemImageSize(), CSize(22, 22));

    p->OnShowPopupMenu();
    EXPECT_EQ(m_frame.nAsked, 0); // no caption: the frame is not asked
    CObArray arElements;
    p->GetMenuElements(arElements);
    ASSERT_EQ(arElements.GetSize(), 21); // an empty caption, then the 20 boxes
    CQVTPRibbonLabel* pCaption = DYNAMIC_DOWNCAST(CQVTPRibbonLabel, arElements[0]);
    ASSERT_NE(pCaption, nullptr);
    EXPECT_TRUE(pCaption->GetText().IsEmpty());
    EXPECT_EQ(p->GetSubItemCount(), 0);
    // Box tooltips: the hex form without a name.
    EXPECT_EQ(p->GetIconToolTip(p->FindIcon(1)), CString(_T("Hex={80,00,00}")));
}

TEST_F(RibbonColorTest, SettingTheColourReachesEveryButtonOfTheCommandAndNotifiesNothing)
{
    CQVTPRibbonColorButton* p = AddButton();
    CQVTPRibbonColorButton* pOther = AddButton();
    p->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(pOther->GetColor(), RGB(1, 2, 3));
    EXPECT_TRUE(m_frame.commands.empty());

    // A click on a box sets the colour and selects the box; the command goes with the click.
    p->OnShowPopupMenu(); // the boxes come with the opening
    CQVTPRibbonPaletteIcon* pRed = p->FindIcon(13);
    ASSERT_NE(pRed, nullptr);
    p->OnClickIcon(pRed);
    EXPECT_EQ(p->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(pOther->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(p->GetSelectedItem(), 13);
    EXPECT_TRUE(m_frame.commands.empty());
}

TEST_F(RibbonColorTest, TheSameColourOnADropDownNeitherClosesItNorNotifies)
{
    CQVTPRibbonColorButton* p = AddButton();
    p->SetColor(RGB(0, 128, 0));
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), _T("popup"), WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    CWnd menuBarWnd;
    ASSERT_TRUE(menuBarWnd.CreateEx(0, AfxRegisterWndClass(0), _T("bar"), WS_CHILD, CRect(0, 0, 10, 10), &popup, 1));
    // The element only needs the menu bar's window to know where it sits.
    CQVTPRibbonPanelMenuBar* pMenuBar = (CQVTPRibbonPanelMenuBar*)&menuBarWnd;
    p->m_pParentMenuBar = pMenuBar;
    MSG msg = {};
    p->SetColor(RGB(0, 128, 0));
    EXPECT_FALSE(::PeekMessage(&msg, popup.GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
    p->SetColor(RGB(0, 0, 128));
    EXPECT_TRUE(::PeekMessage(&msg, popup.GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_TRUE(m_frame.commands.empty());
    p->m_pParentMenuBar = NULL;
    menuBarWnd.DestroyWindow();
    popup.DestroyWindow();
}

TEST_F(RibbonColorTest, TheFrameIsAskedForDocumentColoursAtEveryOpening)
{
    CQVTPRibbonColorButton* p = AddButton();
    p->SetDocumentColors(_T("Document"));
    for (int nOpening = 1; nOpening <= 2; nOpening++)
    {
        p->OnShowPopupMenu();
        EXPECT_EQ(m_frame.nAsked, nOpening);
        EXPECT_EQ(m_frame.nAskedFor, kCmd);
        // The three answered colours follow the twenty main ones.
        EXPECT_EQ(p->GetColorByIndex(20), RGB(10, 20, 30));
        EXPECT_EQ(p->GetColorByIndex(22), RGB(70, 80, 90));
        EXPECT_EQ(p->GetColorByIndex(23), (COLORREF)-1);
        // Their group is taken off again after the opening.
        EXPECT_EQ(p->GetItemCount(), 20);
        EXPECT_EQ(p->m_arGroupNames.GetSize(), 1);
    }
}

TEST_F(RibbonColorTest, TheRowsOfTheDropDownAndTheReplacedColourDialog)
{
    CQVTPRibbonColorButton* p = AddButton();
    p->EnableAutomaticButton(_T("Automatic"), RGB(0, 0, 0));
    p->EnableOtherButton(_T("More Colors..."));
    p->SetColor(RGB(255, 0, 0));
    p->OnShowPopupMenu();
    ASSERT_EQ(p->GetSubItemCount(), 2);
    // Automatic on top, other colours below the boxes; rebuilt, not added, at each opening.
    EXPECT_EQ(p->GetSubItem(0), p->m_pAutomaticButton);
    EXPECT_TRUE(p->m_pAutomaticButton->m_bIsOnTop);
    EXPECT_FALSE(p->m_pAutomaticButton->IsChecked());
    EXPECT_EQ(p->GetSubItem(1), p->m_pOtherButton);
    EXPECT_FALSE(p->m_pOtherButton->m_bIsOnTop);
    p->OnShowPopupMenu();
    EXPECT_EQ(p->GetSubItemCount(), 2);

    struct Step
    {
        const char* what;
        BOOL bOther;
        COLORREF colorFromDialog;
        BOOL bExpectedAnswer;
        COLORREF colorExpected;
        size_t nCommands;
        int nDialogs;
    };
    const Step steps[] = {
        {"cancelled dialog", TRUE, (COLORREF)-1, TRUE, RGB(255, 0, 0), 0, 1},
        {"colour from the dialog", TRUE, RGB(9, 8, 7), TRUE, RGB(9, 8, 7), 1, 2},
        {"automatic", FALSE, (COLORREF)-1, FALSE, (COLORREF)-1, 2, 2},
    };
    for (const Step& s : steps)
    {
        s_colorFromDialog = s.colorFromDialog;
        CQVTPBaseRibbonElement* pRow = s.bOther ? (CQVTPBaseRibbonElement*)p->m_pOtherButton : p->m_pAutomaticButton;
        EXPECT_EQ(p->OnClickMenuItem(pRow), s.bExpectedAnswer) << s.what;
        EXPECT_EQ(p->GetColor(), s.colorExpected) << s.what;
        EXPECT_EQ(m_frame.commands.size(), s.nCommands) << s.what;
        EXPECT_EQ(s_nDialogs, s.nDialogs) << s.what;
    }
    // Reopened with automatic current: its row is checked.
    p->OnShowPopupMenu();
    EXPECT_TRUE(p->m_pAutomaticButton->IsChecked());
    // Any other row is ignored.
    CQVTPRibbonButton stranger(5, _T("x"));
    EXPECT_FALSE(p->OnClickMenuItem(&stranger));
}

TEST_F(RibbonColorTest, TheStripShowsTheColourTheAutomaticOneOrTheShadowWhenDisabled)
{
    CBitmap bmp;
    bmp.CreateBitmap(40, 40, 1, 32, NULL);
    CBitmap* pOld = m_dc.SelectObject(&bmp);
    CQVTPRibbonColorButton* p = AddButton();
    p->EnableAutomaticButton(_T("Automatic"), RGB(0, 0, 200));
    p->m_rect = CRect(0, 0, 31, 30); // odd width: the strip is not moved
    struct Case
    {
        COLORREF color;
        BOOL bDisabled;
        COLORREF expected;
    };
    const Case cases[] = {{RGB(200, 0, 0), FALSE, RGB(200, 0, 0)},
                          {(COLORREF)-1, FALSE, RGB(0, 0, 200)},
                          {RGB(200, 0, 0), TRUE, qvtpGlobalData.ColorBtnShadow}};
    for (const Case& c : cases)
    {
        m_dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
        p->m_Color = c.color;
        p->m_bIsDisabled = c.bDisabled;
        p->DrawImage(&m_dc, TRUE, CRect(10, 10, 26, 26));
        // Strip: rows 22..25 (the bottom 4 of the image), columns 10..25.
        EXPECT_EQ(m_dc.GetPixel(10, 22), c.expected);
        EXPECT_EQ(m_dc.GetPixel(25, 25), c.expected);
        EXPECT_EQ(m_dc.GetPixel(15, 21), RGB(255, 255, 255));
        EXPECT_EQ(m_dc.GetPixel(26, 23), RGB(255, 255, 255));
    }
    // An even element width moves the strip one pixel right.
    p->m_rect = CRect(0, 0, 30, 30);
    p->m_bIsDisabled = FALSE;
    p->m_Color = RGB(200, 0, 0);
    m_dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    p->DrawImage(&m_dc, TRUE, CRect(10, 10, 26, 26));
    EXPECT_EQ(m_dc.GetPixel(10, 22), RGB(255, 255, 255));
    EXPECT_EQ(m_dc.GetPixel(26, 22), RGB(200, 0, 0));
    m_dc.SelectObject(pOld);
}

// The button appearance dialog: its start from the button, the rules of OK and what OK
// writes back (to the button, or to the command manager for a menu item); the images list.
#include "QVTPButtonAppearanceDlg.h"
#include "QVTPCommandManager.h"
#include "QVTPToolBar.h"
#include "QVTPToolBarImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// SetUp gives 600 the default image 4 and 601 none, so a test picks by the ID whether the dialog
// has a default image to offer.
const UINT kWithImage = 600, kNoImage = 601;

// Filled by RecordMessage and cleared in SetUp; a test that presses OK repeatedly must clear it
// before each run to count only that run's messages.
std::vector<CString> g_messages;
// Answers at once without showing a box, so OnOK returns to the test instead of waiting for a
// user.
int AFXAPI RecordMessage(HWND, LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_messages.push_back(lpszText);
    return IDOK;
}

// The caller owns the returned bitmap and must delete it. Its 16 x 15 pixels match the image size
// SetUp gives to userImages.
HBITMAP MakeImage(COLORREF clr)
{
    HDC hdcScreen = ::GetDC(NULL);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with it would lose the colour.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, 16, 15);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // The old object is kept to select the bitmap out again before the DC is deleted; GDI lets a
    // bitmap be selected into only one DC at a time.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    RECT rect = {0, 0, 16, 15};
    HBRUSH hbr = ::CreateSolidBrush(clr);
    ::FillRect(hdc, &rect, hbr);
    ::DeleteObject(hbr);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return hbm;
}

// The dialog with its images list in reach.
class AppearanceDlg : public CButtonAppearanceDlg
{
public:
    using CButtonAppearanceDlg::CButtonAppearanceDlg;
    CButtonsList& List() { return m_wndButtonList; }
};

class AppearanceDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The statics and the command manager outlive a test, so both are cleared here and again
        // in TearDown.
        CQVTPToolBar::Statics().Reset();
        // A button takes the image its command last had: every test starts without.
        CQVTPCommandManager::GetInstance()->ClearAllCmdImages();
        CQVTPToolBar::Statics().DefaultImages.SetAt(kWithImage, 4);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(NULL, _T("Appearance"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        // The size comes before the bitmaps: each is exactly one image wide, so the three colours
        // give the indexes 0 to 2 that the tests use.
        userImages.SetImageSize(CSize(16, 15));
        for (COLORREF clr : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)})
        {
            HBITMAP hbm = MakeImage(clr);
            userImages.AppendBitmap(hbm);
            ::DeleteObject(hbm);
        }
        ASSERT_EQ(userImages.GetCount(), 3);
        g_messages.clear();
        oldHook = AfxSetMessageBoxHook(RecordMessage);
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(oldHook);
        // The window still exists here when a test ended without destroying it. It goes before its
        // C++ object, and both before the parent frame.
        if (dlg && dlg->GetSafeHwnd() != NULL)
            dlg->DestroyWindow();
        dlg.reset();
        // A CFrameWnd deletes itself once its window is destroyed, so the frame is made with new
        // and must not be deleted here.
        frame->DestroyWindow();
        CQVTPCommandManager::GetInstance()->ClearAllCmdImages();
        CQVTPToolBar::Statics().Reset();
    }
    // The dialog, made modeless and hidden, as DoModal would start it.
    AppearanceDlg& Open(CQVTPToolbarButton& button, BOOL bMenuMode = FALSE, BOOL bUserImages = TRUE)
    {
        // Without bUserImages the dialog gets NULL for the collection. The reset deletes the
        // previous dialog object, so a test that opens several destroys each window first.
        dlg.reset(new AppearanceDlg(&button, bUserImages ? &userImages : NULL, frame, 0, bMenuMode));
        // WM_INITDIALOG is handled inside Create, so the controls can be read on return. A failure
        // is only an EXPECT, because ASSERT_TRUE cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(dlg->Create(CButtonAppearanceDlg::IDD, frame));
        return *dlg;
    }
    // A click on a radio button of the dialog.
    void Choose(int nID)
    {
        // The WM_COMMAND below only notifies the dialog and moves no check mark, so a style radio
        // is checked here first. The image radios match none of these IDs and get the notification
        // alone.
        for (int id : {CButtonAppearanceDlg::IdImageOnly, CButtonAppearanceDlg::IdTextOnly,
                       CButtonAppearanceDlg::IdImageAndText})
            if (nID == id)
                dlg->CheckRadioButton(CButtonAppearanceDlg::IdImageOnly, CButtonAppearanceDlg::IdImageAndText, nID);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)dlg->GetDlgItem(nID)->GetSafeHwnd());
    }
    BOOL Checked(int nID) { return dlg->IsDlgButtonChecked(nID) == BST_CHECKED; }
    CString EditText()
    {
        CString str;
        dlg->GetDlgItemText(CButtonAppearanceDlg::IdText, str);
        return str;
    }

    CFrameWnd* frame = NULL;
    CQVTPToolBarImages userImages;
    // Keeps the address of the button given to Open. Buttons are locals of the test bodies, so
    // OnOK has to be called while the button still lives.
    std::unique_ptr<AppearanceDlg> dlg;
    AFX_MESSAGEBOX_HOOK oldHook = NULL;
};

TEST_F(AppearanceDialog, StartsFromTheButton)
{
    struct Case
    {
        UINT nID;
        BOOL bUserButton;
        // For a user button this is an index into userImages and also the selection expected in
        // the list.
        int iImage;
        BOOL bText;
        BOOL bImage;
        int nStyleRadio;
        int nImageRadio;
    } cases[] = {
        // A command with a default image, shown as image: default image, "Image only".
        {kWithImage, FALSE, 4, FALSE, TRUE, CButtonAppearanceDlg::IdImageOnly, CButtonAppearanceDlg::IdDefaultImage},
        // No default image: the user-defined image is chosen.
        {kNoImage, FALSE, -1, TRUE, TRUE, CButtonAppearanceDlg::IdImageAndText, CButtonAppearanceDlg::IdUserImage},
        // Text alone.
        {kWithImage, FALSE, 4, TRUE, FALSE, CButtonAppearanceDlg::IdTextOnly, CButtonAppearanceDlg::IdDefaultImage},
        // A button on a user image keeps it selected in the list.
        {kWithImage, TRUE, 2, FALSE, TRUE, CButtonAppearanceDlg::IdImageOnly, CButtonAppearanceDlg::IdUserImage},
    };
    for (const Case& c : cases)
    {
        CQVTPToolbarButton button(c.nID, c.iImage, _T("Open\tCtrl+O"), c.bUserButton);
        button.m_bText = c.bText;
        button.m_bImage = c.bImage;
        Open(button);
        EXPECT_TRUE(Checked(c.nStyleRadio)) << c.nID;
        EXPECT_TRUE(Checked(c.nImageRadio)) << c.nID;
        // The edit shows the text without its shortcut.
        EXPECT_EQ(EditText(), _T("Open"));
        CQVTPToolbarButton* pSelected = dlg->List().GetSelectedButton();
        // Here -1 means that nothing is selected: the first case has image 4, but as a default
        // image it selects no entry in the list.
        EXPECT_EQ(pSelected != NULL ? pSelected->GetImage() : -1, c.bUserButton ? c.iImage : -1) << c.nID;
        // Edit works on a chosen user image.
        EXPECT_EQ(dlg->GetDlgItem(CButtonAppearanceDlg::IdEdit)->IsWindowEnabled(), c.bUserButton) << c.nID;
        dlg->DestroyWindow();
    }
}
TEST_F(AppearanceDialog, OkRules)
{
    struct Case
    {
        const char* name;
        UINT nID;
        int nStyleRadio;   // chosen before OK
        int nImageRadio;   // 0: left as it opened
        LPCTSTR lpszText;  // typed into the edit
        LPCTSTR lpszMessage; // expected message; null: the dialog closes
        LPCTSTR lpszResult; // the button text after OK
        // In the refused cases these repeat the state the button starts with, image 4 without
        // text, which shows that a refused OK writes nothing.
        BOOL bText, bImage;
        int iImage;
    } cases[] = {
        {"text only, empty text", kWithImage, CButtonAppearanceDlg::IdTextOnly, 0, _T(""),
         _T("You should enter a text!"), _T("Open\tCtrl+O"), FALSE, TRUE, 4},
        {"text only, blanks", kWithImage, CButtonAppearanceDlg::IdTextOnly, 0, _T("   "),
         _T("You should enter a text!"), _T("Open\tCtrl+O"), FALSE, TRUE, 4},
        {"user image, none chosen", kWithImage, CButtonAppearanceDlg::IdImageOnly, CButtonAppearanceDlg::IdUserImage,
         _T("Open"), _T("You should select an image!"), _T("Open\tCtrl+O"), FALSE, TRUE, 4},
        {"image and text, new word", kWithImage, CButtonAppearanceDlg::IdImageAndText, 0, _T("Load"), NULL,
         _T("Load\tCtrl+O"), TRUE, TRUE, 4},
        {"text only", kWithImage, CButtonAppearanceDlg::IdTextOnly, 0, _T("Open"), NULL, _T("Open\tCtrl+O"), TRUE,
         FALSE, 4},
        {"image only", kWithImage, CButtonAppearanceDlg::IdImageOnly, 0, _T("Open"), NULL, _T("Open\tCtrl+O"),
         FALSE, TRUE, 4},
    };
    for (const Case& c : cases)
    {
        CQVTPToolbarButton button(c.nID, 4, _T("Open\tCtrl+O"));
        button.m_bText = FALSE;
        button.m_bImage = TRUE;
        Open(button);
        // Drops whatever was recorded while the dialog opened, so that the count below belongs to
        // OnOK.
        g_messages.clear();
        Choose(c.nStyleRadio);
        if (c.nImageRadio != 0)
            Choose(c.nImageRadio);
        // Set after the clicks, so OnOK meets exactly this text whatever the click handlers did to
        // the edit.
        dlg->SetDlgItemText(CButtonAppearanceDlg::IdText, c.lpszText);
        dlg->OnOK();
        if (c.lpszMessage != NULL)
        {
            // Must be an ASSERT, since the next line reads the first message and would run past an
            // empty vector.
            ASSERT_EQ(g_messages.size(), 1u) << c.name;
            EXPECT_EQ(g_messages[0], c.lpszMessage) << c.name;
        }
        else
            EXPECT_TRUE(g_messages.empty()) << c.name;
        // The edit holds no shortcut, yet the result does: typing "Load" over "Open\tCtrl+O" gives
        // "Load\tCtrl+O", so OK keeps the part from the tab on.
        EXPECT_EQ(button.m_strText, c.lpszResult) << c.name;
        EXPECT_EQ(button.m_bText, c.bText) << c.name;
        EXPECT_EQ(button.m_bImage, c.bImage) << c.name;
        EXPECT_EQ(button.GetImage(), c.iImage) << c.name;
        dlg->DestroyWindow();
    }
}

TEST_F(AppearanceDialog, ChosenUserImageIsWrittenToTheButton)
{
    // Starts with no image and not as a user button, so both values checked at the end must come
    // from OK.
    CQVTPToolbarButton button(kNoImage, -1, _T("Tool"));
    button.m_bImage = TRUE;
    Open(button);
    // End selects the last image of the list: image 2.
    dlg->List().SendMessage(WM_KEYDOWN, VK_END);
    ASSERT_NE(dlg->List().GetSelectedButton(), nullptr);
    EXPECT_EQ(dlg->List().GetSelectedButton()->GetImage(), 2);
    EXPECT_TRUE(dlg->GetDlgItem(CButtonAppearanceDlg::IdEdit)->IsWindowEnabled());
    // Home the first, Right the next.
    dlg->List().SendMessage(WM_KEYDOWN, VK_HOME);
    // From image 0, where Home went, Right moves to image 1. The keys are sent straight to the
    // list, so it needs no focus.
    dlg->List().SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(dlg->List().GetSelectedButton()->GetImage(), 1);
    dlg->OnOK();
    EXPECT_TRUE(g_messages.empty());
    EXPECT_TRUE(button.m_bUserButton);
    EXPECT_EQ(button.m_iUserImage, 1);
}

TEST_F(AppearanceDialog, WithoutUserImagesAndDefaultImageOnlyTextIsLeft)
{
    CQVTPToolbarButton button(kNoImage, -1, _T("Tool"));
    button.m_bImage = FALSE;
    button.m_bText = TRUE;
    // The command has no default image and the last argument withholds the user images, so neither
    // source of an image is left.
    Open(button, FALSE, FALSE);
    EXPECT_FALSE(dlg->GetDlgItem(CButtonAppearanceDlg::IdImageOnly)->IsWindowEnabled());
    EXPECT_FALSE(dlg->GetDlgItem(CButtonAppearanceDlg::IdImageAndText)->IsWindowEnabled());
    EXPECT_FALSE(dlg->GetDlgItem(CButtonAppearanceDlg::IdUserImage)->IsWindowEnabled());
    EXPECT_FALSE(dlg->GetDlgItem(CButtonAppearanceDlg::IdNew)->IsWindowEnabled());
    EXPECT_TRUE(Checked(CButtonAppearanceDlg::IdTextOnly));
}

TEST_F(AppearanceDialog, MenuModeStoresTheImageChoiceInTheCommandManager)
{
    CQVTPCommandManager* pManager = CQVTPCommandManager::GetInstance();
    // Sets a known start, so that the flag found after OK was changed by the dialog.
    pManager->EnableMenuItemImage(kWithImage, TRUE);
    CQVTPToolbarButton button(kWithImage, 4, _T("Open"));
    button.m_bImage = TRUE;
    Open(button, TRUE);
    // A menu item shows its text always.
    EXPECT_TRUE(Checked(CButtonAppearanceDlg::IdImageAndText));
    Choose(CButtonAppearanceDlg::IdTextOnly);
    dlg->OnOK();
    EXPECT_TRUE(g_messages.empty());
    EXPECT_TRUE(pManager->IsMenuItemWithoutImage(kWithImage));
    EXPECT_TRUE(button.m_bImage); // the button itself is left alone
    // Shows that the switch works in both directions and leaves the shared manager with the image
    // enabled for later tests.
    pManager->EnableMenuItemImage(kWithImage, TRUE);
    EXPECT_FALSE(pManager->IsMenuItemWithoutImage(kWithImage));
}
} // namespace

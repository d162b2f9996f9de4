// The edit box button: one text for every edit box of a command, the archive, the vertical
// fallback, the clipboard keys of its edit and the prompt it hands the edit.
#include "toolitems_fixture.h"

#include "QVTPGlobalData.h"
#include "QVTPToolbarComboBoxButton.h"
#include "QVTPToolbarEditBoxButton.h"

using namespace toolitems;

namespace
{
const UINT kFind = 32801;

class EditBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CQVTPToolBar::Statics().Reset();
        ASSERT_TRUE(owner.Make());
    }
    void TearDown() override
    {
        bars.clear();
        owner.DestroyWindow();
        CQVTPToolBar::Statics().Reset();
    }
    // A bar holding one edit box of the command; answers the button on it.
    CQVTPToolbarEditBoxButton* AddBarWithEdit(UINT id = kFind)
    {
        bars.push_back(MakeBar(owner, (int)bars.size() * 40));
        Bar* bar = bars.back().get();
        bar->InsertButton(new CQVTPToolbarEditBoxButton(id, -1));
        bar->AdjustLayout();
        return static_cast<CQVTPToolbarEditBoxButton*>(bar->GetButton(0));
    }

    CommandRecorder owner;
    std::vector<std::unique_ptr<Bar>> bars;
};
} // namespace

TEST_F(EditBoxTest, TypingReachesEveryEditOfTheCommandAndSendsOneCommand)
{
    CQVTPToolbarEditBoxButton* a = AddBarWithEdit();
    CQVTPToolbarEditBoxButton* b = AddBarWithEdit();
    CQVTPToolbarEditBoxButton* other = AddBarWithEdit(kFind + 1);
    ASSERT_NE(a->GetEditBox(), nullptr);
    ASSERT_NE(b->GetEditBox(), nullptr);
    Pump();
    owner.Clear();

    // What the user types arrives as EN_UPDATE from the edit to its bar.
    a->GetEditBox()->SetWindowText(_T("rolling"));
    Pump();
    EXPECT_STREQ(a->GetContents(), _T("rolling"));
    EXPECT_STREQ(b->GetContents(), _T("rolling"));
    EXPECT_STREQ(TextOf(b->GetEditBox()), _T("rolling"));
    EXPECT_STREQ(TextOf(other->GetEditBox()), _T(""));
    // The typed edit's bar sends the command; the edit brought in step does not.
    EXPECT_EQ(owner.commands, std::vector<UINT>{kFind}) << ::testing::PrintToString(owner.codes);

    // Equal text: nothing to do.
    b->SetEditText(_T("rolling"));
    Pump();
    EXPECT_EQ(owner.commands.size(), 1u);
}

TEST_F(EditBoxTest, TextSurvivesAMoveToAnotherBar)
{
    CQVTPToolbarEditBoxButton* a = AddBarWithEdit();
    a->GetEditBox()->SetWindowText(_T("mill 3"));
    std::unique_ptr<Bar> second = MakeBar(owner, 40);
    a->SetParentBar(second.get());
    ASSERT_NE(a->GetEditBox(), nullptr);
    EXPECT_EQ(a->GetEditBox()->GetParent(), second.get());
    EXPECT_STREQ(TextOf(a->GetEditBox()), _T("mill 3"));
    a->SetParentBar(bars[0].get()); // back before the second bar goes
}

TEST_F(EditBoxTest, VerticalBarShowsAPlainButtonAndBack)
{
    CQVTPToolbarEditBoxButton* a = AddBarWithEdit();
    a->GetEditBox()->SetWindowText(_T("strip"));
    CClientDC dc(bars[0].get());
    const CSize sizeDefault(23, 22);

    CSize horz = a->CalcButtonSize(&dc, sizeDefault, TRUE);
    EXPECT_EQ(horz, CSize(150, 22));
    EXPECT_TRUE(a->GetEditBox()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(a->HasHotBorder());

    CSize vert = a->CalcButtonSize(&dc, sizeDefault, FALSE);
    EXPECT_FALSE(a->GetEditBox()->GetStyle() & WS_VISIBLE);
    EXPECT_LT(vert.cx, 150);
    EXPECT_TRUE(a->HasHotBorder());
    EXPECT_FALSE(a->OnClick(bars[0].get())); // a plain button sends its command

    a->CalcButtonSize(&dc, sizeDefault, TRUE);
    EXPECT_TRUE(a->GetEditBox()->GetStyle() & WS_VISIBLE);
    EXPECT_STREQ(TextOf(a->GetEditBox()), _T("strip"));
    EXPECT_TRUE(a->OnClick(bars[0].get()));
}

TEST(EditBoxArchive, AllSevenFieldsStoredAndRead)
{
    CQVTPToolbarEditBoxButton b(kFind, 5, ES_AUTOHSCROLL, 90);
    b.SetContextMenuID(601);
    b.EnableCalculator();
    b.SetPrompt(_T("Find"), RGB(1, 2, 3));
    b.m_strContents = _T("lost"); // no window: nothing typed is stored

    std::vector<BYTE> expected;
    PutButton(expected, kFind, 5);
    Put32(expected, 90);
    Put32(expected, 0x50000080);
    PutWide(expected, "");
    Put32(expected, 601);
    Put32(expected, 1);
    PutWide(expected, "Find");
    Put32(expected, RGB(1, 2, 3));
    EXPECT_EQ(Archived(b), expected);
    EXPECT_STREQ(b.GetContents(), _T(""));

    // Without a workspace every written field is still read, so data after the button keep
    // their place (drag data, menu-hash files).
    std::vector<BYTE> bytes = expected;
    Put32(bytes, 0xCAFE);
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CQVTPToolbarEditBoxButton loaded;
    DWORD dwNext = 0;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
        ar >> dwNext;
    }
    EXPECT_EQ(dwNext, 0xCAFEu);
    EXPECT_EQ(loaded.m_iWidth, 90);
    EXPECT_EQ(loaded.m_rect.Width(), 90);
    EXPECT_EQ(loaded.m_dwStyle, 0x50000080u);
    EXPECT_EQ(loaded.GetContextMenuID(), 601u);
    EXPECT_TRUE(loaded.m_bCalculator);
    EXPECT_STREQ(loaded.m_strPrompt, _T("Find"));
    EXPECT_EQ(loaded.m_clrPrompt, RGB(1, 2, 3));
}

TEST(EditBoxArchive, CreatedByRunTimeClass)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(CQVTPToolbarEditBoxButton);
    std::unique_ptr<CObject> obj(pClass->CreateObject());
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CQVTPToolbarButton)));
    const CQVTPToolbarEditBoxButton* b = static_cast<CQVTPToolbarEditBoxButton*>(obj.get());
    EXPECT_EQ(b->m_dwStyle, 0x50000080u);
    EXPECT_EQ(b->m_iWidth, 150);
    EXPECT_EQ(b->m_clrPrompt, (COLORREF)-1);
    EXPECT_EQ(pClass->m_wSchema, 1u);
}

TEST_F(EditBoxTest, ControlKeysWorkTheClipboardInTheEdit)
{
    CQVTPToolbarEditBoxButton* a = AddBarWithEdit();
    owner.ShowWindow(SW_SHOWNOACTIVATE);
    owner.SetForegroundWindow();
    CQVTPToolbarEditCtrl* edit = a->GetEditBox();
    edit->SetFocus();
    ASSERT_EQ(::GetFocus(), edit->GetSafeHwnd());

    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    auto Press = [&](UINT vk, bool ctrl) {
        BYTE state[256];
        memcpy(state, keys, sizeof(state));
        state[VK_CONTROL] = ctrl ? 0x80 : 0;
        ::SetKeyboardState(state);
        MSG msg = {edit->GetSafeHwnd(), WM_KEYDOWN, vk, 0};
        const BOOL consumed = edit->PreTranslateMessage(&msg);
        ::SetKeyboardState(keys);
        return consumed;
    };
    auto Set = [&](LPCTSTR text) {
        edit->SetWindowText(text);
        edit->SetSel(0, -1);
    };

    Set(_T("abc"));
    EXPECT_TRUE(Press('C', true));
    Set(_T("xyz"));
    edit->SetSel(3, 3);
    EXPECT_TRUE(Press('V', true));
    EXPECT_STREQ(TextOf(edit), _T("xyzabc"));
    edit->SetSel(0, 3);
    EXPECT_TRUE(Press('X', true));
    EXPECT_STREQ(TextOf(edit), _T("abc"));
    EXPECT_TRUE(Press('Z', true));
    EXPECT_STREQ(TextOf(edit), _T("xyzabc"));
    edit->SetSel(0, 3);
    EXPECT_TRUE(Press(VK_DELETE, true));
    EXPECT_STREQ(TextOf(edit), _T("abc"));
    // Without Ctrl the keys are the edit's own.
    EXPECT_FALSE(Press('C', false));
    owner.ShowWindow(SW_HIDE);
}

TEST_F(EditBoxTest, PromptAndCalculatorGoToTheEdit)
{
    bars.push_back(MakeBar(owner));
    CQVTPToolbarEditBoxButton* b = new CQVTPToolbarEditBoxButton(kFind, -1);
    b->SetPrompt(_T("Coil number"), RGB(200, 0, 0));
    b->EnableCalculator();
    bars[0]->InsertButton(b);
    ASSERT_NE(b->GetEditBox(), nullptr);
    EXPECT_STREQ(b->GetEditBox()->GetPrompt(), _T("Coil number"));
    EXPECT_EQ(b->GetEditBox()->m_clrPrompt, RGB(200, 0, 0));
    EXPECT_EQ(b->GetEditBox()->GetMode(), CQVTPEdit::BrowseMode_Calculator);
    EXPECT_TRUE(b->GetEditBox()->m_bVisualManagerStyle);
}

// The user picks a larger menu font (for this session only) and the windows that hear of it
// rebuild the toolkit's fonts: the edit of an edit box button and both windows of an editable
// combo box button take the new regular font, the one the bar's other texts are drawn with.
TEST_F(EditBoxTest, ANewSystemFontReachesTheEditsOnTheBars)
{
    CQVTPToolbarEditBoxButton* pEdit = AddBarWithEdit();
    Bar* pComboBar = MakeBar(owner, 40).release();
    bars.emplace_back(pComboBar);
    pComboBar->InsertButton(new CQVTPToolbarComboBoxButton(kFind + 1, -1, CBS_DROPDOWN, 120));
    pComboBar->AdjustLayout();
    CQVTPToolbarComboBoxButton* pCombo = static_cast<CQVTPToolbarComboBoxButton*>(pComboBar->GetButton(0));
    ASSERT_NE(pEdit->GetEditBox(), nullptr);
    ASSERT_NE(pCombo->GetComboBox(), nullptr);
    const HWND hComboEdit = ::GetWindow(pCombo->GetComboBox()->GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(hComboEdit, nullptr) << "a drop-down combo box has an edit inside";
    const HFONT hOld = (HFONT)qvtpGlobalData.FontRegular.GetSafeHandle();
    ASSERT_EQ((HFONT)pEdit->GetEditBox()->SendMessage(WM_GETFONT), hOld);

    NONCLIENTMETRICS ncm = {sizeof(NONCLIENTMETRICS)};
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    const NONCLIENTMETRICS ncmSaved = ncm;
    ncm.lfMenuFont.lfHeight += ncm.lfMenuFont.lfHeight < 0 ? -4 : 4;
    ASSERT_TRUE(::SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    qvtpGlobalData.RebuildFonts();
    const HFONT hNew = (HFONT)qvtpGlobalData.FontRegular.GetSafeHandle();
    const struct
    {
        const char* what;
        HWND hWnd;
    } windows[] = {{"the edit box", pEdit->GetEditBox()->GetSafeHwnd()},
                   {"the combo box", pCombo->GetComboBox()->GetSafeHwnd()},
                   {"the combo box's edit", hComboEdit}};
    for (const auto& w : windows)
        EXPECT_EQ((HFONT)::SendMessage(w.hWnd, WM_GETFONT, 0, 0), hNew) << w.what << " kept the old font";

    NONCLIENTMETRICS restore = ncmSaved;
    ASSERT_TRUE(::SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(restore), &restore, 0));
    qvtpGlobalData.RebuildFonts();
    EXPECT_EQ((HFONT)pEdit->GetEditBox()->SendMessage(WM_GETFONT), (HFONT)qvtpGlobalData.FontRegular.GetSafeHandle());
}

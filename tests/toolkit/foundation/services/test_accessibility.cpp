// Screen-reader answers of the toolkit window base and of the accessible object base,
// called directly and through the window's WM_GETOBJECT.
#include <gtest/gtest.h>


#include <vector>

#include "QVTPAccessibility.h"
#include "QVTPBaseControlBar.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPWnd.h"
#include "test_support.h"

using namespace qvtp_test;

namespace
{
// A toolbar-like window: three buttons 40 x 20 side by side from client (10, 5). Items
// are 1-based indexes or screen points packed by a hit test.
class ButtonRow : public CQVTPWnd
{
public:
    // Button 2 spans x from 50 to 90. PtInRect leaves out the right and bottom edges, so x = 90
    // belongs to button 3 alone and no point hits two buttons.
    CRect ButtonClientRect(int i) const { return CRect(10 + (i - 1) * 40, 5, 10 + i * 40, 25); }

    // Resolves the id to a button first and writes the record after that. Ids 1 to 3 are indexes;
    // anything else is unpacked as a screen point. With the row's client origin at (120, 130), the
    // packed point (220, 140) becomes client (100, 10), which lies in button 3.
    BOOL FillItemAccData(LPARAM lItem) override
    {
        fillCalls++;
        int nButton = 0;
        if (lItem >= 1 && lItem <= 3)
            nButton = (int)lItem;
        else
        {
            // The casts to short keep the sign, so points left of or above the primary monitor,
            // which have negative coordinates, unpack correctly.
            CPoint pt((short)LOWORD(lItem), (short)HIWORD(lItem));
            ScreenToClient(&pt);
            for (int i = 1; i <= 3; i++)
                if (ButtonClientRect(i).PtInRect(pt))
                    nButton = i;
        }
        // A miss returns before m_AccData is touched; the hit test then answers with the window
        // itself.
        if (nButton == 0)
            return FALSE;
        m_AccData.m_nFilled = 1;
        m_AccData.m_strName.Format(_T("按钮 %d"), nButton);
        m_AccData.m_strDescription.Format(_T("desc %d"), nButton);
        // Button 2 gets a role and state of its own, so a test can tell its answers from those of
        // its neighbours.
        m_AccData.m_nRole = nButton == 2 ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_PUSHBUTTON;
        m_AccData.m_nState = nButton == 2 ? STATE_SYSTEM_CHECKED : STATE_SYSTEM_FOCUSABLE;
        // The other buttons assign an empty text, which overwrites a shortcut that button 1 left
        // in the record.
        m_AccData.m_strShortcut = nButton == 1 ? _T("Alt+1") : _T("");
        m_AccData.m_strDefaultAction = _T("Press");
        CRect rect = ButtonClientRect(nButton);
        ClientToScreen(rect);
        // Stored in screen coordinates as corners; accLocation reports the same rectangle as
        // position and size, (170, 135) and 40 x 20 for button 2.
        m_AccData.m_rectLocation = rect;
        return TRUE;
    }
    BOOL IsAccessibleRoot() override { return root; }

    // Cleared by a test to make the row decline WM_GETOBJECT.
    BOOL root = TRUE;
    int fillCalls = 0;
};

// A bar that logs the value of each right-to-left notification, so tests can check both how many
// came and in which order.
class RtlBar : public CQVTPBaseControlBar
{
public:
    void OnRTLChanged(BOOL bRightToLeft) override { calls.push_back(bRightToLeft); }
    std::vector<BOOL> calls;
};

// A plain parent for child windows.
struct Host : CWnd
{
    // A popup without border or caption has its client origin at its window origin, (100, 100).
    // The screen coordinates the tests expect are built on that.
    Host() { CreateEx(0, SolidClass(RGB(200, 200, 200)), _T("host"), WS_POPUP, 100, 100, 400, 200, NULL, NULL); }
    // The tests declare the host before its child objects, so those are destructed first and the
    // host window goes last.
    ~Host() override { DestroyWindow(); }
};

// Puts the row at (20, 30) in its parent, 200 x 30. The buttons end at client x = 130, which
// leaves empty space to the right for the hit test that must miss.
BOOL MakeRow(ButtonRow& row, CWnd* pParent, LPCTSTR lpszText = _T("工具栏"))
{
    return row.Create(EnsureWindowClass(_T("QVTPAccTest")), lpszText, WS_CHILD | WS_VISIBLE, CRect(20, 30, 220, 60),
                      pParent, 100);
}

class AccessibilityTest : public ::testing::Test
{
protected:
    void SetUp() override { savedOn = qvtpGlobalData.IsAccessibilityOn; }
    // The switch is a global shared with other tests. TearDown also runs after a failed ASSERT, so
    // a test that changes it cannot leak the change.
    void TearDown() override { qvtpGlobalData.IsAccessibilityOn = savedOn; }
    ComScope com;
    BOOL savedOn = FALSE;
};
} // namespace

TEST_F(AccessibilityTest, WindowDescribesItself)
{
    Host host;
    ButtonRow row;
    ASSERT_TRUE(MakeRow(row, &host));
    // CHILDID_SELF is 0 and addresses the window itself; positive ids go to the item filler.
    const VARIANT self = I4(CHILDID_SELF);

    Bstr name, descr, help, keys, action, value;
    // Name and description both repeat the window text, while the help text below is a fixed word.
    EXPECT_EQ(S_OK, row.get_accName(self, &name));
    EXPECT_EQ(CString(_T("工具栏")), name.Text());
    EXPECT_EQ(S_OK, row.get_accDescription(self, &descr));
    EXPECT_EQ(CString(_T("工具栏")), descr.Text());
    EXPECT_EQ(S_OK, row.get_accHelp(self, &help));
    EXPECT_EQ(CString(_T("ControlPane")), help.Text());
    EXPECT_EQ(S_OK, row.get_accKeyboardShortcut(self, &keys));
    // A missing shortcut is S_OK with an empty text here, whereas a missing default action or
    // value is S_FALSE.
    EXPECT_EQ(CString(), keys.Text());
    EXPECT_EQ(S_FALSE, row.get_accDefaultAction(self, &action));
    EXPECT_EQ(S_FALSE, row.get_accValue(self, &value));

    VARIANT role, state;
    EXPECT_EQ(S_OK, row.get_accRole(self, &role));
    EXPECT_EQ(VT_I4, role.vt);
    EXPECT_EQ(22, role.lVal); // ROLE_SYSTEM_TOOLBAR
    EXPECT_EQ(S_OK, row.get_accState(self, &state));
    EXPECT_EQ(0x100, state.lVal); // STATE_SYSTEM_DEFAULT

    // Starting at -1 shows that the call really wrote the 0. The row reports no children although
    // its items answer by id.
    long count = -1;
    EXPECT_EQ(S_OK, row.get_accChildCount(&count));
    EXPECT_EQ(0, count);

    // Host at (100, 100), row at (20, 30) in it, 200 x 30.
    long x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(S_OK, row.accLocation(&x, &y, &cx, &cy, self));
    EXPECT_EQ(120, x);
    EXPECT_EQ(130, y);
    EXPECT_EQ(200, cx);
    EXPECT_EQ(30, cy);
}

TEST_F(AccessibilityTest, ItemsAreDescribedByTheirFiller)
{
    Host host;
    ButtonRow row;
    ASSERT_TRUE(MakeRow(row, &host));
    const VARIANT two = I4(2);

    Bstr name, descr, value, help, keys, action;
    EXPECT_EQ(S_OK, row.get_accName(two, &name));
    EXPECT_EQ(CString(_T("按钮 2")), name.Text());
    EXPECT_EQ(S_OK, row.get_accDescription(two, &descr));
    EXPECT_EQ(CString(_T("desc 2")), descr.Text());
    EXPECT_EQ(S_OK, row.get_accDefaultAction(two, &action));
    EXPECT_EQ(CString(_T("Press")), action.Text());
    // Empty item fields answer S_FALSE.
    EXPECT_EQ(S_FALSE, row.get_accValue(two, &value));
    // For an item an empty help text gives S_FALSE, unlike the window itself, which has its fixed
    // word.
    EXPECT_EQ(S_FALSE, row.get_accHelp(two, &help));
    EXPECT_EQ(S_FALSE, row.get_accKeyboardShortcut(two, &keys));
    // Button 1 is the one with a shortcut, which shows that the S_FALSE above comes from the empty
    // field and not from a missing answer for items.
    Bstr keys1;
    EXPECT_EQ(S_OK, row.get_accKeyboardShortcut(I4(1), &keys1));
    EXPECT_EQ(CString(_T("Alt+1")), keys1.Text());

    VARIANT role, state;
    EXPECT_EQ(S_OK, row.get_accRole(two, &role));
    EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, role.lVal);
    EXPECT_EQ(S_OK, row.get_accState(two, &state));
    EXPECT_EQ(STATE_SYSTEM_CHECKED, state.lVal);

    // Button 2: client (50, 5)-(90, 25); the row's client origin is at screen (120, 130).
    long x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(S_OK, row.accLocation(&x, &y, &cx, &cy, two));
    EXPECT_EQ(170, x);
    EXPECT_EQ(135, y);
    EXPECT_EQ(40, cx);
    EXPECT_EQ(20, cy);

    // Nothing is cached: a later item is described afresh, and a stale field of an
    // earlier item does not leak into it.
    Bstr keys3;
    // Button 1 put "Alt+1" into the row's one record a few calls earlier, so a field that was kept
    // would show up here.
    EXPECT_EQ(S_FALSE, row.get_accKeyboardShortcut(I4(3), &keys3));
    EXPECT_TRUE(keys3.IsNull());
}

TEST_F(AccessibilityTest, HitTestAnswersThePackedPointAndItServesAsId)
{
    Host host;
    ButtonRow row;
    ASSERT_TRUE(MakeRow(row, &host));

    // Over button 3: client (100, 10) is screen (220, 140).
    VARIANT hit;
    EXPECT_EQ(S_OK, row.accHitTest(220, 140, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    // The id is the screen point itself: 140 * 65536 + 220 = 9175260. That is far above 3, so the
    // filler does not mistake it for an index.
    EXPECT_EQ((LONG)MAKELPARAM(220, 140), hit.lVal);
    Bstr name;
    // The hit goes back in unchanged as a child id, as a screen reader would do; the filler
    // unpacks it and finds button 3 again.
    EXPECT_EQ(S_OK, row.get_accName(hit, &name));
    EXPECT_EQ(CString(_T("按钮 3")), name.Text());

    // Over empty space (client (180, 10)): self.
    EXPECT_EQ(S_OK, row.accHitTest(300, 140, &hit));
    EXPECT_EQ(VT_I4, hit.vt);
    EXPECT_EQ(CHILDID_SELF, hit.lVal);

    // A missing result pointer is refused even though the point is over a button.
    EXPECT_EQ(E_INVALIDARG, row.accHitTest(220, 140, NULL));
}

TEST_F(AccessibilityTest, OddIdsAndNullPointers)
{
    Host host;
    ButtonRow row;
    ASSERT_TRUE(MakeRow(row, &host));
    VARIANT v;
    Bstr b;

    // Role: a negative id or a non-VT_I4 zero are push buttons; other non-VT_I4 ids refused.
    EXPECT_EQ(S_OK, row.get_accRole(I4(-1), &v));
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, v.lVal);
    EXPECT_EQ(S_OK, row.get_accRole(Other(VT_EMPTY, 0), &v));
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, v.lVal);
    EXPECT_EQ(E_INVALIDARG, row.get_accRole(Other(VT_I2, 2), &v));
    EXPECT_EQ(E_INVALIDARG, row.get_accRole(I4(0), NULL));

    // The state is stricter than the role: it refuses the same two ids that were push buttons
    // above.
    EXPECT_EQ(E_INVALIDARG, row.get_accState(I4(-1), &v));
    EXPECT_EQ(E_INVALIDARG, row.get_accState(Other(VT_EMPTY, 0), &v));
    EXPECT_EQ(E_INVALIDARG, row.get_accName(I4(-5), &b));
    // A negative id is merely "nothing to tell" for help and value, but an invalid argument for
    // the name.
    EXPECT_EQ(S_FALSE, row.get_accHelp(I4(-1), &b));
    EXPECT_EQ(E_INVALIDARG, row.get_accHelp(Other(VT_I2, 3), &b));
    EXPECT_EQ(S_FALSE, row.get_accKeyboardShortcut(Other(VT_EMPTY, 0), &b));
    EXPECT_EQ(E_INVALIDARG, row.get_accKeyboardShortcut(Other(VT_I2, 3), &b));
    EXPECT_EQ(E_INVALIDARG, row.get_accDefaultAction(Other(VT_I2, 3), &b));
    EXPECT_EQ(S_FALSE, row.get_accValue(I4(-1), &b));
    // The description does not refuse an id of the wrong type, as help, shortcut and default
    // action do.
    EXPECT_EQ(S_FALSE, row.get_accDescription(Other(VT_I2, 3), &b));

    long x, y, cx, cy;
    // One missing result pointer is enough for a refusal, even with a valid id.
    EXPECT_EQ(E_INVALIDARG, row.accLocation(&x, &y, &cx, NULL, I4(0)));
    EXPECT_EQ(E_INVALIDARG, row.accLocation(&x, &y, &cx, &cy, I4(-1)));

    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, row.get_accFocus(&v));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, row.get_accSelection(&v));
    // With a null pointer the argument error wins over "member not found".
    EXPECT_EQ(E_INVALIDARG, row.get_accFocus(NULL));
    // From here on the calls are ones the window base does not carry out: selecting fails
    // outright, the others answer S_FALSE.
    EXPECT_EQ(E_FAIL, row.accSelect(SELFLAG_TAKEFOCUS, I4(1)));
    long topic = 0;
    EXPECT_EQ(S_FALSE, row.get_accHelpTopic(&b, I4(0), &topic));
    EXPECT_EQ(S_FALSE, row.accNavigate(NAVDIR_NEXT, I4(0), &v));
    EXPECT_EQ(S_FALSE, row.accDoDefaultAction(I4(1)));
    EXPECT_EQ(S_FALSE, row.put_accName(I4(1), NULL));
    EXPECT_EQ(S_FALSE, row.put_accValue(I4(1), NULL));
}

TEST_F(AccessibilityTest, ChildAndParentAreTheSystemsStandardObjects)
{
    Host host;
    ButtonRow row;
    ASSERT_TRUE(MakeRow(row, &host));

    IDispatch* pDisp = NULL;
    EXPECT_EQ(E_INVALIDARG, row.get_accChild(I4(CHILDID_SELF), &pDisp));
    // pDisp started as NULL and must still be NULL after the refusal.
    EXPECT_EQ(NULL, pDisp);
    EXPECT_EQ(E_INVALIDARG, row.get_accChild(I4(3), NULL));

    // Any other id: the window's standard client object (role "client", 10). The
    // reference is the caller's.
    ASSERT_EQ(S_OK, row.get_accChild(I4(3), &pDisp));
    ASSERT_NE(nullptr, pDisp);
    IAccessible* pStd = NULL;
    // QueryInterface adds a reference of its own, so pStd and pDisp are each released below.
    ASSERT_EQ(S_OK, pDisp->QueryInterface(__uuidof(IAccessible), (void**)&pStd));
    VARIANT role;
    EXPECT_EQ(S_OK, pStd->get_accRole(I4(CHILDID_SELF), &role));
    // The role tells the two objects apart: the row itself answers ROLE_SYSTEM_TOOLBAR, the
    // system's standard object "client".
    EXPECT_EQ(ROLE_SYSTEM_CLIENT, role.lVal);
    pStd->Release();
    pDisp->Release();

    // The parent's client object: its name is the host's text.
    IDispatch* pParent = NULL;
    ASSERT_EQ(S_OK, row.get_accParent(&pParent));
    ASSERT_NE(nullptr, pParent);
    IAccessible* pParentAcc = NULL;
    ASSERT_EQ(S_OK, pParent->QueryInterface(__uuidof(IAccessible), (void**)&pParentAcc));
    Bstr parentName;
    EXPECT_EQ(S_OK, pParentAcc->get_accName(I4(CHILDID_SELF), &parentName));
    EXPECT_EQ(CString(_T("host")), parentName.Text());
    pParentAcc->Release();
    pParent->Release();

    EXPECT_EQ(E_INVALIDARG, row.get_accParent(NULL));
    // A top-level window has no parent.
    ButtonRow top;
    ASSERT_TRUE(top.CreateEx(0, EnsureWindowClass(_T("QVTPAccTest")), _T("top"), WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    // The window was created as a popup with no owner, so there is no parent window to take an
    // object from.
    EXPECT_EQ(E_INVALIDARG, top.get_accParent(&pParent));
    top.DestroyWindow();
}

TEST_F(AccessibilityTest, ReachedThroughGetObject)
{
    // Needed before the object is fetched: with the switch off the row declines and the system's
    // default object would answer instead.
    qvtpGlobalData.IsAccessibilityOn = TRUE;
    Host host;
    ButtonRow row;
    ASSERT_TRUE(MakeRow(row, &host));

    IAccessible* pAcc = NULL;
    // Sends WM_GETOBJECT to the row and turns the result into an interface pointer, so the calls
    // below take the route of a real client instead of calling the C++ object directly.
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(row.m_hWnd, (DWORD)OBJID_CLIENT, __uuidof(IAccessible), (void**)&pAcc));
    ASSERT_NE(nullptr, pAcc);
    Bstr help, name;
    EXPECT_EQ(S_OK, pAcc->get_accHelp(I4(CHILDID_SELF), &help));
    // The system's default object does not know this text, so it proves that the row itself is
    // answering.
    EXPECT_EQ(CString(_T("ControlPane")), help.Text());
    VARIANT role;
    EXPECT_EQ(S_OK, pAcc->get_accRole(I4(CHILDID_SELF), &role));
    EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, role.lVal);
    // Item ids work through the interface as they do in direct calls: 1 is again the first button.
    EXPECT_EQ(S_OK, pAcc->get_accName(I4(1), &name));
    EXPECT_EQ(CString(_T("按钮 1")), name.Text());
    VARIANT state;
    EXPECT_EQ(S_OK, pAcc->get_accState(I4(2), &state));
    EXPECT_EQ(STATE_SYSTEM_CHECKED, state.lVal);
    long count = -1;
    EXPECT_EQ(S_OK, pAcc->get_accChildCount(&count));
    EXPECT_EQ(0, count);
    long x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(S_OK, pAcc->accLocation(&x, &y, &cx, &cy, I4(1))); // button 1: client (10, 5)
    EXPECT_EQ(130, x);
    EXPECT_EQ(135, y);
    EXPECT_EQ(40, cx);
    EXPECT_EQ(20, cy);
    IDispatch* pChild = NULL;
    EXPECT_EQ(E_INVALIDARG, pAcc->get_accChild(I4(CHILDID_SELF), &pChild));
    VARIANT hit;
    EXPECT_EQ(S_OK, pAcc->accHitTest(180, 140, &hit)); // client (60, 10): button 2
    Bstr hitName;
    // The packed point survives the trip out and back as an id here too.
    EXPECT_EQ(S_OK, pAcc->get_accName(hit, &hitName));
    EXPECT_EQ(CString(_T("按钮 2")), hitName.Text());

    // A client that keeps the object past the window gets an error, not a dangling call.
    row.DestroyWindow();
    Bstr late;
    // Which error comes back is left open; what counts is that the call does not succeed.
    EXPECT_NE(S_OK, pAcc->get_accName(I4(1), &late));
    // The client's reference outlives the window and still has to be given back.
    pAcc->Release();
}

TEST_F(AccessibilityTest, GetObjectIsDeclinedWhenNotRootOrSupportIsOff)
{
    Host host;
    ButtonRow row;
    ASSERT_TRUE(MakeRow(row, &host));

    struct Case
    {
        // "on" is the global switch, "root" the row's answer to IsAccessibleRoot, and "ours"
        // whether the toolkit's object is expected. Both conditions must hold; each is switched
        // off once.
        BOOL on, root, ours;
    } cases[] = {{TRUE, TRUE, TRUE}, {TRUE, FALSE, FALSE}, {FALSE, TRUE, FALSE}};
    for (const Case& c : cases)
    {
        qvtpGlobalData.IsAccessibilityOn = c.on;
        row.root = c.root;
        // A result of 0 means the row declined; otherwise it stands for a marshalled object
        // reference.
        LRESULT lr = ::SendMessage(row.m_hWnd, WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
        EXPECT_EQ(c.ours, lr != 0) << c.on << c.root;
        if (lr != 0)
        {
            // Take the object back so that it is not leaked.
            IAccessible* p = NULL;
            ::ObjectFromLresult(lr, __uuidof(IAccessible), 0, (void**)&p);
            if (p != NULL)
                p->Release();
        }
        // The system's default object stands in when we decline: it knows no "ControlPane".
        IAccessible* pAcc = NULL;
        // Succeeds in all three cases, because the system supplies an object when the row does
        // not. The help text has to tell whose it is.
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(row.m_hWnd, (DWORD)OBJID_CLIENT, __uuidof(IAccessible),
                                                     (void**)&pAcc));
        Bstr help;
        HRESULT hr = pAcc->get_accHelp(I4(CHILDID_SELF), &help);
        // The default object may fail the call or answer something else; either counts as not
        // ours.
        EXPECT_EQ(c.ours, hr == S_OK && help.Text() == _T("ControlPane")) << c.on << c.root;
        pAcc->Release();
    }
}

TEST_F(AccessibilityTest, RightToLeftChangeIsReportedOnce)
{
    Host host;
    RtlBar bar;
    ASSERT_TRUE(bar.Create(EnsureWindowClass(_T("QVTPAccTest")), _T("bar"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20),
                           &host, 1));
    // The original style is kept so that the last step can take the right-to-left bit away again.
    LONG ex = ::GetWindowLong(bar.m_hWnd, GWL_EXSTYLE);
    ::SetWindowLong(bar.m_hWnd, GWL_EXSTYLE, ex | WS_EX_TOOLWINDOW); // another bit: nothing
    EXPECT_TRUE(bar.calls.empty());
    ::SetWindowLong(bar.m_hWnd, GWL_EXSTYLE, ex | WS_EX_TOOLWINDOW | WS_EX_LAYOUTRTL);
    // No pumping is needed: SetWindowLong sends its style messages and returns after they have
    // been handled.
    ASSERT_EQ(1u, bar.calls.size());
    EXPECT_TRUE(bar.calls[0]);
    ::SetWindowLong(bar.m_hWnd, GWL_STYLE, ::GetWindowLong(bar.m_hWnd, GWL_STYLE) | WS_BORDER);
    EXPECT_EQ(1u, bar.calls.size()); // the plain style is not looked at
    ::SetWindowLong(bar.m_hWnd, GWL_EXSTYLE, ex);
    // This write clears the tool-window bit along with the right-to-left bit, yet gives a single
    // report, with FALSE.
    ASSERT_EQ(2u, bar.calls.size());
    EXPECT_FALSE(bar.calls[1]);
}

TEST_F(AccessibilityTest, ThemeSwitchesAndPressAndHold)
{
    Host host;
    ButtonRow row;
    ASSERT_TRUE(MakeRow(row, &host));
    EXPECT_FALSE(row.IsThemedInDialog());
    EXPECT_FALSE(row.IsOnGlass());
    // The theme and glass switches are separate: turning on the first leaves IsOnGlass unchanged.
    EXPECT_EQ(0, ::SendMessage(row.m_hWnd, QVTM_ONSETCONTROLVMMODE, TRUE, 0));
    EXPECT_TRUE(row.IsThemedInDialog());
    EXPECT_FALSE(row.IsOnGlass());
    EXPECT_EQ(0, ::SendMessage(row.m_hWnd, QVTM_ONSETCONTROLAERO, TRUE, 0));
    EXPECT_TRUE(row.IsOnGlass());
    ::SendMessage(row.m_hWnd, QVTM_ONSETCONTROLVMMODE, FALSE, 0);
    EXPECT_FALSE(row.IsThemedInDialog());
    // Press-and-hold is off for every toolkit window (TABLET_DISABLE_PRESSANDHOLD).
    EXPECT_EQ(1, ::SendMessage(row.m_hWnd, 0x02CC, 0, 0));
}

// ---- The accessible object base ----------------------------------------------------------------
namespace
{
// Describes itself when it has a host, and two children.
class Element : public CQVTPBaseAccessibleObject
{
public:
    // NULL here is what "no host" means to the base class; the tests choose the case by setting
    // pHost or leaving it.
    CWnd* GetParentWnd() override { return pHost; }
    // Fills every text but the help, which is why get_accHelp for the object itself answers
    // S_FALSE.
    BOOL FillAccData(CWnd*, CQVTPAccessibilityData* pData) override
    {
        pData->m_strName = _T("元素");
        pData->m_strValue = _T("42");
        pData->m_strDescription = _T("an element");
        pData->m_nRole = ROLE_SYSTEM_PUSHBUTTON;
        pData->m_nState = STATE_SYSTEM_FOCUSABLE;
        pData->m_strShortcut = _T("Alt+E");
        pData->m_strDefaultAction = _T("Press");
        pData->m_nFilled = 1;
        return TRUE;
    }
    BOOL FillChildAccData(int childId) override
    {
        childCalls.push_back(childId);
        // Child 0 stands for the object itself. The action is written although the method then
        // returns FALSE, and the test without a host still expects to read it.
        if (childId == 0 && selfActionWithoutHost)
            AccData().m_strDefaultAction = _T("Open");
        if (childId < 1 || childId > 2)
            return FALSE;
        AccData().m_strName.Format(_T("child %d"), childId);
        AccData().m_nRole = ROLE_SYSTEM_LISTITEM;
        AccData().m_nState = STATE_SYSTEM_SELECTED;
        // Child 2 leaves the action alone instead of clearing it, so an action kept from child 1
        // would become visible.
        if (childId == 1)
            AccData().m_strDefaultAction = _T("Select");
        return TRUE;
    }
    // Not owned; the host must outlive the calls made on the element.
    CWnd* pHost = NULL;
    BOOL selfActionWithoutHost = FALSE;
    // The ids asked for, in order, so a test can see which record an answer came from.
    std::vector<int> childCalls;
};
} // namespace

TEST_F(AccessibilityTest, ObjectWithoutHostAnswersFalseNotGarbage)
{
    Element e; // no host
    const VARIANT self = I4(CHILDID_SELF);
    VARIANT v;
    v.vt = VT_BSTR; // must be overwritten
    Bstr name, value, descr, keys, help, action;

    // Name and role without a host: S_FALSE with an empty result.
    EXPECT_EQ(S_FALSE, e.get_accName(self, &name));
    EXPECT_TRUE(name.IsNull());
    EXPECT_EQ(S_FALSE, e.get_accRole(self, &v));
    // The type was preset to VT_BSTR with no string behind it. A caller that cleared such a
    // leftover would free a wild pointer, so the call must reset it even when it has nothing to
    // tell.
    EXPECT_EQ(VT_EMPTY, v.vt);
    EXPECT_EQ(S_FALSE, e.get_accValue(self, &value));
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(S_FALSE, e.get_accDescription(self, &descr));
    EXPECT_EQ(S_FALSE, e.get_accKeyboardShortcut(self, &keys));
    EXPECT_EQ(S_FALSE, e.get_accHelp(self, &help));
    // The state is the exception without a host: an invalid argument, where the others answer
    // S_FALSE.
    EXPECT_EQ(E_INVALIDARG, e.get_accState(self, &v));
    EXPECT_EQ(S_FALSE, e.get_accDefaultAction(self, &action));

    // The default action without host comes from child 0's record.
    e.selfActionWithoutHost = TRUE;
    Bstr action0;
    EXPECT_EQ(S_OK, e.get_accDefaultAction(self, &action0));
    EXPECT_EQ(CString(_T("Open")), action0.Text());
    // Confirms the path: the last record asked for was that of child 0.
    EXPECT_EQ(0, e.childCalls.back());
}

TEST_F(AccessibilityTest, ObjectWithHostDescribesItselfAndChildren)
{
    Host host;
    Element e;
    // This alone switches the object from the S_FALSE answers of the previous test to its own
    // description.
    e.pHost = &host;
    const VARIANT self = I4(CHILDID_SELF);
    VARIANT v;
    Bstr name, value, descr, keys, help, action;

    EXPECT_EQ(S_OK, e.get_accName(self, &name));
    EXPECT_EQ(CString(_T("元素")), name.Text());
    EXPECT_EQ(S_OK, e.get_accValue(self, &value));
    EXPECT_EQ(CString(_T("42")), value.Text());
    EXPECT_EQ(S_OK, e.get_accDescription(self, &descr));
    EXPECT_EQ(CString(_T("an element")), descr.Text());
    EXPECT_EQ(S_OK, e.get_accKeyboardShortcut(self, &keys));
    EXPECT_EQ(CString(_T("Alt+E")), keys.Text());
    EXPECT_EQ(S_OK, e.get_accDefaultAction(self, &action));
    EXPECT_EQ(CString(_T("Press")), action.Text());
    EXPECT_EQ(S_FALSE, e.get_accHelp(self, &help));
    EXPECT_EQ(S_OK, e.get_accRole(self, &v));
    EXPECT_EQ(VT_I4, v.vt);
    EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, v.lVal);
    EXPECT_EQ(S_OK, e.get_accState(self, &v));
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE, v.lVal);

    // Children: empty texts answer S_FALSE (help and shortcut answer S_OK).
    Bstr c1, c2, c2value, c2action, c2help, c2keys;
    // Asking for child 1 also puts "Select" into the shared record, which sets up the check on
    // child 2's default action below.
    EXPECT_EQ(S_OK, e.get_accName(I4(1), &c1));
    EXPECT_EQ(CString(_T("child 1")), c1.Text());
    EXPECT_EQ(S_OK, e.get_accName(I4(2), &c2));
    EXPECT_EQ(CString(_T("child 2")), c2.Text());
    EXPECT_EQ(S_FALSE, e.get_accValue(I4(2), &c2value));
    EXPECT_EQ(S_FALSE, e.get_accDefaultAction(I4(2), &c2action)); // child 1's "Select" is not kept
    EXPECT_EQ(S_OK, e.get_accHelp(I4(2), &c2help));
    EXPECT_EQ(S_OK, e.get_accKeyboardShortcut(I4(2), &c2keys));
    EXPECT_EQ(S_OK, e.get_accRole(I4(2), &v));
    EXPECT_EQ(ROLE_SYSTEM_LISTITEM, v.lVal);
    EXPECT_EQ(S_OK, e.get_accState(I4(1), &v));
    EXPECT_EQ(STATE_SYSTEM_SELECTED, v.lVal);

    // Fixed answers.
    IDispatch* pDisp = reinterpret_cast<IDispatch*>(1);
    // pDisp starts as a bogus non-null value, so NULL afterwards shows that the call cleared it.
    // Having no parent is reported as S_OK, not as an error.
    EXPECT_EQ(S_OK, e.get_accParent(&pDisp));
    EXPECT_EQ(NULL, pDisp);
    long n = -1;
    EXPECT_EQ(S_OK, e.get_accChildCount(&n));
    // The count stays 0 although children 1 and 2 can be described by id.
    EXPECT_EQ(0, n);
    // A child is an id and not an object of its own: a valid id gives S_FALSE, an id of the wrong
    // type is refused.
    EXPECT_EQ(S_FALSE, e.get_accChild(I4(1), &pDisp));
    EXPECT_EQ(E_INVALIDARG, e.get_accChild(Other(VT_BSTR, 0), &pDisp));
    EXPECT_EQ(E_INVALIDARG, e.get_accName(Other(VT_I2, 1), &name));
    long topic;
    // The object base says "not implemented" for help topic and focus, where the window base
    // answers S_FALSE and "member not found".
    EXPECT_EQ(E_NOTIMPL, e.get_accHelpTopic(&help, self, &topic));
    EXPECT_EQ(E_NOTIMPL, e.get_accFocus(&v));
    EXPECT_EQ(E_INVALIDARG, e.get_accSelection(NULL));
    long x, y, cx, cy;
    // The element supplies no rectangle, and position and hit test have nothing to tell even with
    // a host.
    EXPECT_EQ(S_FALSE, e.accLocation(&x, &y, &cx, &cy, self));
    EXPECT_EQ(S_FALSE, e.accHitTest(1, 1, &v));
    EXPECT_EQ(S_FALSE, e.accSelect(0, self));
    EXPECT_EQ(S_FALSE, e.accDoDefaultAction(self));
}

TEST_F(AccessibilityTest, ObjectIsReachableAsComInterface)
{
    Host host;
    // On the heap, because the test deletes it further down while a marshalled reference is still
    // waiting.
    Element* pElement = new Element;
    pElement->pHost = &host;

    // Hands out a counted reference, which is given back with the Release before the count is
    // checked.
    IAccessible* pAcc = pElement->GetAccessible();
    ASSERT_NE(nullptr, pAcc);
    IDispatch* pDisp = NULL;
    ASSERT_EQ(S_OK, pAcc->QueryInterface(__uuidof(IDispatch), (void**)&pDisp));
    IUnknown* pUnk = NULL;
    IUnknown* pUnk2 = NULL;
    ASSERT_EQ(S_OK, pDisp->QueryInterface(__uuidof(IUnknown), (void**)&pUnk));
    ASSERT_EQ(S_OK, pAcc->QueryInterface(__uuidof(IUnknown), (void**)&pUnk2));
    // COM requires the same IUnknown pointer whichever interface it is asked through; clients
    // compare it to tell objects apart.
    EXPECT_EQ(pUnk, pUnk2); // one identity
    pUnk->Release();
    pUnk2->Release();
    pDisp->Release();

    Bstr name;
    EXPECT_EQ(S_OK, pAcc->get_accName(I4(CHILDID_SELF), &name));
    EXPECT_EQ(CString(_T("元素")), name.Text());
    VARIANT role;
    EXPECT_EQ(S_OK, pAcc->get_accRole(I4(2), &role));
    EXPECT_EQ(ROLE_SYSTEM_LISTITEM, role.lVal);
    // Starts at 7 so that the 0 below must have been written by the call.
    UINT nTypeInfo = 7;
    EXPECT_EQ(S_OK, pAcc->GetTypeInfoCount(&nTypeInfo));
    EXPECT_EQ(0u, nTypeInfo);

    // Clients' references come and go on the object's count; the owner's stays.
    pAcc->Release();
    // The 1 that remains is the owner's own reference; the object ends by delete and not by a
    // client's last Release.
    EXPECT_EQ(1, pElement->m_dwRef);

    // A screen reader that has been handed the object but not fetched it yet: deleting
    // the object cuts the marshalled reference off, so the fetch fails instead of
    // reaching freed memory.
    LRESULT lr = ::LresultFromObject(__uuidof(IAccessible), 0, pElement->GetAccessible(FALSE));
    // LresultFromObject returns a positive value on success and an error code, which is negative,
    // on failure.
    ASSERT_GT(lr, 0);
    delete pElement;
    IAccessible* pLate = NULL;
    EXPECT_TRUE(FAILED(::ObjectFromLresult(lr, __uuidof(IAccessible), 0, (void**)&pLate)));
    // The failed fetch must also leave no pointer behind that a client could go on to use.
    EXPECT_EQ(nullptr, pLate);
}

// Appointments through the clipboard: what a copy puts there, where a paste places them, the
// refusals that leave everything as it was, and damaged blocks from other programs.
#include "planner_fixture.h"

#include <afxole.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

using namespace planner_views;

namespace
{
// An appointment the user may not touch: never written to the clipboard.
class CLockedAppointment : public CQVTPAppointment
{
public:
    BOOL IsEditable() const override { return FALSE; }
};

// An appointment class that knows how many of its objects are alive, to see refused ones freed.
class CCountedAppointment : public CQVTPAppointment
{
    DECLARE_SERIAL(CCountedAppointment)
public:
    CCountedAppointment() { ++s_nAlive; }
    ~CCountedAppointment() override { --s_nAlive; }
    static int s_nAlive;
};
int CCountedAppointment::s_nAlive = 0;
IMPLEMENT_SERIAL(CCountedAppointment, CQVTPAppointment, 1)

// A stored object of another kind.
class CNotAnAppointment : public CObject
{
    DECLARE_SERIAL(CNotAnAppointment)
public:
    void Serialize(CArchive& ar) override
    {
        int n = 7;
        if (ar.IsStoring())
            ar << n;
        else
            ar >> n;
    }
};
IMPLEMENT_SERIAL(CNotAnAppointment, CObject, 1)

// The clipboard block with the count given (by default the number of objects).
std::vector<BYTE> Block(const std::vector<CObject*>& objects, int nCount = INT_MIN)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (nCount != INT_MIN ? nCount : (int)objects.size());
        for (CObject* pObject : objects)
            ar.WriteObject(pObject);
        ar.Close();
    }
    const UINT nLength = (UINT)file.GetLength();
    std::vector<BYTE> bytes(nLength);
    file.SeekToBegin();
    file.Read(bytes.data(), nLength);
    return bytes;
}

class PlannerClipboard : public PlannerTest
{
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        m_pfnOldBox = AfxSetMessageBoxHook(&CountBox);
        s_nBoxes = 0;
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(m_pfnOldBox);
        PlannerTest::TearDown();
    }
    static int AFXAPI CountBox(HWND, LPCTSTR, LPCTSTR, UINT)
    {
        ++s_nBoxes;
        return IDOK;
    }

    // The clipboard holding only these bytes under the planner's format (and a marker text).
    void PutOnClipboard(const std::vector<BYTE>& bytes, LPCWSTR pszText = L"marker")
    {
        ASSERT_TRUE(::OpenClipboard(m_owner.GetSafeHwnd()));
        ::EmptyClipboard();
        if (!bytes.empty() || pszText == NULL)
        {
            HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(bytes.size(), 1));
            memcpy(::GlobalLock(hData), bytes.data(), bytes.size());
            ::GlobalUnlock(hData);
            ::SetClipboardData(CQVTPPlannerManagerCtrl::GetClipboardFormat(), hData);
        }
        if (pszText != NULL)
        {
            const size_t nBytes = (wcslen(pszText) + 1) * sizeof(WCHAR);
            HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
            memcpy(::GlobalLock(hText), pszText, nBytes);
            ::GlobalUnlock(hText);
            ::SetClipboardData(CF_UNICODETEXT, hText);
        }
        ::CloseClipboard();
    }
    static CString ClipboardText()
    {
        CString strText;
        if (!::OpenClipboard(NULL))
            return _T("<closed>");
        if (HGLOBAL hText = ::GetClipboardData(CF_UNICODETEXT))
        {
            strText = static_cast<LPCWSTR>(::GlobalLock(hText));
            ::GlobalUnlock(hText);
        }
        ::CloseClipboard();
        return strText;
    }
    // What the clipboard's planner block holds: "start-finish description" per appointment.
    static std::vector<CString> ClipboardAppointments()
    {
        std::vector<CString> result;
        if (!::OpenClipboard(NULL))
            return result;
        HGLOBAL hData = ::GetClipboardData(CQVTPPlannerManagerCtrl::GetClipboardFormat());
        if (hData != NULL)
        {
            CMemFile file(static_cast<BYTE*>(::GlobalLock(hData)), (UINT)::GlobalSize(hData));
            CQVTPPlannerManagerCtrl::XAppointmentArray arApps;
            CQVTPPlannerManagerCtrl::ReadAppointments(&file, arApps, QVTP_PLANNER_TYPE_DAY, CQVTPPlannerView::ZeroDate());
            ::GlobalUnlock(hData);
            for (INT_PTR i = 0; i < arApps.GetSize(); i++)
            {
                result.push_back(Describe(arApps[i]));
                delete arApps[i];
            }
        }
        ::CloseClipboard();
        return result;
    }
    static CString Describe(const CQVTPAppointment* pApp)
    {
        return Text(pApp->GetStart()) + _T(" ") + Text(pApp->GetFinish()) + _T(" ") + pApp->GetDescription();
    }
    // Every stored appointment, sorted, described.
    std::vector<CString> Stored()
    {
        CQVTPAppointmentArray arAll;
        m_pCtrl->GetStorage()->QueryAllAppointments(arAll);
        std::vector<CString> result;
        for (INT_PTR i = 0; i < arAll.GetSize(); i++)
            result.push_back(Describe(arAll[i]));
        std::sort(result.begin(), result.end());
        return result;
    }
    static void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    // The block of two appointments on Monday 9 March: 10:45-11:15 "Alpha", 11:30-12:30 "Beta".
    static std::vector<BYTE> MondayBlock(UINT nResourceId = 0)
    {
        CQVTPAppointment alpha, beta;
        alpha.SetInterval(At(2026, 3, 9, 10, 45), At(2026, 3, 9, 11, 15));
        alpha.SetDescription(_T("Alpha"));
        beta.SetInterval(At(2026, 3, 9, 11, 30), At(2026, 3, 9, 12, 30));
        beta.SetDescription(_T("Beta"));
        alpha.SetResourceId(nResourceId);
        beta.SetResourceId(nResourceId);
        return Block({&alpha, &beta});
    }

    AFX_MESSAGEBOX_HOOK m_pfnOldBox = NULL;
    static int s_nBoxes;
};
int PlannerClipboard::s_nBoxes = 0;
} // namespace

TEST_F(PlannerClipboard, CopyPutsEditableAppointmentsAndTheirDescriptions)
{
    Make();
    CQVTPAppointment* pAlpha = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10), FALSE, _T("Alpha"));
    auto* pLocked = new CLockedAppointment;
    pLocked->SetInterval(At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    pLocked->SetDescription(_T("Locked"));
    m_pCtrl->SetNotifyParent(FALSE);
    ASSERT_TRUE(m_pCtrl->AddAppointment(pLocked));
    CQVTPAppointment* pEmpty = Add(At(2026, 3, 11, 11), At(2026, 3, 11, 12), FALSE, _T(""));
    CQVTPAppointment* pGamma = Add(At(2026, 3, 11, 8), At(2026, 3, 11, 8, 30), FALSE, _T("Gamma"));
    // Selection order, not time order.
    for (CQVTPAppointment* pApp : {pAlpha, static_cast<CQVTPAppointment*>(pLocked), pEmpty, pGamma})
        m_pCtrl->SelectAppointment(pApp, TRUE, FALSE);

    ASSERT_TRUE(m_pCtrl->CanCopy());
    EXPECT_TRUE(m_pCtrl->Copy());
    EXPECT_EQ(ClipboardText(), _T("Alpha\r\nGamma"));
    const std::vector<CString> expected = {_T("2026-03-11 09:00:00 2026-03-11 10:00:00 Alpha"),
                                           _T("2026-03-11 11:00:00 2026-03-11 12:00:00 "),
                                           _T("2026-03-11 08:00:00 2026-03-11 08:30:00 Gamma")};
    EXPECT_EQ(ClipboardAppointments(), expected);
    // A copy changes nothing in the planner.
    EXPECT_EQ(Stored().size(), 4u);
    EXPECT_EQ(m_pCtrl->GetSelectedAppointmentsCount(), 4);
}

TEST_F(PlannerClipboard, CopyWithEmptyDescriptionsAnnouncesTextWithoutData)
{
    Make();
    m_pCtrl->SelectAppointment(Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10), FALSE, _T("")), TRUE, FALSE);
    ASSERT_TRUE(m_pCtrl->Copy());
    EXPECT_TRUE(::IsClipboardFormatAvailable(CQVTPPlannerManagerCtrl::GetClipboardFormat()));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(ClipboardText(), _T(""));
    EXPECT_EQ(ClipboardAppointments().size(), 1u);
}

// Before, a copy of nothing editable answered TRUE and left a block without appointments.
TEST_F(PlannerClipboard, CopyOfNothingEditableAnswersFalseAndLeavesTheClipboard)
{
    Make();
    auto* pLocked = new CLockedAppointment;
    pLocked->SetInterval(At(2026, 3, 11, 10), At(2026, 3, 11, 11));
    pLocked->SetDescription(_T("Locked"));
    m_pCtrl->SetNotifyParent(FALSE);
    ASSERT_TRUE(m_pCtrl->AddAppointment(pLocked));
    m_pCtrl->SelectAppointment(pLocked, TRUE, FALSE);
    PutOnClipboard({}, L"kept");

    ASSERT_TRUE(m_pCtrl->CanCopy());
    EXPECT_FALSE(m_pCtrl->Copy());
    EXPECT_EQ(ClipboardText(), _T("kept"));
    EXPECT_FALSE(::IsClipboardFormatAvailable(CQVTPPlannerManagerCtrl::GetClipboardFormat()));

    // Nothing selected: nothing to copy.
    m_pCtrl->ClearAppointmentSelection(FALSE);
    EXPECT_FALSE(m_pCtrl->CanCopy());
    EXPECT_FALSE(m_pCtrl->Copy());
    EXPECT_EQ(ClipboardText(), _T("kept"));
}

// The earliest appointment lands on the target: on its hour with its minutes in the day view,
// at its own time of day on the target day in the month view; the other keeps its distance.
TEST_F(PlannerClipboard, PastePlacesTheEarliestAppointmentAtTheTarget)
{
    struct Case
    {
        int nType;
        COleDateTime selection;
        COleDateTime pasteAt;
        const TCHAR* pszAlpha;
        const TCHAR* pszBeta;
    } cases[] = {
        // Day view, selection at 14:00 on Wednesday, pasted at the selection (the zero date).
        {QVTP_PLANNER_TYPE_DAY, At(2026, 3, 11, 14), CQVTPPlannerView::ZeroDate(),
         _T("2026-03-11 14:45:00 2026-03-11 15:15:00 Alpha"), _T("2026-03-11 15:30:00 2026-03-11 16:30:00 Beta")},
        // Month view with Friday given.
        {QVTP_PLANNER_TYPE_MONTH, At(2026, 3, 11), At(2026, 3, 13),
         _T("2026-03-13 10:45:00 2026-03-13 11:15:00 Alpha"), _T("2026-03-13 11:30:00 2026-03-13 12:30:00 Beta")},
        // Day view, an earlier day given: the block moves back.
        {QVTP_PLANNER_TYPE_DAY, At(2026, 3, 11, 14), At(2026, 3, 2, 8),
         _T("2026-03-02 08:45:00 2026-03-02 09:15:00 Alpha"), _T("2026-03-02 09:30:00 2026-03-02 10:30:00 Beta")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CStringA(Text(c.pasteAt)).GetString());
        Make();
        m_pCtrl->SetType(c.nType, FALSE);
        m_pCtrl->SetDate(c.selection, FALSE);
        m_pCtrl->GetCurrentView()->SetSelection(c.selection, c.selection, FALSE);
        PutOnClipboard(MondayBlock());
        ASSERT_TRUE(m_pCtrl->CanPaste());
        EXPECT_TRUE(m_pCtrl->Paste(c.pasteAt));
        const std::vector<CString> expected = {c.pszAlpha, c.pszBeta};
        EXPECT_EQ(Stored(), expected);
        EXPECT_EQ(m_pCtrl->GetChangeOperation(), 0);
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}

TEST_F(PlannerClipboard, PastingTwiceGivesTwoIndependentUnselectedSets)
{
    Make();
    m_pCtrl->GetCurrentView()->SetSelection(At(2026, 3, 11, 14), At(2026, 3, 11, 14), FALSE);
    PutOnClipboard(MondayBlock(5));
    ASSERT_TRUE(m_pCtrl->Paste());
    ASSERT_TRUE(m_pCtrl->Paste());

    CQVTPAppointmentArray arAll;
    m_pCtrl->GetStorage()->QueryAllAppointments(arAll);
    ASSERT_EQ(arAll.GetSize(), 4);
    std::vector<CQVTPAppointment*> apps(arAll.GetData(), arAll.GetData() + arAll.GetSize());
    std::sort(apps.begin(), apps.end());
    EXPECT_EQ(std::unique(apps.begin(), apps.end()), apps.end());
    for (CQVTPAppointment* pApp : apps)
    {
        EXPECT_FALSE(pApp->IsSelected());
        // The resource they were copied with is dropped for the planner's own (0 here).
        EXPECT_EQ(pApp->GetResourceId(), 0u);
    }
    EXPECT_EQ(m_pCtrl->GetSelectedAppointmentsCount(), 0);
    // Moving one of the first set leaves its twin where it was.
    apps[0]->SetInterval(At(2026, 3, 12, 8), At(2026, 3, 12, 9));
    const std::vector<CString> stored = Stored();
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [](const CString& s) { return s.Find(_T("2026-03-11")) == 0; }),
              3);
}

// Each refusal leaves storage, selection and clipboard as they were, and no change
// operation running.
TEST_F(PlannerClipboard, RefusedCutAndPasteChangeNothing)
{
    enum Refusal { NotificationsOff, ReadOnly, OwnerRefusesBegin };
    for (Refusal refusal : {NotificationsOff, ReadOnly, OwnerRefusesBegin})
    {
        SCOPED_TRACE(refusal);
        Make();
        m_owner.notices.clear();
        m_owner.answers.clear();
        CQVTPAppointment* pApp = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10), FALSE, _T("Alpha"));
        m_pCtrl->SelectAppointment(pApp, TRUE, FALSE);
        m_pCtrl->GetCurrentView()->SetSelection(At(2026, 3, 11, 14), At(2026, 3, 11, 14), FALSE);
        PutOnClipboard(MondayBlock());
        if (refusal == NotificationsOff)
            m_pCtrl->SetNotifyParent(FALSE);
        if (refusal == ReadOnly)
            m_pCtrl->SetReadOnly(TRUE);
        if (refusal == OwnerRefusesBegin)
            m_owner.answers[QVTP_PLANNER_BEGIN_CHANGE_OPERATION] = 1;

        EXPECT_FALSE(m_pCtrl->Cut());
        EXPECT_FALSE(m_pCtrl->Paste());
        const std::vector<CString> only = {_T("2026-03-11 09:00:00 2026-03-11 10:00:00 Alpha")};
        EXPECT_EQ(Stored(), only);
        EXPECT_EQ(m_pCtrl->GetSelectedAppointmentsCount(), 1);
        EXPECT_EQ(ClipboardText(), _T("marker"));
        EXPECT_EQ(m_pCtrl->GetChangeOperation(), 0);
        // A read-only planner still copies.
        if (refusal == ReadOnly)
        {
            EXPECT_TRUE(m_pCtrl->Copy());
            EXPECT_EQ(ClipboardText(), _T("Alpha"));
        }
        m_pCtrl->DestroyWindow();
        delete m_pCtrl;
        m_pCtrl = NULL;
    }
}

TEST_F(PlannerClipboard, CutMovesTheSelectionToTheClipboardInOneOperation)
{
    Make();
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10), FALSE, _T("Alpha"));
    Add(At(2026, 3, 11, 11), At(2026, 3, 11, 12), FALSE, _T("Stays"));
    m_pCtrl->SelectAppointment(pApp, TRUE, FALSE);
    m_owner.notices.clear();
    ASSERT_TRUE(m_pCtrl->Cut());
    Pump();
    const std::vector<CString> rest = {_T("2026-03-11 11:00:00 2026-03-11 12:00:00 Stays")};
    EXPECT_EQ(Stored(), rest);
    EXPECT_EQ(ClipboardText(), _T("Alpha"));
    const std::vector<CString> cut = {_T("2026-03-11 09:00:00 2026-03-11 10:00:00 Alpha")};
    EXPECT_EQ(ClipboardAppointments(), cut);
    // BEGIN (cut), the removal asked of the owner, END (cut, succeeded).
    std::vector<UINT> order;
    for (const Notice& n : m_owner.notices)
        if (n.nMessage != QVTP_PLANNER_SELECT_APPOINTMENT)
            order.push_back(n.nMessage);
    const std::vector<UINT> expected = {QVTP_PLANNER_BEGIN_CHANGE_OPERATION, QVTP_PLANNER_REMOVE_APPOINTMENT,
                                        QVTP_PLANNER_END_CHANGE_OPERATION};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(m_owner.notices.back().wParam, (WPARAM)QVTP_PLANNER_CHANGE_CUT);
    EXPECT_EQ(m_owner.notices.back().lParam, TRUE);
}

// Before, appointments the owner refused were neither stored nor freed.
TEST_F(PlannerClipboard, AppointmentsTheOwnerRefusesAreFreed)
{
    Make();
    CCountedAppointment one, two;
    one.SetInterval(At(2026, 3, 9, 10), At(2026, 3, 9, 11));
    two.SetInterval(At(2026, 3, 9, 12), At(2026, 3, 9, 13));
    PutOnClipboard(Block({&one, &two}));
    const int nAliveBefore = CCountedAppointment::s_nAlive;
    m_owner.answers[QVTP_PLANNER_ADD_APPOINTMENT] = -1;
    m_pCtrl->Paste(At(2026, 3, 11, 9));
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(CCountedAppointment::s_nAlive, nAliveBefore);
    EXPECT_EQ(m_pCtrl->GetChangeOperation(), 0);
}

// Blocks from other programs: each damaged one stores nothing, answers FALSE and ends its
// change operation, so the next paste of a sound block works.
TEST_F(PlannerClipboard, DamagedBlocksStoreNothing)
{
    CQVTPAppointment alpha;
    alpha.SetInterval(At(2026, 3, 9, 10), At(2026, 3, 9, 11));
    CNotAnAppointment other;
    const std::vector<BYTE> sound = MondayBlock();
    std::vector<BYTE> huge = sound;
    huge[0] = 0xFF, huge[1] = 0xFF, huge[2] = 0xFF, huge[3] = 0x7F;
    struct Case
    {
        const char* pszName;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"truncated", std::vector<BYTE>(sound.begin(), sound.begin() + sound.size() / 2)},
        {"count 2^31-1", huge},
        {"count 0", Block({&alpha}, 0)},
        {"count -1", Block({&alpha}, -1)},
        {"another class", Block({&alpha, &other})},
        {"one byte", {0x01}},
    };
    Make();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_owner.notices.clear();
        PutOnClipboard(c.bytes);
        EXPECT_FALSE(m_pCtrl->Paste(At(2026, 3, 11, 9)));
        Pump();
        EXPECT_TRUE(Stored().empty());
        EXPECT_EQ(m_pCtrl->GetChangeOperation(), 0);
        ASSERT_FALSE(m_owner.notices.empty());
        EXPECT_EQ(m_owner.notices.back().nMessage, QVTP_PLANNER_END_CHANGE_OPERATION);
        EXPECT_EQ(m_owner.notices.back().lParam, FALSE);
    }
    EXPECT_EQ(s_nBoxes, 0);
    PutOnClipboard(sound);
    EXPECT_TRUE(m_pCtrl->Paste(At(2026, 3, 11, 9)));
    EXPECT_EQ(Stored().size(), 2u);
}

namespace
{
// The block the planner writes for the appointments, as the clipboard carries it: a block may
// be longer than its data, and its unused tail is zeros.
std::vector<BYTE> SavedBlock(const std::vector<CQVTPAppointment*>& apps, size_t nZeroTail)
{
    CQVTPPlannerManagerCtrl::XAppointmentArray ar;
    for (CQVTPAppointment* pApp : apps)
        ar.Add(pApp);
    CMemFile file;
    EXPECT_TRUE(CQVTPPlannerManagerCtrl::WriteAppointments(&file, ar));
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    bytes.insert(bytes.end(), nZeroTail, 0);
    return bytes;
}

// The offset of the bytes in the block (the first place they occur); fails when absent.
size_t Find(const std::vector<BYTE>& block, const void* pBytes, size_t nBytes)
{
    const BYTE* p = static_cast<const BYTE*>(pBytes);
    auto it = std::search(block.begin(), block.end(), p, p + nBytes);
    EXPECT_NE(it, block.end()) << "pattern not in the block";
    return it != block.end() ? (size_t)(it - block.begin()) : 0;
}

// Where a date is stored: its status (0, valid) then its value.
size_t FindDate(const std::vector<BYTE>& block, const COleDateTime& date)
{
    BYTE stored[12] = {};
    memcpy(stored + 4, &date.m_dt, sizeof(double));
    return Find(block, stored, sizeof(stored));
}

void Put32(std::vector<BYTE>& block, size_t nOffset, int nValue)
{
    memcpy(block.data() + nOffset, &nValue, sizeof(nValue));
}
} // namespace

// Blocks the planner saved, then damaged at a count, an interval or a value: each is refused
// whole (nothing read, nothing pasted), never half-taken with values no appointment holds.
TEST_F(PlannerClipboard, DamagedValuesRefuseTheWholeBlock)
{
    // Seven appointments 10:00-11:00 on 9 to 15 March; the first shows the images 5, 6 and 7.
    // The descriptions of the second to the sixth are as long as makes their records and the
    // first one's three indexes exactly 255 indexes long: a count of 255 then reads them as
    // indexes, the seventh appointment as itself, and the block's zero tail as null records.
    const CString strReport = _T("Stand 3 inspection: roll shop report, bearing temperatures, coolant flow and gauge checks. ");
    const int kLengths[] = {20, 72, 73, 73, 73, 73, 20};
    std::vector<std::unique_ptr<CQVTPAppointment>> week;
    std::vector<CQVTPAppointment*> apps;
    for (int i = 0; i < 7; i++)
    {
        week.emplace_back(
            NewAppointment(At(2026, 3, 9 + i, 10), At(2026, 3, 9 + i, 11), (strReport + strReport).Left(kLengths[i])));
        apps.push_back(week.back().get());
    }
    week[0]->GetImages().AddTail(5);
    week[0]->GetImages().AddTail(6);
    week[0]->GetImages().AddTail(7);
    const size_t kZeroTail = 16;
    const std::vector<BYTE> sound = SavedBlock(apps, kZeroTail);
    const BYTE images[] = {3, 0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0};
    const size_t nImageCount = Find(sound, images, sizeof(images));
    const size_t nSeventh = FindDate(sound, At(2026, 3, 15, 10)) - 2;  // its class reference
    ASSERT_EQ(nImageCount + 2 + 255 * 4, nSeventh) << "the fixture's lengths";

    struct Case
    {
        const char* pszName;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"count 7 over two appointments", SavedBlock({apps[0], apps[1]}, kZeroTail)},
        {"image count 3 -> 255", sound},
        {"second appointment ends before it starts", sound},
        {"first start not valid", sound},
        {"image index -2120220672", sound},
        {"all-day flag on the first, 10:00 to 11:00", sound},
    };
    Put32(cases[0].bytes, 0, 7);
    cases[1].bytes[nImageCount] = 255;
    const double dNineOClock = At(2026, 3, 10, 9).m_dt;  // the second one starts at 10:00
    memcpy(cases[2].bytes.data() + FindDate(sound, At(2026, 3, 10, 11)) + 4, &dNineOClock, sizeof(double));
    Put32(cases[3].bytes, FindDate(sound, At(2026, 3, 9, 10)), 1);  // status invalid
    Put32(cases[4].bytes, nImageCount + 2, -2120220672);
    // After the finish, the description (a 4-byte length mark, then UTF-16) and the all-day flag.
    Put32(cases[5].bytes, FindDate(sound, At(2026, 3, 9, 11)) + 12 + 4 + 2 * kLengths[0], 1);

    Make();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CMemFile file(const_cast<BYTE*>(c.bytes.data()), (UINT)c.bytes.size());
        CQVTPPlannerManagerCtrl::XAppointmentArray arRead;
        const BOOL bRead =
            CQVTPPlannerManagerCtrl::ReadAppointments(&file, arRead, QVTP_PLANNER_TYPE_DAY, CQVTPPlannerView::ZeroDate());
        EXPECT_FALSE(bRead) << arRead.GetSize() << " appointment(s) taken";
        EXPECT_EQ(0, arRead.GetSize());
        for (INT_PTR i = 0; i < arRead.GetSize(); i++)
            delete arRead[i];

        PutOnClipboard(c.bytes);
        EXPECT_FALSE(m_pCtrl->Paste(At(2026, 3, 11, 9)));
        Pump();
        EXPECT_TRUE(Stored().empty());
        EXPECT_EQ(m_pCtrl->GetChangeOperation(), 0);
    }
    EXPECT_EQ(s_nBoxes, 0);

    // The sound block, tail and all, pastes all seven.
    PutOnClipboard(sound);
    EXPECT_TRUE(m_pCtrl->Paste(At(2026, 3, 11, 9)));
    EXPECT_EQ(Stored().size(), 7u);
}

// A block read for a target lands there with its all-day appointments on whole days: the
// first start on the target (an all-day first one on the target's day), the timed ones at their
// distance from it, the all-day ones as many days on as the first start moved. Written and read
// again for the same target, the block stays where it is.
TEST_F(PlannerClipboard, ABlockWithAllDayAppointmentsLandsOnWholeDays)
{
    struct Case
    {
        const char* pszName;
        int nType;
        COleDateTime target;
        std::vector<std::unique_ptr<CQVTPAppointment>> apps;
        std::vector<std::wstring> expected;
    };
    Case cases[3];
    // All-day Monday 9 March, timed 10:00-12:00 that day; pasted at 14:00 on Wednesday 11.
    cases[0].pszName = "day view, all-day first";
    cases[0].nType = QVTP_PLANNER_TYPE_DAY;
    cases[0].target = At(2026, 3, 11, 14);
    cases[0].apps.emplace_back(NewAppointment(At(2026, 3, 9), At(2026, 3, 10), _T("Service"), TRUE));
    cases[0].apps.emplace_back(NewAppointment(At(2026, 3, 9, 10), At(2026, 3, 9, 12), _T("Rolls")));
    cases[0].expected = {L"2026-03-11 00:00:00 2026-03-12 00:00:00 Service",
                         L"2026-03-11 10:00:00 2026-03-11 12:00:00 Rolls"};
    // Timed 20:30-21:00 Monday, all-day Tuesday: the first start moves 9 -> 11 March (its
    // hour to 14:00, its minutes kept), the all-day one two days, to Thursday 12.
    cases[1].pszName = "day view, timed first in the evening";
    cases[1].nType = QVTP_PLANNER_TYPE_DAY;
    cases[1].target = At(2026, 3, 11, 14);
    cases[1].apps.emplace_back(NewAppointment(At(2026, 3, 9, 20, 30), At(2026, 3, 9, 21), _T("Rolls")));
    cases[1].apps.emplace_back(NewAppointment(At(2026, 3, 10), At(2026, 3, 11), _T("Service"), TRUE));
    cases[1].expected = {L"2026-03-11 14:30:00 2026-03-11 15:00:00 Rolls",
                         L"2026-03-12 00:00:00 2026-03-13 00:00:00 Service"};
    // The month view's target is a day: the first start's time of day is kept.
    cases[2].pszName = "month view, all-day first";
    cases[2].nType = QVTP_PLANNER_TYPE_MONTH;
    cases[2].target = At(2026, 3, 13);
    cases[2].apps.emplace_back(NewAppointment(At(2026, 3, 9), At(2026, 3, 10), _T("Service"), TRUE));
    cases[2].apps.emplace_back(NewAppointment(At(2026, 3, 9, 10), At(2026, 3, 9, 12), _T("Rolls")));
    cases[2].expected = {L"2026-03-13 00:00:00 2026-03-14 00:00:00 Service",
                         L"2026-03-13 10:00:00 2026-03-13 12:00:00 Rolls"};

    auto read = [](const std::vector<BYTE>& bytes, const Case& c, CQVTPPlannerManagerCtrl::XAppointmentArray& arRead) {
        CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
        return CQVTPPlannerManagerCtrl::ReadAppointments(&file, arRead, c.nType, c.target);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<CQVTPAppointment*> apps;
        for (const auto& pApp : c.apps)
            apps.push_back(pApp.get());
        CQVTPPlannerManagerCtrl::XAppointmentArray arRead;
        ASSERT_TRUE(read(SavedBlock(apps, 0), c, arRead));
        std::vector<CQVTPAppointment*> placed;
        std::vector<std::wstring> described;
        for (INT_PTR i = 0; i < arRead.GetSize(); i++)
        {
            placed.push_back(arRead[i]);
            described.push_back((LPCWSTR)Describe(arRead[i]));
        }
        EXPECT_EQ(described, c.expected);
        EXPECT_EQ(placed[0]->IsAllDay(), c.apps[0]->IsAllDay());
        EXPECT_EQ(placed[1]->IsAllDay(), c.apps[1]->IsAllDay());

        const std::vector<BYTE> there = SavedBlock(placed, 0);
        CQVTPPlannerManagerCtrl::XAppointmentArray arAgain;
        ASSERT_TRUE(read(there, c, arAgain));
        std::vector<CQVTPAppointment*> again(arAgain.GetData(), arAgain.GetData() + arAgain.GetSize());
        EXPECT_TRUE(SavedBlock(again, 0) == there) << "read again for its target, the block moved";
        for (CQVTPAppointment* pApp : placed)
            delete pApp;
        for (CQVTPAppointment* pApp : again)
            delete pApp;
    }
}

// A damaged block that starts a 124-year appointment a hair after 30 December 1899 and an all-day
// one at that midnight: moved to the target, both start at the same moment, where the all-day
// one still leads. Written and read again for the same target, the block stays where it is.
TEST_F(PlannerClipboard, ABlockMovedToItsTargetStaysThere)
{
    const std::vector<BYTE> kept = {
        0x02, 0x00, 0x00, 0x00, 0xff, 0xff, 0x01, 0x00, 0x10, 0x00, 0x43, 0x51, 0x56, 0x54, 0x50, 0x41, 0x70, 0x70,
        0x6f, 0x69, 0x6e, 0x74, 0x6d, 0x65, 0x6e, 0x74, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xcc, 0xff,
        0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xce, 0x30, 0xe6, 0x40, 0xff, 0xfe, 0xff, 0x05,
        0x52, 0x00, 0x6f, 0x00, 0x6c, 0x00, 0x6c, 0x00, 0x73, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff,
        0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0xe0, 0x30, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x31,
        0xe6, 0x40, 0xff, 0xfe, 0xff, 0x0f, 0x53, 0x00, 0x74, 0x00, 0x61, 0x00, 0x6e, 0x00, 0x64, 0x00, 0x20, 0x00,
        0x33, 0x00, 0x20, 0x00, 0x73, 0x00, 0x65, 0x00, 0x72, 0x00, 0x76, 0x00, 0x69, 0x00, 0x63, 0x00, 0x65, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00,
        0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00,
        0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00};
    const COleDateTime target = At(2024, 6, 10, 14);
    auto readAndWrite = [&](const std::vector<BYTE>& bytes) {
        CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
        CQVTPPlannerManagerCtrl::XAppointmentArray arRead;
        EXPECT_TRUE(CQVTPPlannerManagerCtrl::ReadAppointments(&file, arRead, QVTP_PLANNER_TYPE_DAY, target));
        std::vector<CQVTPAppointment*> apps(arRead.GetData(), arRead.GetData() + arRead.GetSize());
        const std::vector<BYTE> written = apps.empty() ? std::vector<BYTE>() : SavedBlock(apps, 0);
        for (CQVTPAppointment* pApp : apps)
            delete pApp;
        return written;
    };
    const std::vector<BYTE> there = readAndWrite(kept);
    ASSERT_FALSE(there.empty());
    EXPECT_TRUE(readAndWrite(there) == there) << "read again for its target, the block moved";
}

TEST_F(PlannerClipboard, TheEditorGetsTheCommandsWhileOpen)
{
    Make();
    CQVTPAppointment* pApp = Add(At(2026, 3, 11, 9), At(2026, 3, 11, 10), FALSE, _T("Alpha"));
    m_pCtrl->SelectAppointment(pApp, TRUE, FALSE);
    PutOnClipboard(MondayBlock(), L"typed");
    ASSERT_TRUE(pApp->CreateEditor(m_pCtrl) != NULL);
    CWnd* pEditor = m_pCtrl->GetEditor();
    ASSERT_TRUE(pEditor != NULL);
    pEditor->SetWindowText(_T(""));
    // The text goes into the editor, no appointment is pasted.
    EXPECT_FALSE(m_pCtrl->Paste());
    CString strText;
    pEditor->GetWindowText(strText);
    EXPECT_EQ(strText, _T("typed"));
    EXPECT_EQ(Stored().size(), 1u);
    pApp->EndEdit(FALSE);
}


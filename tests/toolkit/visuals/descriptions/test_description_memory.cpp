// What a loaded dashboard holds: the heap a plain object keeps after its description is
// loaded, and the screen-reader answers of objects that were never asked before.
#include "QVTPStaticGauge.h"
#include "QVTPVisualCollector.h"
#include "QVTPVisualContainer.h"
#include "QVTPVisualInfo.h"
#include "heap_counter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The description the program saves for a container of n small colour indicators, 12 px
// apart in rows of 40; the first one is named.
CString DescribeLamps(int n, LPCTSTR lpszFirstName = NULL)
{
    CQVTPVisualContainer c;
    c.SetRect(CQVTPRect(0, 0, 480, 480), FALSE, FALSE);
    for (int i = 0; i < n; i++)
    {
        const double x = 10 + (i % 40) * 12.0, y = 20 + (i / 40) * 12.0;
        CQVTPColorIndicatorImpl* pLamp = new CQVTPColorIndicatorImpl;
        pLamp->SetRect(CQVTPRect(x, y, x + 10, y + 10));
        if (i == 0 && lpszFirstName != NULL)
            pLamp->SetName(lpszFirstName);
        c.Add(pLamp);
    }
    CQVTPVisualInfo info;
    CQVTPVisualCollector collector(info, CQVTPVisualCollector::OPT_ALL);
    collector.Collect(&c);
    CString strText;
    info.Write(strText);
    return strText;
}

VARIANT Child(long id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

CString TakeBstr(BSTR b)
{
    CString str(b != NULL ? b : L"");
    ::SysFreeString(b);
    return str;
}

} // namespace

// A dashboard of 100 000 lamps must fit in about 100 MB: a plain lamp loaded from a
// description keeps at most 1 KB on the heap, its share of the container included.
TEST(DescriptionMemory, LoadedLampHoldsAtMostOneKilobyte)
{
    const int n = 1000;
    const CString strText = DescribeLamps(n);
    const long long nBefore = HeldBytes();
    auto pContainer = std::make_unique<CQVTPVisualContainer>();
    ASSERT_TRUE(pContainer->LoadFromBuffer(strText));
    ASSERT_EQ(pContainer->GetCount(), n);
    const long long nPerLamp = (HeldBytes() - nBefore) / n;
    EXPECT_LE(nPerLamp, 1024) << "bytes held per loaded lamp";
}

// The lamps of a loaded description answer a screen reader with their name, role, state,
// value and place, through the container and through their own interface, without taking
// memory for it; the answers the base gives (help, shortcut) are the empty ones.
TEST(DescriptionMemory, NeverAskedLampAnswersScreenReaders)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, CRect(30, 40, 530, 540), NULL,
                              0));
    CQVTPVisualContainer c(&host);
    ASSERT_TRUE(c.LoadFromBuffer(DescribeLamps(3, L"Pumpe 2")));
    ASSERT_EQ(c.GetCount(), 3);

    const long long nBefore = HeldBytes();
    BSTR b = NULL;
    ASSERT_EQ(c.get_accName(Child(1), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString(L"Pumpe 2"));
    EXPECT_EQ(c.get_accName(Child(2), &b), S_FALSE); // no name, no tooltip
    VARIANT v;
    ASSERT_EQ(c.get_accRole(Child(1), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_INDICATOR);
    ASSERT_EQ(c.get_accState(Child(2), &v), S_OK);
    EXPECT_EQ(v.lVal, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_READONLY);
    long l = 0, t = 0, w = 0, h = 0;
    ASSERT_EQ(c.accLocation(&l, &t, &w, &h, Child(2)), S_OK);
    // The second lamp lies at (22, 20) in the host's client area, 10 x 10.
    EXPECT_EQ(CRect(l, t, l + w, t + h), CRect(30 + 22, 40 + 20, 30 + 32, 40 + 30));
    EXPECT_EQ(HeldBytes(), nBefore) << "answering made a record";

    IAccessible* pAcc = c.GetObject(0)->GetAccessible();
    ASSERT_NE(pAcc, (IAccessible*)NULL);
    ASSERT_EQ(pAcc->get_accName(Child(CHILDID_SELF), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString(L"Pumpe 2"));
    ASSERT_EQ(pAcc->get_accValue(Child(CHILDID_SELF), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CQVTPColor(RGB(50, 205, 50)).ToString()); // a lamp's green
    ASSERT_EQ(pAcc->get_accRole(Child(CHILDID_SELF), &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_INDICATOR);
    ASSERT_EQ(pAcc->accLocation(&l, &t, &w, &h, Child(CHILDID_SELF)), S_OK);
    EXPECT_EQ(CRect(l, t, l + w, t + h), CRect(30 + 10, 40 + 20, 30 + 20, 40 + 30));
    EXPECT_EQ(pAcc->get_accHelp(Child(CHILDID_SELF), &b), S_FALSE);
    ASSERT_EQ(pAcc->get_accKeyboardShortcut(Child(CHILDID_SELF), &b), S_OK);
    EXPECT_EQ(TakeBstr(b), CString());
    EXPECT_EQ(pAcc->get_accDefaultAction(Child(CHILDID_SELF), &b), S_FALSE); // not interactive
    pAcc->Release();
    host.DestroyWindow();
}

// A dashboard's description runs to megabytes; each level that wraps the element list (the
// list, the container, the document) adds a few characters around it and indents it. Writing
// it holds the text a few times at most, not several copies more at every level.
TEST(DescriptionMemory, WritingADescriptionDoesNotCopyItAtEveryLevel)
{
    const CString strText = DescribeLamps(1000);
    CQVTPVisualInfo info;
    ASSERT_TRUE(info.Read(strText));
    CString strWritten;
    const long long nPeak = PeakHeldDuring([&] { info.Write(strWritten); });
    ASSERT_EQ(strWritten, strText);
    const double dTexts = (double)nPeak / (strText.GetLength() * sizeof(TCHAR));
    // The list, the container's text, the root's and the document's, alive together at the end.
    EXPECT_LE(dTexts, 4.0) << "texts held at once while writing";
}

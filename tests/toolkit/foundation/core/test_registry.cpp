// The settings store against the registry: values, blobs, keys and malformed data.
#include <gtest/gtest.h>

#include "QVTPGlobalData.h"
#include "QVTPReBar.h"
#include "QVTPRegistry.h"

#include <commctrl.h>

#include <vector>

// Serializable classes for the object blobs (outside the anonymous namespace: the
// serialization macros define functions with external linkage).
class CTestItem : public CObject
{
    // The serial macros need a constructor without arguments: on loading, MFC creates the object
    // first and then calls its Serialize.
    DECLARE_SERIAL(CTestItem)
public:
    CTestItem() { s_nLive++; }
    // Paired with the constructor, this makes s_nLive a running balance. CObject cannot be copied,
    // so no instance comes into being without being counted.
    ~CTestItem() override { s_nLive--; }
    static int s_nLive; // objects alive: shows what a reader freed
    int m_n = 0;
    void Serialize(CArchive& ar) override
    {
        // One function serves both directions, so the two branches must handle the same fields in
        // the same order and width.
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
};
// The 1 is the schema number that goes into the archive with the class name. MFC compares it on
// loading, so changing it makes older blobs of this class unreadable.
IMPLEMENT_SERIAL(CTestItem, CObject, 1)
int CTestItem::s_nLive = 0;

// Derives directly from CObject and not from CTestItem, so a reader that asks for CTestItem has to
// turn it down although the blob itself is well formed.
class COtherItem : public CObject
{
    DECLARE_SERIAL(COtherItem)
public:
    void Serialize(CArchive&) override {}
};
IMPLEMENT_SERIAL(COtherItem, CObject, 1)

namespace {

// Lies under HKEY_CURRENT_USER and has no trailing backslash, so tests that build longer paths add
// one themselves. The whole key is deleted before and after each RegistryTest case; nothing worth
// keeping may live there.
const TCHAR kTestRoot[] = _T("Software\\VORNA-Tests\\Foundation");

// Reads a value through the Win32 API and not through the store, so a layout mistake made alike by
// the store's writer and reader still shows. The result is empty when the key cannot be opened,
// and also for a missing or zero-length value; pType is left alone if the key does not open.
std::vector<BYTE> RawValue(LPCTSTR name, DWORD* pType = NULL)
{
    HKEY hKey;
    std::vector<BYTE> data;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kTestRoot, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return data;
    DWORD cb = 0, type = 0;
    // The first query passes no buffer and fetches only the size and type; the second fills the
    // vector once it has that size.
    RegQueryValueExW(hKey, name, NULL, &type, NULL, &cb);
    data.resize(cb);
    RegQueryValueExW(hKey, name, NULL, &type, data.data(), &cb);
    RegCloseKey(hKey);
    if (pType)
        *pType = type;
    return data;
}

// Plants bytes as they are, past the store's own writers, for blobs the store would not produce.
// ASSERT_EQ may only stand in a function returning void, and its failure leaves just this helper:
// the calling test runs on.
void PutRaw(LPCTSTR name, const std::vector<BYTE>& bytes, DWORD type = REG_BINARY)
{
    HKEY hKey;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestRoot, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL),
              ERROR_SUCCESS);
    RegSetValueExW(hKey, name, 0, type, bytes.data(), (DWORD)bytes.size());
    RegCloseKey(hKey);
}

// Gives each test an empty key under kTestRoot with m_reg open on it, so that plain value names
// given to m_reg, RawValue and PutRaw all meet in the same key.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an interrupted run may have left behind. The result is not checked, because
        // normally there is no key to delete.
        CQVTPRegistry cleaner;
        cleaner.DeleteKey(kTestRoot);
        ASSERT_TRUE(m_reg.CreateKey(kTestRoot));
    }
    void TearDown() override
    {
        // Windows removes a deleted key only once the last handle to it is closed, so m_reg lets
        // go first. Otherwise the next SetUp could meet a key still marked for deletion.
        m_reg.Close();
        CQVTPRegistry cleaner;
        cleaner.DeleteKey(kTestRoot);
    }
    CQVTPRegistry m_reg;
};

} // namespace

TEST_F(RegistryTest, ScalarValuesRoundTrip)
{
    EXPECT_TRUE(m_reg.WriteInt(_T("Int"), -5));
    EXPECT_TRUE(m_reg.WriteDWord(_T("DWord"), 0xDEADBEEF));
    EXPECT_TRUE(m_reg.WriteString(_T("Text"), _T("测厚仪 gauge")));
    // Eight different bytes, so a swapped half or a reversed order would show in the raw
    // comparison below.
    EXPECT_TRUE(m_reg.WriteQuad(_T("Quad"), 0x0102030405060708ull));
    const BYTE raw[] = {1, 2, 3};
    EXPECT_TRUE(m_reg.WriteBinary(_T("Bin"), raw, 3));

    int n = 0;
    DWORD dw = 0;
    CString s;
    ULONGLONG q = 0;
    EXPECT_TRUE(m_reg.ReadInt(_T("Int"), n));
    EXPECT_EQ(n, -5);
    // The overload for DWORD reads the same kind of value as the one for int. 0xDEADBEEF has its
    // top bit set and must come back without being cut or changed.
    EXPECT_TRUE(m_reg.ReadInt(_T("DWord"), dw));
    EXPECT_EQ(dw, 0xDEADBEEFu);
    EXPECT_TRUE(m_reg.ReadString(_T("Text"), s));
    EXPECT_STREQ(s, _T("测厚仪 gauge"));
    EXPECT_TRUE(m_reg.ReadQuad(_T("Quad"), q));
    EXPECT_EQ(q, 0x0102030405060708ull);
    LPBYTE p = NULL;
    UINT cb = 0;
    // ReadBinary allocates the buffer and hands it over, so each successful call needs a delete[]
    // by the caller, here and in the rebar tests.
    EXPECT_TRUE(m_reg.ReadBinary(_T("Bin"), &p, &cb));
    ASSERT_EQ(cb, 3u);
    EXPECT_EQ(p[2], 3);
    delete[] p;

    DWORD type = 0;
    // -5 is 0xFFFFFFFB in 32 bits; stored low byte first that gives FB FF FF FF.
    EXPECT_EQ(RawValue(_T("Int"), &type), (std::vector<BYTE>{0xFB, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    // The number is stored as eight plain bytes, lowest first, under REG_BINARY and not under the
    // registry's own 64-bit type. Changing the type would change the stored format.
    EXPECT_EQ(RawValue(_T("Quad"), &type), (std::vector<BYTE>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    EXPECT_EQ(RawValue(_T("Text"), &type).size(), (size_t)(10 * 2)); // nine characters and the terminator
    EXPECT_EQ(type, (DWORD)REG_SZ);

    // A value longer than the fixed buffer is refused.
    EXPECT_FALSE(m_reg.ReadInt(_T("Quad"), n));
    EXPECT_FALSE(m_reg.ReadString(_T("Missing"), s));
    EXPECT_STREQ(s, _T(""));
}

TEST_F(RegistryTest, FixedBlobLayouts)
{
    EXPECT_TRUE(m_reg.WritePoint(_T("Pt"), CPoint(1, -2)));
    // Ten bytes: a 16-bit count of 2, then x and y as 32-bit numbers. x = 1 gives 01 00 00 00 and
    // y = -2 gives FE FF FF FF.
    EXPECT_EQ(RawValue(_T("Pt")), (std::vector<BYTE>{2, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(m_reg.WriteRect(_T("Rc"), CRect(1, 2, -3, 4)));
    // Unlike a point, a rectangle has no count in front: four 32-bit numbers make 16 bytes, with
    // -3 stored as FD FF FF FF.
    EXPECT_EQ(RawValue(_T("Rc")), (std::vector<BYTE>{1, 0, 0, 0, 2, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0}));
    CWordArray words;
    words.Add(1);
    words.Add(0xABCD);
    EXPECT_TRUE(m_reg.WriteWordArray(_T("Words"), words));
    // Here the count takes 32 bits, unlike the 16-bit one of a point: 02 00 00 00, then the words
    // 01 00 and CD AB. The three layouts differ and cannot share one reader.
    EXPECT_EQ(RawValue(_T("Words")), (std::vector<BYTE>{2, 0, 0, 0, 1, 0, 0xCD, 0xAB}));

    CPoint pt;
    CRect rc;
    CWordArray back;
    EXPECT_TRUE(m_reg.ReadPoint(_T("Pt"), pt));
    EXPECT_EQ(pt, CPoint(1, -2));
    EXPECT_TRUE(m_reg.ReadRect(_T("Rc"), rc));
    EXPECT_EQ(rc, CRect(1, 2, -3, 4));
    EXPECT_TRUE(m_reg.ReadWordArray(_T("Words"), back));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1], 0xABCD);
}

TEST_F(RegistryTest, CollectionsAndObjectsRoundTrip)
{
    CStringList list;
    list.AddTail(_T("one"));
    list.AddTail(_T("二"));
    CStringArray array;
    array.Add(_T("a"));
    CByteArray bytes;
    bytes.Add(7);
    CDWordArray dwords;
    dwords.Add(0x12345678);
    EXPECT_TRUE(m_reg.Write(_T("List"), list));
    EXPECT_TRUE(m_reg.Write(_T("Array"), array));
    EXPECT_TRUE(m_reg.Write(_T("Bytes"), bytes));
    EXPECT_TRUE(m_reg.Write(_T("DWords"), dwords));
    CTestItem item;
    item.m_n = 42;
    EXPECT_TRUE(m_reg.WriteObject(_T("Obj"), &item));
    CObList objects;
    // These items live on the stack. CObList only holds pointers and never deletes its elements,
    // so the list may go out of scope without harm to them.
    CTestItem a, b;
    a.m_n = 1;
    b.m_n = 2;
    objects.AddTail(&a);
    objects.AddTail(&b);
    EXPECT_TRUE(m_reg.Write(_T("Objects"), objects));

    CStringList list2;
    // The entry put in beforehand must vanish: a reader that only appended would give a count of 3
    // and not 2.
    list2.AddTail(_T("stale"));
    CStringArray array2;
    CByteArray bytes2;
    CDWordArray dwords2;
    EXPECT_TRUE(m_reg.ReadStringList(_T("List"), list2));
    ASSERT_EQ(list2.GetCount(), 2);
    EXPECT_STREQ(list2.GetTail(), _T("二"));
    EXPECT_TRUE(m_reg.ReadStringArray(_T("Array"), array2));
    EXPECT_EQ(array2.GetSize(), 1);
    EXPECT_TRUE(m_reg.ReadByteArray(_T("Bytes"), bytes2));
    EXPECT_EQ(bytes2[0], 7);
    EXPECT_TRUE(m_reg.ReadDWordArray(_T("DWords"), dwords2));
    EXPECT_EQ(dwords2[0], 0x12345678u);

    CObject* pObj = NULL;
    // The reader creates the object on the heap and passes ownership to the caller, who names the
    // class that is acceptable and may then cast to it.
    ASSERT_TRUE(m_reg.ReadObject(_T("Obj"), pObj, RUNTIME_CLASS(CTestItem)));
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(static_cast<CTestItem*>(pObj)->m_n, 42);
    delete pObj;

    CObList back;
    ASSERT_TRUE(m_reg.ReadObList(_T("Objects"), back, RUNTIME_CLASS(CTestItem)));
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(static_cast<CTestItem*>(back.GetTail())->m_n, 2);
    // The list read back holds heap objects, unlike the one written, so each must be deleted as it
    // is taken out.
    while (!back.IsEmpty())
        delete back.RemoveHead();
}

TEST_F(RegistryTest, MalformedBlobsAreRefused)
{
    // A three-element array is no point; 12 bytes are no rectangle.
    CDWordArray three;
    // The blob then carries a count of 3 where a point needs exactly 2. The elements themselves
    // are zeros, so only the count can give it away.
    three.SetSize(3);
    ASSERT_TRUE(m_reg.Write(_T("Three"), three));
    CPoint pt(9, 9);
    EXPECT_FALSE(m_reg.ReadPoint(_T("Three"), pt));
    PutRaw(_T("Short"), std::vector<BYTE>(12, 1));
    CRect rc(1, 2, 3, 4);
    EXPECT_FALSE(m_reg.ReadRect(_T("Short"), rc));
    // A refused read leaves the caller's rectangle as it was, so a caller can preset a default and
    // ignore the result.
    EXPECT_EQ(rc, CRect(1, 2, 3, 4));
    // Counts larger than the bytes present.
    PutRaw(_T("Words"), {0xFF, 0xFF, 0, 0, 1, 0});
    CWordArray words;
    // The planted count is 0x0000FFFF, 65535 words, but only one word follows. The count has to be
    // checked against the bytes present before anything is sized by it.
    EXPECT_FALSE(m_reg.ReadWordArray(_T("Words"), words));
    // FE FF is 65534, the largest count an MFC archive writes in two bytes, with only two more
    // bytes behind it.
    PutRaw(_T("Strings"), {0xFE, 0xFF, 1, 0});
    CStringArray strings;
    EXPECT_FALSE(m_reg.ReadStringArray(_T("Strings"), strings));
    // A value that exists but has no bytes cannot even hold a count, and must fail just as an
    // absent one does.
    PutRaw(_T("Empty"), {});
    EXPECT_FALSE(m_reg.ReadStringArray(_T("Empty"), strings));
    // An object of another class is not created.
    COtherItem other;
    ASSERT_TRUE(m_reg.WriteObject(_T("Other"), &other));
    CObject* pObj = NULL;
    EXPECT_FALSE(m_reg.ReadObject(_T("Other"), pObj, RUNTIME_CLASS(CTestItem)));
    EXPECT_EQ(pObj, nullptr);
    CObList list;
    CObList wrongs;
    wrongs.AddTail(&other);
    ASSERT_TRUE(m_reg.Write(_T("Wrongs"), wrongs));
    EXPECT_FALSE(m_reg.ReadObList(_T("Wrongs"), list, RUNTIME_CLASS(CTestItem)));
    EXPECT_TRUE(list.IsEmpty());
    // A list that breaks off after two good objects: the caller's list stays as it was
    // and the two objects read are deleted again.
    CTestItem good1, good2;
    // The good items come first and the foreign one last, so the reader has already created two
    // objects when it meets the class it must reject.
    good1.m_n = 1;
    good2.m_n = 2;
    CObList mixed;
    mixed.AddTail(&good1);
    mixed.AddTail(&good2);
    mixed.AddTail(&other);
    ASSERT_TRUE(m_reg.Write(_T("Mixed"), mixed));
    // On the heap, because a successful read further down deletes the list's old objects. A stack
    // object in this list would be destroyed twice.
    CTestItem* pKept = new CTestItem;
    pKept->m_n = 99;
    CObList kept;
    kept.AddTail(pKept);
    // Taken after all test objects exist: good1, good2 and pKept, so 3 if nothing else is alive. A
    // failed read must bring the balance back to exactly this.
    const int nLive = CTestItem::s_nLive;
    // The second name has no value at all, so the same promise is checked for a read that fails
    // before any object is created.
    for (LPCTSTR name : {_T("Mixed"), _T("NoSuchValue")})
    {
        EXPECT_FALSE(m_reg.ReadObList(name, kept, RUNTIME_CLASS(CTestItem))) << name;
        ASSERT_EQ(kept.GetCount(), 1) << name;
        EXPECT_EQ(kept.GetHead(), pKept) << name;
        EXPECT_EQ(pKept->m_n, 99);
        EXPECT_EQ(CTestItem::s_nLive, nLive) << name;
    }
    // A good list replaces the old objects, which are deleted.
    mixed.RemoveTail();
    // With the foreign item removed from its tail, the same list now stores two acceptable
    // objects.
    ASSERT_TRUE(m_reg.Write(_T("Good"), mixed));
    EXPECT_TRUE(m_reg.ReadObList(_T("Good"), kept, RUNTIME_CLASS(CTestItem)));
    ASSERT_EQ(kept.GetCount(), 2);
    EXPECT_EQ(static_cast<CTestItem*>(kept.GetHead())->m_n, 1);
    // pKept is gone and two new objects have arrived: from a balance of 3 that is 3 - 1 + 2 = 4.
    EXPECT_EQ(CTestItem::s_nLive, nLive - 1 + 2);
    while (!kept.IsEmpty())
        delete kept.RemoveHead();
    // Truncated object data.
    std::vector<BYTE> blob = RawValue(_T("Other"));
    blob.resize(blob.size() / 2);
    PutRaw(_T("Cut"), blob);
    // Asks for the class that was really stored, so the missing second half is the only ground for
    // refusal.
    EXPECT_FALSE(m_reg.ReadObject(_T("Cut"), pObj, RUNTIME_CLASS(COtherItem)));
}

TEST_F(RegistryTest, KeysNestAndStripTrailingBackslash)
{
    // CreateKey works from the current key and moves into what it creates. From kTestRoot the two
    // calls lead to A and then to A\B\C, which is where Deep is written.
    ASSERT_TRUE(m_reg.CreateKey(_T("A\\")));
    ASSERT_TRUE(m_reg.CreateKey(_T("B\\C")));
    ASSERT_TRUE(m_reg.WriteInt(_T("Deep"), 3));

    // The second argument makes the store read-only; the first, FALSE, selects the current user's
    // hive.
    CQVTPRegistry reader(FALSE, TRUE);
    ASSERT_TRUE(reader.Open(kTestRoot));
    // A question only: the reader stays at kTestRoot, since the next Open still finds A from
    // there.
    EXPECT_TRUE(reader.KeyExists(_T("A\\B\\")));
    ASSERT_TRUE(reader.Open(_T("A")));
    // A failed open must not move the reader or drop its key, because the next line is resolved
    // from A.
    EXPECT_FALSE(reader.Open(_T("Missing")));
    ASSERT_TRUE(reader.Open(_T("B\\C\\"))); // nested under A, as the last open left it
    int n = 0;
    EXPECT_TRUE(reader.ReadInt(_T("Deep"), n));
    EXPECT_EQ(n, 3);
    CStringArray names;
    EXPECT_TRUE(reader.GetValueNames(names));
    EXPECT_EQ(names.GetSize(), 1);
    // FALSE here means that there was nothing to list, not that the registry call went wrong;
    // callers cannot tell the two apart by the result.
    EXPECT_FALSE(reader.GetKeyNames(names)); // no sub-keys

    // A read-only store refuses writes without touching the registry.
    EXPECT_FALSE(reader.WriteInt(_T("Deep"), 4));
    EXPECT_FALSE(reader.CreateKey(_T("X")));
    EXPECT_FALSE(reader.DeleteKey(kTestRoot));
    EXPECT_TRUE(reader.ReadInt(_T("Deep"), n));
    EXPECT_EQ(n, 3);

    CQVTPRegistry root;
    ASSERT_TRUE(root.Open(kTestRoot));
    // Emptied so that the count of 1 below can only come from GetKeyNames, which lists direct
    // children: A, but not the B and C beneath it.
    names.RemoveAll();
    EXPECT_TRUE(root.GetKeyNames(names));
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_STREQ(names[0], _T("A"));

    CQVTPRegistry deleter;
    // A still contains B and C. The registry's plain delete refuses a key with sub-keys, so the
    // store has to remove the whole branch.
    EXPECT_TRUE(deleter.DeleteKey(CString(kTestRoot) + _T("\\A")));
    EXPECT_FALSE(root.KeyExists(_T("A")));
}

TEST(RegistryHolder, FirstCreateFixesTheMode)
{
    CQVTPRegistryHolder holder;
    CQVTPRegistry& reg = holder.Create(FALSE, TRUE);
    EXPECT_TRUE(reg.IsReadOnly());
    // The holder makes one store and gives the same one out again. The opposite arguments of this
    // second call are ignored, so whoever calls first decides hive and access for all later users.
    EXPECT_EQ(&holder.Create(TRUE, FALSE), &reg);
    EXPECT_TRUE(reg.IsReadOnly());
    EXPECT_EQ(reg.GetCurrentKey(), HKEY_CURRENT_USER);
}

TEST(RegistryPath, BuildRegistryPath)
{
    EXPECT_STREQ(QVTPBuildRegistryPath(_T("QVTWorkspace"), _T(""), NULL, _T("VORNA")), _T(""));
    // A second argument that is not NULL is the finished path and comes back as given, without the
    // section being appended.
    EXPECT_STREQ(QVTPBuildRegistryPath(_T("QVTWorkspace"), _T("Base\\"), NULL, NULL), _T("Base\\"));
    // With NULL there, the path is put together from the other parts: SOFTWARE, the third
    // argument, the fourth, then the section, ending in a backslash so that a key name can follow
    // directly.
    EXPECT_STREQ(QVTPBuildRegistryPath(_T("QVTWorkspace"), NULL, _T("Local AppWizard-Generated Applications"), _T("VORNA")),
                 _T("SOFTWARE\\Local AppWizard-Generated Applications\\VORNA\\QVTWorkspace\\"));
    EXPECT_STREQ(QVTPBuildRegistryPath(_T("S"), NULL, _T(""), _T("P")), _T("P\\S\\"));
}

namespace {

// A parent window with one toolkit rebar of three bands (child ids 101 to 103).
struct RebarFixture
{
    RebarFixture()
    {
        // Registers the rebar window class; without it the CreateWindowEx for REBARCLASSNAME below
        // would fail.
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
        InitCommonControlsEx(&icc);
        // A message-only host: the rebar needs no desktop.
        parent.CreateEx(0, EnsureWindowClass(_T("QVTPTestHost")), _T("host"), 0, 0, 0, 400, 200, HWND_MESSAGE,
                        NULL);
        // The control id 77 matters: the saved state goes to a key named after it, QVTRebar-77,
        // which the tests open by name.
        HWND hRebar = CreateWindowEx(0, REBARCLASSNAME, NULL, WS_CHILD | WS_VISIBLE | CCS_NODIVIDER, 0, 0, 400, 60,
                                     parent.GetSafeHwnd(), (HMENU)(UINT_PTR)77, NULL, NULL);
        // Attaches the toolkit object to the existing window, so code that looks the rebar up from
        // its parent finds a CQVTPReBar with its m_bLocked flag.
        rebar.SubclassWindow(hRebar);
        for (int i = 0; i < 3; i++)
        {
            HWND hChild = CreateWindowEx(0, _T("STATIC"), NULL, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, hRebar,
                                         (HMENU)(UINT_PTR)(101 + i), NULL, NULL);
            REBARBANDINFOW band = {};
            // The control accepts only structure sizes known to its version, so the size comes
            // from the toolkit's global data and not from sizeof.
            band.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
            band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_STYLE;
            band.fStyle = RBBS_BREAK;
            band.hwndChild = hChild;
            // Minimum widths of 20, 30 and 40 keep the bands distinguishable by size as well as by
            // child id.
            band.cxMinChild = 20 + 10 * i;
            band.cyMinChild = 20;
            band.cx = 100;
            SendMessage(hRebar, RB_INSERTBANDW, (WPARAM)-1, (LPARAM)&band);
        }
    }
    ~RebarFixture()
    {
        // The object is detached while the window still exists; destroying the parent then takes
        // the rebar and its children with it.
        rebar.UnsubclassWindow();
        parent.DestroyWindow();
    }
    // Lists the bands by the ids of their child windows. A band's index changes when it is moved
    // but its child goes with it, so this shows the real order.
    std::vector<int> Order()
    {
        std::vector<int> ids;
        const int n = (int)SendMessage(rebar.GetSafeHwnd(), RB_GETBANDCOUNT, 0, 0);
        for (int i = 0; i < n; i++)
        {
            REBARBANDINFOW band = {};
            band.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
            band.fMask = RBBIM_CHILD;
            SendMessage(rebar.GetSafeHwnd(), RB_GETBANDINFOW, i, (LPARAM)&band);
            ids.push_back(GetDlgCtrlID(band.hwndChild));
        }
        return ids;
    }
    CWnd parent;
    CQVTPReBar rebar;
};

} // namespace

TEST_F(RegistryTest, RebarBandStatesRoundTrip)
{
    // Ends in a backslash because the save and load functions append the rebar's key name directly
    // to it.
    const CString base = CString(kTestRoot) + _T("\\Bars\\");
    RebarFixture fx;
    ASSERT_NE(fx.parent.GetSafeHwnd(), nullptr);
    ASSERT_NE(fx.rebar.GetSafeHwnd(), nullptr);
    ASSERT_EQ(fx.Order(), (std::vector<int>{101, 102, 103}));
    fx.rebar.m_bLocked = TRUE;
    ASSERT_TRUE(QVTPSaveRebarStates(base, &fx.parent));
    EXPECT_EQ(RawValue(_T("Bars\\QVTRebar-77")).size(), 0u); // values live in the rebar's own key
    CQVTPRegistry reader(FALSE, TRUE);
    ASSERT_TRUE(reader.Open(base + _T("QVTRebar-77")));
    LPBYTE p = NULL;
    UINT cb = 0;
    ASSERT_TRUE(reader.ReadBinary(_T("RBI"), &p, &cb));
    // Three records at the full band-info stride: 100 bytes in a 32-bit program, 128 in a
    // 64-bit one (pointers and handles widen, with padding).
    EXPECT_EQ(cb, 3u * (sizeof(void*) == 8 ? 128u : 100u));
    delete[] p;
    ASSERT_TRUE(reader.ReadBinary(_T("IDs"), &p, &cb));
    // One 32-bit child id per band, in band order: three times four bytes. The third id is
    // therefore 103.
    ASSERT_EQ(cb, 12u);
    EXPECT_EQ(((UINT*)p)[2], 103u);
    delete[] p;

    // Shuffled bands come back in the stored order with the stored locked flag.
    SendMessage(fx.rebar.GetSafeHwnd(), RB_MOVEBAND, 0, 2);
    fx.rebar.m_bLocked = FALSE;
    EXPECT_EQ(fx.Order(), (std::vector<int>{102, 103, 101}));
    EXPECT_TRUE(QVTPLoadRebarStates(base, &fx.parent));
    EXPECT_EQ(fx.Order(), (std::vector<int>{101, 102, 103}));
    EXPECT_TRUE(fx.rebar.m_bLocked);

    // A changed band count keeps the layout and the locked flag.
    SendMessage(fx.rebar.GetSafeHwnd(), RB_MOVEBAND, 0, 2);
    // After the move band 0 is the one with child 102, so 103 and 101 remain: two bands against
    // three stored records.
    SendMessage(fx.rebar.GetSafeHwnd(), RB_DELETEBAND, 0, 0);
    fx.rebar.m_bLocked = FALSE;
    // A mismatch in the count still answers TRUE, so the result does not tell a caller that the
    // layout was really restored.
    EXPECT_TRUE(QVTPLoadRebarStates(base, &fx.parent));
    EXPECT_EQ(fx.Order(), (std::vector<int>{103, 101}));
    EXPECT_FALSE(fx.rebar.m_bLocked);

    // Without a stored key the walk stops with FALSE.
    EXPECT_FALSE(QVTPLoadRebarStates(CString(kTestRoot) + _T("\\None\\"), &fx.parent));
}

// A stored band record damaged to sizes no screen shows (the mutation harness gave a band a
// width and a height of 65535): the rebar keeps the layout it has, order and sizes, as it
// does for stored bands of another count.
TEST_F(RegistryTest, RebarBandsOfImpossibleSizesAreNotRestored)
{
    const CString base = CString(kTestRoot) + _T("\\Bars\\");
    RebarFixture fx;
    ASSERT_NE(fx.rebar.GetSafeHwnd(), nullptr);
    fx.rebar.m_bLocked = TRUE;
    ASSERT_TRUE(QVTPSaveRebarStates(base, &fx.parent));
    const CString key = base + _T("QVTRebar-77");
    LPBYTE p = NULL;
    UINT cb = 0;
    {
        CQVTPRegistry reader(FALSE, TRUE);
        ASSERT_TRUE(reader.Open(key));
        ASSERT_TRUE(reader.ReadBinary(_T("RBI"), &p, &cb));
    }
    // The bytes are copied out so that the buffer can be freed at once, and each case below starts
    // from the same undamaged record set.
    const std::vector<BYTE> saved(p, p + cb);
    delete[] p;
    // Derived from the stored size, since there are three records: 384 / 3 = 128 bytes in a 64-bit
    // program, 300 / 3 = 100 in a 32-bit one.
    const size_t stride = saved.size() / 3;
    const struct
    {
        const char* what;
        size_t offset;
    } cases[] = {
        {"width", offsetof(REBARBANDINFOW, cx)},
        {"minimum width", offsetof(REBARBANDINFOW, cxMinChild)},
        {"minimum height", offsetof(REBARBANDINFOW, cyMinChild)},
        {"ideal width", offsetof(REBARBANDINFOW, cxIdeal)},
    };
    for (const auto& c : cases)
    {
        // A fresh copy for each case means that exactly one field is wrong at a time, and a
        // failure points to that field's check.
        std::vector<BYTE> damaged = saved;
        const UINT huge = 65535;
        // Skips the first record. For the width in a 64-bit program that is 128 + 56 = byte 184.
        // memcpy is used because the byte vector is not an array of UINT.
        memcpy(&damaged[stride + c.offset], &huge, sizeof(huge)); // the second band
        {
            CQVTPRegistry writer(FALSE, FALSE);
            ASSERT_TRUE(writer.Open(key));
            ASSERT_TRUE(writer.WriteBinary(_T("RBI"), damaged.data(), (UINT)damaged.size()));
        }
        // Shuffled beforehand, so that a load which restored the order and skipped only the bad
        // size would show up as 101, 102, 103.
        SendMessage(fx.rebar.GetSafeHwnd(), RB_MOVEBAND, 0, 2);
        ASSERT_EQ(fx.Order(), (std::vector<int>{102, 103, 101}));
        fx.rebar.m_bLocked = FALSE;
        // The return value is not tested; what counts is that neither order, flag nor sizes come
        // from the damaged record.
        QVTPLoadRebarStates(base, &fx.parent);
        EXPECT_EQ(fx.Order(), (std::vector<int>{102, 103, 101})) << c.what;
        EXPECT_FALSE(fx.rebar.m_bLocked) << c.what;
        for (int i = 0; i < 3; i++)
        {
            REBARBANDINFOW band = {};
            band.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
            band.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
            SendMessage(fx.rebar.GetSafeHwnd(), RB_GETBANDINFOW, i, (LPARAM)&band);
            // The bound lies far above the 100 set by the fixture and below the planted 65535, so
            // it catches the planted value without depending on how the control lays out its
            // bands.
            EXPECT_LT(band.cx, 32768u) << c.what << ", band " << i;
            EXPECT_LT(band.cxMinChild, 32768u) << c.what << ", band " << i;
            EXPECT_LT(band.cyMinChild, 32768u) << c.what << ", band " << i;
            EXPECT_LT(band.cxIdeal, 32768u) << c.what << ", band " << i;
        }
        // Back to the saved order for the next case.
        SendMessage(fx.rebar.GetSafeHwnd(), RB_MOVEBAND, 2, 0);
        ASSERT_EQ(fx.Order(), (std::vector<int>{101, 102, 103}));
    }
}

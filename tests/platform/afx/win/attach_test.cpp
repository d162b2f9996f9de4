// One Attach rule for the four wrapper kinds that own their handle: a handle has one
// owner, an owner holds one handle, and a refused Attach deletes nothing.
#include "testutil.h"

#include <afxcmn.h>
#include <win/handlemap.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A wrapper object seen through what the table needs.
struct Wrapper
{
    virtual ~Wrapper() = default;
    virtual BOOL Attach(HANDLE h) = 0;
    virtual HANDLE Held() const = 0;
    virtual const void* Self() const = 0;
};

template <class W, class H> struct WrapperOf : Wrapper
{
    W w;
    BOOL Attach(HANDLE h) override { return w.Attach(static_cast<H>(h)); }
    HANDLE Held() const override;
    const void* Self() const override { return &w; }
};
template <> HANDLE WrapperOf<CWnd, HWND>::Held() const { return w.m_hWnd; }
template <> HANDLE WrapperOf<CBitmap, HGDIOBJ>::Held() const { return w.m_hObject; }
template <> HANDLE WrapperOf<CBrush, HGDIOBJ>::Held() const { return w.m_hObject; }
template <> HANDLE WrapperOf<CMenu, HMENU>::Held() const { return w.m_hMenu; }
template <> HANDLE WrapperOf<CImageList, HIMAGELIST>::Held() const { return w.m_hImageList; }

// Tells how often a handle was deleted. Image lists are counted through extra
// references (a freed list cannot be looked at); the others through the system's own
// validity test, which can only say "not yet" or "at least once".
class Probe
{
public:
    virtual ~Probe() = default;
    virtual int TimesDeleted() = 0;
};

class ValidityProbe : public Probe
{
public:
    ValidityProbe(HANDLE h, bool (*pfnAlive)(HANDLE)) : m_h(h), m_pfnAlive(pfnAlive) {}
    int TimesDeleted() override { return m_pfnAlive(m_h) ? 0 : 1; }

private:
    HANDLE m_h;
    bool (*m_pfnAlive)(HANDLE);
};

class ImageListProbe : public Probe
{
public:
    explicit ImageListProbe(HIMAGELIST h)
    {
        // Two references of our own: each ImageList_Destroy releases one. (The import
        // library lacks the function.)
        typedef HRESULT(WINAPI * PFN_QI)(HIMAGELIST, REFIID, void**);
        PFN_QI pfnQueryInterface =
            reinterpret_cast<PFN_QI>(::GetProcAddress(::GetModuleHandle(_T("comctl32.dll")), "HIMAGELIST_QueryInterface"));
        if (pfnQueryInterface == NULL || FAILED(pfnQueryInterface(h, IID_IUnknown, reinterpret_cast<void**>(&m_p1))) ||
            FAILED(pfnQueryInterface(h, IID_IUnknown, reinterpret_cast<void**>(&m_p2))))
            ADD_FAILURE() << "image list references";
    }
    ~ImageListProbe() override
    {
        for (int i = TimesDeleted(); i < 2; ++i)
            (i == 0 ? m_p1 : m_p2)->Release();
    }
    int TimesDeleted() override
    {
        // Our two plus the owner's, less one per destroy.
        m_p1->AddRef();
        return 3 - (int)m_p1->Release();
    }

private:
    IUnknown* m_p1 = nullptr;
    IUnknown* m_p2 = nullptr;
};

struct Kind
{
    const char* name;
    std::unique_ptr<Wrapper> (*newWrapper)();
    HANDLE (*make)();                 // a handle nobody wraps yet
    const void* (*permanent)(HANDLE); // the map's owner
    std::unique_ptr<Probe> (*probe)(HANDLE);
};

bool IsLiveGdi(HANDLE h) { return ::GetObjectType(h) != 0; }
bool IsLiveWindow(HANDLE h) { return ::IsWindow(static_cast<HWND>(h)) != FALSE; }
bool IsLiveMenu(HANDLE h) { return ::IsMenu(static_cast<HMENU>(h)) != FALSE; }

const Kind kKinds[] = {
    {"CWnd", [] { return std::unique_ptr<Wrapper>(new WrapperOf<CWnd, HWND>); },
     [] { return (HANDLE)::CreateWindow(_T("STATIC"), _T("x"), WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL); },
     [](HANDLE h) { return (const void*)CWnd::FromHandlePermanent(static_cast<HWND>(h)); },
     [](HANDLE h) { return std::unique_ptr<Probe>(new ValidityProbe(h, IsLiveWindow)); }},
    {"CBitmap", [] { return std::unique_ptr<Wrapper>(new WrapperOf<CBitmap, HGDIOBJ>); },
     [] { return (HANDLE)::CreateBitmap(4, 4, 1, 1, NULL); },
     [](HANDLE h) { return (const void*)AfxGdiMap().LookupPermanent(h); },
     [](HANDLE h) { return std::unique_ptr<Probe>(new ValidityProbe(h, IsLiveGdi)); }},
    {"CBrush", [] { return std::unique_ptr<Wrapper>(new WrapperOf<CBrush, HGDIOBJ>); },
     [] { return (HANDLE)::CreateSolidBrush(RGB(1, 2, 3)); },
     [](HANDLE h) { return (const void*)AfxGdiMap().LookupPermanent(h); },
     [](HANDLE h) { return std::unique_ptr<Probe>(new ValidityProbe(h, IsLiveGdi)); }},
    {"CMenu", [] { return std::unique_ptr<Wrapper>(new WrapperOf<CMenu, HMENU>); },
     [] { return (HANDLE)::CreatePopupMenu(); },
     [](HANDLE h) { return (const void*)CMenu::FromHandlePermanent(static_cast<HMENU>(h)); },
     [](HANDLE h) { return std::unique_ptr<Probe>(new ValidityProbe(h, IsLiveMenu)); }},
    {"CImageList", [] { return std::unique_ptr<Wrapper>(new WrapperOf<CImageList, HIMAGELIST>); },
     [] { return (HANDLE)ImageList_Create(16, 16, ILC_COLOR24, 1, 1); },
     [](HANDLE h) { return (const void*)CImageList::FromHandlePermanent(static_cast<HIMAGELIST>(h)); },
     [](HANDLE h) { return std::unique_ptr<Probe>(new ImageListProbe(static_cast<HIMAGELIST>(h))); }},
};

class AttachRule : public ::testing::TestWithParam<Kind>
{
};

// A handle nobody wraps: taken, in the map, deleted once with its owner.
TEST_P(AttachRule, OwnHandle)
{
    const Kind& k = GetParam();
    HANDLE h = k.make();
    ASSERT_NE(nullptr, h);
    std::unique_ptr<Probe> probe = k.probe(h);
    auto a = k.newWrapper();
    EXPECT_TRUE(a->Attach(h));
    EXPECT_EQ(h, a->Held());
    EXPECT_EQ(a->Self(), k.permanent(h));
    EXPECT_EQ(0, probe->TimesDeleted());
    a.reset();
    EXPECT_EQ(1, probe->TimesDeleted());
    EXPECT_EQ(nullptr, k.permanent(h));
}

// A handle another wrapper owns: refused; the owner keeps the map entry and alone
// deletes the handle (two bitmaps on one HBITMAP used to delete it twice).
TEST_P(AttachRule, HandleOwnedByAnother)
{
    const Kind& k = GetParam();
    HANDLE h = k.make();
    ASSERT_NE(nullptr, h);
    std::unique_ptr<Probe> probe = k.probe(h);
    auto a = k.newWrapper();
    ASSERT_TRUE(a->Attach(h));
    auto b = k.newWrapper();
    EXPECT_FALSE(b->Attach(h));
    EXPECT_EQ(nullptr, b->Held());
    EXPECT_EQ(a->Self(), k.permanent(h));
    b.reset();
    EXPECT_EQ(0, probe->TimesDeleted());
    EXPECT_EQ(a->Self(), k.permanent(h));
    a.reset();
    EXPECT_EQ(1, probe->TimesDeleted());
}

// A wrapper holding a handle takes no other: both handles stay as they were (the old
// GDI Attach deleted the first one on the quiet).
TEST_P(AttachRule, WrapperHoldingAHandle)
{
    const Kind& k = GetParam();
    HANDLE h1 = k.make();
    HANDLE h2 = k.make();
    ASSERT_NE(nullptr, h1);
    ASSERT_NE(nullptr, h2);
    std::unique_ptr<Probe> probe1 = k.probe(h1);
    std::unique_ptr<Probe> probe2 = k.probe(h2);
    auto a = k.newWrapper();
    ASSERT_TRUE(a->Attach(h1));
    EXPECT_FALSE(a->Attach(h2));
    EXPECT_EQ(h1, a->Held());
    EXPECT_EQ(0, probe1->TimesDeleted());
    EXPECT_EQ(nullptr, k.permanent(h2));
    a.reset();
    EXPECT_EQ(1, probe1->TimesDeleted());
    EXPECT_EQ(0, probe2->TimesDeleted());

    // h2 is still free to take.
    auto b = k.newWrapper();
    EXPECT_TRUE(b->Attach(h2));
    b.reset();
    EXPECT_EQ(1, probe2->TimesDeleted());
}

INSTANTIATE_TEST_SUITE_P(Wrappers, AttachRule, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             std::string s;
                             for (const char* p = info.param.name; *p; ++p)
                                 s += isalnum((unsigned char)*p) ? *p : '_';
                             return s;
                         });

// The system's objects (stock objects, colour brushes) are shared by any number of
// wrappers and outlive them all.
TEST(AttachSystemObjects, SharedAndNeverDeleted)
{
    const HGDIOBJ handles[] = {::GetStockObject(GRAY_BRUSH), ::GetStockObject(BLACK_PEN),
                               ::GetStockObject(DEFAULT_GUI_FONT), ::GetSysColorBrush(COLOR_BTNFACE)};
    for (HGDIOBJ h : handles)
    {
        SCOPED_TRACE(::testing::Message() << "handle " << h);
        ASSERT_NE(nullptr, h);
        auto a = std::make_unique<CGdiObject>();
        auto b = std::make_unique<CGdiObject>();
        EXPECT_TRUE(a->Attach(h));
        EXPECT_TRUE(b->Attach(h));
        EXPECT_EQ(h, b->m_hObject);
        EXPECT_EQ(a.get(), AfxGdiMap().LookupPermanent(h)); // the first keeps the entry
        b.reset();
        EXPECT_EQ(a.get(), AfxGdiMap().LookupPermanent(h));
        a.reset();
        EXPECT_NE(0, ::GetObjectType(h));
        EXPECT_EQ(nullptr, AfxGdiMap().LookupPermanent(h));
    }
}

// Creating into a wrapper that holds an object fails and keeps the old object.
TEST(AttachCreate, IntoAHeldWrapperFails)
{
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(RGB(255, 0, 0)));
    HGDIOBJ hRed = brush.m_hObject;
    EXPECT_FALSE(brush.CreateSolidBrush(RGB(0, 0, 255)));
    EXPECT_EQ(hRed, brush.m_hObject);
    LOGBRUSH lb = {};
    ASSERT_EQ((int)sizeof(lb), ::GetObject(hRed, sizeof(lb), &lb));
    EXPECT_EQ(RGB(255, 0, 0), lb.lbColor);

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    HMENU hFirst = menu.m_hMenu;
    EXPECT_FALSE(menu.CreateMenu());
    EXPECT_EQ(hFirst, menu.m_hMenu);
    EXPECT_TRUE(::IsMenu(hFirst));
}
}

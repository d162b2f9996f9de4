// Stored state of the toolkit's foundation: the image strip file a program saves for its
// user-defined button images (loaded again at the next start), and the band layout of a
// rebar in the settings store. Each input is loaded, used (drawn, laid out, painted into a
// memory bitmap) and saved again.
#include "hostile_harness.h"
#include "hostile_support.h"

#include <afxwin.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QVTPGlobalData.h"
#include "QVTPReBar.h"
#include "QVTPRegistry.h"
#include "QVTPToolBarImages.h"

using hostile::Bytes;
using hostile::Canvas;
using hostile::ExpectClean;
using hostile::Outcome;
using hostile::PutBackDamaged;
using hostile::SavedTree;
using hostile::TaggedSeeds;

namespace
{
const std::wstring kRoot = L"Software\\VornaHostile";

class HostileFoundation : public ::testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot.c_str()); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kRoot.c_str()); }
};

std::wstring TempPath(LPCWSTR lpszName)
{
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    return std::wstring(szTemp) + lpszName;
}

Bytes ReadFileBytes(const std::wstring& path)
{
    Bytes bytes;
    CFile file;
    if (file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone))
    {
        bytes.resize((size_t)file.GetLength());
        if (!bytes.empty())
            bytes.resize(file.Read(bytes.data(), (UINT)bytes.size()));
    }
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const Bytes& bytes)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    if (!bytes.empty())
        file.Write(bytes.data(), (UINT)bytes.size());
}

// A strip of `count` 16 x 15 images at the depth given, each image a pattern of its own,
// saved by the strip itself to `path`.
Bytes SavedStrip(int nBits, int nCount, const std::wstring& path)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 16 * nCount;
    bmi.bmiHeader.biHeight = 15;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hbm = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hbm == NULL)
        return Bytes();
    DWORD* px = (DWORD*)pBits;
    for (int y = 0; y < 15; y++)
        for (int x = 0; x < 16 * nCount; x++)
            px[y * 16 * nCount + x] = ((x + y) % 3 == 0) ? 0xFFC0C0C0 : 0xFF000000 | (DWORD)(x * 5) << 8 | (DWORD)y;
    CQVTPToolBarImages strip;
    strip.SetImageSize(CSize(16, 15));
    HBITMAP hbmSaved = hbm;
    if (nBits != 32)
    {
        // The strip saves at its bitmap's own depth.
        CWindowDC screen(NULL);
        BITMAPINFO* pbmi = (BITMAPINFO*)new BYTE[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)]();
        pbmi->bmiHeader = bmi.bmiHeader;
        pbmi->bmiHeader.biBitCount = (WORD)nBits;
        for (int i = 0; i < 256 && nBits <= 8; i++)
            pbmi->bmiColors[i] = RGBQUAD{(BYTE)(i * 37), (BYTE)(i * 91), (BYTE)(i * 13), 0};
        void* pOther = NULL;
        hbmSaved = ::CreateDIBSection(screen.GetSafeHdc(), pbmi, DIB_RGB_COLORS, &pOther, NULL, 0);
        delete[] (BYTE*)pbmi;
        CDC src, dst;
        src.CreateCompatibleDC(&screen);
        dst.CreateCompatibleDC(&screen);
        HGDIOBJ o1 = ::SelectObject(src.GetSafeHdc(), hbm);
        HGDIOBJ o2 = ::SelectObject(dst.GetSafeHdc(), hbmSaved);
        ::BitBlt(dst.GetSafeHdc(), 0, 0, 16 * nCount, 15, src.GetSafeHdc(), 0, 0, SRCCOPY);
        ::SelectObject(src.GetSafeHdc(), o1);
        ::SelectObject(dst.GetSafeHdc(), o2);
    }
    strip.AppendBitmap(hbmSaved, TRUE);
    if (hbmSaved != hbm)
        ::DeleteObject(hbmSaved);
    ::DeleteObject(hbm);
    ::DeleteFileW(path.c_str());
    if (!strip.Save(path.c_str()))
        return Bytes();
    return ReadFileBytes(path);
}

// Where a bitmap file keeps its sizes, depth, offsets and counts (file header, then the
// information header).
std::vector<hostile::Field> BitmapFileFields()
{
    using hostile::Field;
    return {
        {2, 4, Field::Integer},  // file size
        {10, 4, Field::Integer}, // offset of the pixels
        {14, 4, Field::Integer}, // header size
        {18, 4, Field::Integer}, // width
        {22, 4, Field::Integer}, // height
        {26, 2, Field::Integer}, // planes
        {28, 2, Field::Integer}, // bits per pixel
        {30, 4, Field::Integer}, // compression
        {34, 4, Field::Integer}, // image size
        {46, 4, Field::Integer}, // colours used
    };
}
} // namespace

// The user image strip: a bitmap file the strip saved, damaged, loaded again, drawn image by
// image in every state, and saved.
TEST_F(HostileFoundation, ImageStripFile)
{
    const std::wstring seedPath = TempPath(L"vorna-hostile-seed.bmp");
    const std::wstring path = TempPath(L"vorna-hostile-strip.bmp");
    const std::wstring savedPath = TempPath(L"vorna-hostile-strip-saved.bmp");
    std::vector<Bytes> seeds;
    for (int nBits : {24, 32, 8, 4})
    {
        const Bytes seed = SavedStrip(nBits, 3, seedPath);
        ASSERT_GT(seed.size(), 54u) << nBits << " bits";
        seeds.push_back(seed);
    }
    ::DeleteFileW(seedPath.c_str());
    hostile::Campaign campaign;
    campaign.format = hostile::Campaign::Binary;
    campaign.fields.assign(seeds.size(), BitmapFileFields());
    Canvas canvas(64, 64);

    ExpectClean(hostile::Run("image-strip-file", seeds, [&](const Bytes& input) {
        WriteFileBytes(path, input);
        CQVTPToolBarImages strip;
        strip.SetImageSize(CSize(16, 15));
        if (!strip.LoadFromFile(path.c_str()))
            return hostile::Refused;
        // A strip holds whole images of its size, as many as its bitmap is wide.
        BITMAP bm = {};
        if (!::GetObject(strip.GetImageWell(), sizeof(bm), &bm))
            hostile::Fail("a strip taken without a bitmap");
        hostile::CheckRange("image count", strip.GetCount(), 0, bm.bmWidth / 16);
        CDC* pDC = canvas.dc();
        const int nDraw = std::min(strip.GetCount(), 64);
        CQVTPImagesDrawState ds;
        if (strip.BeginDrawSequence(ds))
        {
            for (int i = 0; i < nDraw; i++)
                strip.Draw(pDC, 0, 0, i, i % 2, i % 3 == 1, FALSE, i % 4 == 3);
            strip.EndDrawSequence(ds);
        }
        strip.MakeGray();
        ::DeleteFileW(savedPath.c_str());
        strip.Save(savedPath.c_str());
        return hostile::Taken;
    }, campaign));
    for (const std::wstring& p : {path, savedPath})
        ::DeleteFileW(p.c_str());
}

namespace
{
// A hidden host with one toolkit rebar of three bands (child ids 101 to 103) of distinctive
// sizes, so that the value mutations find them in the saved records.
struct RebarHost
{
    RebarHost()
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&icc);
        host.CreateEx(0, AfxRegisterWndClass(0), _T("hostile"), WS_POPUP, CRect(0, 0, 600, 200), NULL, 0);
        HWND hRebar = ::CreateWindowEx(0, REBARCLASSNAME, NULL, WS_CHILD | WS_VISIBLE | CCS_NODIVIDER, 0, 0, 600,
                                       80, host.GetSafeHwnd(), (HMENU)(UINT_PTR)77, NULL, NULL);
        rebar.SubclassWindow(hRebar);
        for (int i = 0; i < 3; i++)
        {
            HWND hChild = ::CreateWindowEx(0, _T("STATIC"), NULL, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, hRebar,
                                           (HMENU)(UINT_PTR)(101 + i), NULL, NULL);
            REBARBANDINFOW band = {};
            band.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
            band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_STYLE | RBBIM_IDEALSIZE;
            band.fStyle = i == 1 ? RBBS_FIXEDSIZE : RBBS_BREAK;
            band.hwndChild = hChild;
            band.cxMinChild = 37 + 10 * i;
            band.cyMinChild = 23;
            band.cx = 113 + i;
            band.cxIdeal = 131 + i;
            ::SendMessage(hRebar, RB_INSERTBANDW, (WPARAM)-1, (LPARAM)&band);
        }
    }
    ~RebarHost()
    {
        rebar.UnsubclassWindow();
        host.DestroyWindow();
    }
    CWnd host;
    CQVTPReBar rebar;
};
} // namespace

// A rebar's stored bands ("RBI", "IDs", "Locked"): each input damages or removes one value;
// the rebar is put back as made, loads, is laid out and painted, and saves again. What it
// takes of the records stays within what a screen can show.
TEST_F(HostileFoundation, RebarBands)
{
    const CString base = CString(kRoot.c_str()) + _T("\\Rebar\\");
    RebarHost fx;
    ASSERT_NE(fx.rebar.GetSafeHwnd(), nullptr);
    ASSERT_TRUE(QVTPSaveRebarStates(base, &fx.host));
    // The rebar as made, to start every input from.
    std::vector<REBARBANDINFOW> made(3);
    const HWND hRebar = fx.rebar.GetReBarCtrl();
    for (UINT i = 0; i < 3; i++)
    {
        made[i].cbSize = qvtpGlobalData.GetRebarBandInfoSize();
        made[i].fMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE | RBBIM_HEADERSIZE;
        ::SendMessage(hRebar, RB_GETBANDINFOW, i, (LPARAM)&made[i]);
    }
    SavedTree tree(kRoot + L"\\Rebar");
    const std::vector<Bytes> seeds = TaggedSeeds(tree.Values());
    ASSERT_EQ(seeds.size(), 3u);
    hostile::Campaign campaign;
    campaign.format = hostile::Campaign::Binary;
    for (const Bytes& seed : seeds)
        campaign.fields.push_back(
            hostile::FindFields(seed, {hostile::Known::Int(4, 37), hostile::Known::Int(4, 47),
                                       hostile::Known::Int(4, 57), hostile::Known::Int(4, 23),
                                       hostile::Known::Int(4, 113), hostile::Known::Int(4, 114),
                                       hostile::Known::Int(4, 115), hostile::Known::Int(4, 131),
                                       hostile::Known::Int(4, 101), hostile::Known::Int(4, 102),
                                       hostile::Known::Int(4, 103), hostile::Known::Int(4, 1)}));
    Canvas canvas(600, 200);

    ExpectClean(hostile::Run("rebar-bands", seeds, [&](const Bytes& input) {
        if (!PutBackDamaged(tree, input))
            return hostile::Refused;
        for (UINT i = 0; i < 3; i++)
        {
            // Back to the order and layout made.
            for (UINT j = i; j < 3; j++)
            {
                REBARBANDINFOW info = {};
                info.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
                info.fMask = RBBIM_CHILD;
                ::SendMessage(hRebar, RB_GETBANDINFOW, j, (LPARAM)&info);
                if (::GetDlgCtrlID(info.hwndChild) == (int)(101 + i) && j != i)
                    ::SendMessage(hRebar, RB_MOVEBAND, j, i);
            }
            REBARBANDINFOW band = made[i];
            ::SendMessage(hRebar, RB_SETBANDINFOW, i, (LPARAM)&band);
        }
        fx.rebar.m_bLocked = FALSE;
        QVTPLoadRebarStates(base, &fx.host);
        for (UINT i = 0; i < 3; i++)
        {
            REBARBANDINFOW info = {};
            info.cbSize = qvtpGlobalData.GetRebarBandInfoSize();
            info.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE | RBBIM_HEADERSIZE;
            ::SendMessage(hRebar, RB_GETBANDINFOW, i, (LPARAM)&info);
            hostile::CheckRange("a band's minimum width", (int)info.cxMinChild, 0, 32767);
            hostile::CheckRange("a band's minimum height", (int)info.cyMinChild, 0, 32767);
            hostile::CheckRange("a band's width", (int)info.cx, 0, 32767);
            hostile::CheckRange("a band's ideal width", (int)info.cxIdeal, 0, 32767);
        }
        hostile::CheckRange("the rebar's height", (int)::SendMessage(hRebar, RB_GETBARHEIGHT, 0, 0), 0, 32767);
        fx.host.SetWindowPos(NULL, 0, 0, 600, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessage(hRebar, WM_SIZE, 0, MAKELPARAM(600, 80));
        ::SendMessage(hRebar, WM_PRINTCLIENT, (WPARAM)canvas.dc()->GetSafeHdc(), PRF_CLIENT | PRF_ERASEBKGND);
        QVTPSaveRebarStates(base, &fx.host);
        return hostile::Taken;
    }, campaign));
}

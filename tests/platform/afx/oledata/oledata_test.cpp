// OLE data transfer: the thread rule, the clipboard, drop targets through their
// interface, auto-scroll, the start of a drag and one real drag and drop.
#include <afxole.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
// Registers the format on first use and keeps the number. The function-local static initialises
// once even when threads race for it, which matters because the clipboard tests call this from
// worker threads too.
CLIPFORMAT TestFormat()
{
    static CLIPFORMAT cf = (CLIPFORMAT)::RegisterClipboardFormat(_T("VornaOleTestFormat"));
    return cf;
}

// Copies the text with its terminating zero, so that TextOf can read it back as a C string. The
// block is moveable because the clipboard requires that of global memory. The caller owns the
// result; the tests pass it on to CacheGlobalData.
HGLOBAL GlobalText(const char* psz)
{
    size_t n = strlen(psz) + 1;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(::GlobalLock(h), psz, n);
    ::GlobalUnlock(h);
    return h;
}

// Copies the text out and leaves the handle with the caller. A missing format comes back as
// "<null>", so the test fails in a comparison instead of crashing on a null pointer.
std::string TextOf(HGLOBAL h)
{
    if (h == NULL)
        return "<null>";
    std::string s(static_cast<const char*>(::GlobalLock(h)));
    ::GlobalUnlock(h);
    return s;
}

// Handles what is queued for the calling thread right now and returns; it does not wait for
// further messages.
void Pump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// A shown top-level window of our own class (hit-testable, unlike STATIC).
class CTestWnd : public CWnd
{
public:
    // A popup without caption or border has its client origin at the window's corner, so the tests
    // get client points by subtracting rect.left and rect.top. Topmost keeps other ordinary
    // windows from covering the spot that a drag hit-tests.
    CTestWnd(const CRect& rect, DWORD dwStyle = 0)
    {
        // The name is copied: the layer's buffer may belong to the thread that asked first.
        static const CString strClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(WHITE_BRUSH));
        LPCTSTR pszClass = strClass;
        CreateEx(WS_EX_TOPMOST, pszClass, _T("ole test"), WS_POPUP | WS_VISIBLE | dwStyle, rect.left, rect.top,
                 rect.Width(), rect.Height(), NULL, NULL);
    }
    // Destroying the window here, while this class is still whole, lets the last messages reach
    // its own WindowProc. The check is needed because some tests destroy the window themselves.
    ~CTestWnd() override
    {
        if (m_hWnd != NULL)
            DestroyWindow();
    }
    std::vector<std::pair<UINT, UINT>> scrolls; // (message, code)
    // Counts WM_USER + 1, which the drag start test posts to see whether unrelated messages still
    // get through during the wait.
    int nUserMessages = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL)
        {
            scrolls.emplace_back(message, LOWORD(wParam));
            int nBar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
            // SB_LINELEFT and SB_LINEUP are both 0, so one comparison serves both bars, and any
            // other code counts as a step forward. From position 50 a left step gives 49 and a
            // right step gives 51.
            int nPos = ::GetScrollPos(m_hWnd, nBar) + (LOWORD(wParam) == SB_LINEUP ? -1 : 1);
            ::SetScrollPos(m_hWnd, nBar, nPos, FALSE);
            return 0;
        }
        if (message == WM_USER + 1)
        {
            ++nUserMessages;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Records what the drop target is told and answers as configured.
class CRecordingTarget : public COleDropTarget
{
public:
    DROPEFFECT enterEffect = DROPEFFECT_COPY;
    DROPEFFECT overEffect = DROPEFFECT_COPY;
    // The answer -1 means that OnDropEx did not handle the drop, which makes the target go on to
    // OnDrop. Other values, DROPEFFECT_NONE included, end the drop there.
    DROPEFFECT dropExResult = (DROPEFFECT)-1;
    BOOL dropResult = TRUE;
    // One string holds the calls in order, so a single comparison checks both which handlers ran
    // and their sequence.
    std::string log;
    std::string droppedText;
    CPoint lastPoint;
    int nEnter = 0, nOver = 0, nDrop = 0, nLeave = 0;

    // The base class keeps the current scroll code in m_nTimerID: horizontal in the low byte,
    // vertical in the high byte, 0xFF for a direction that does not scroll. 0xFFFF therefore means
    // no scrolling at all.
    UINT ScrollCode() const { return m_nTimerID; }

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD, CPoint point) override
    {
        ++nEnter;
        lastPoint = point;
        // The log also tells whether the data object handed to the handler really offers the test
        // format.
        log += pData->IsDataAvailable(TestFormat()) ? "enter " : "enter(no data) ";
        return enterEffect;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint point) override
    {
        ++nOver;
        lastPoint = point;
        log += "over ";
        return overEffect;
    }
    DROPEFFECT OnDropEx(CWnd*, COleDataObject*, DROPEFFECT dropDefault, DROPEFFECT dropList, CPoint) override
    {
        // The effects appear as decimal bit sums: copy is 1, move 2, link 4. "dropex(1,3)" is a
        // copy by default where copy and move are allowed.
        log += "dropex(" + std::to_string(dropDefault) + "," + std::to_string(dropList) + ") ";
        return dropExResult;
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT dropEffect, CPoint point) override
    {
        ++nDrop;
        lastPoint = point;
        log += "drop(" + std::to_string(dropEffect) + ") ";
        // GetGlobalData gives the caller a handle of its own, so it is freed here once the text is
        // copied.
        HGLOBAL h = pData->GetGlobalData(TestFormat());
        droppedText = TextOf(h);
        if (h != NULL)
            ::GlobalFree(h);
        return dropResult;
    }
    void OnDragLeave(CWnd*) override
    {
        ++nLeave;
        log += "leave ";
    }
};

// Returns a heap object with one reference. After SetClipboard the tests do not release it, while
// a drag leaves that reference with the caller, who ends it with InternalRelease.
COleDataSource* NewTextSource(const char* psz)
{
    COleDataSource* pSource = new COleDataSource;
    pSource->CacheGlobalData(TestFormat(), GlobalText(psz));
    return pSource;
}
}

// ---- The OLE rule ----------------------------------------------------------------------------
TEST(OleThread, TheLayerInitialisesOnFirstUseAndUndoesItAtTheEnd)
{
    // OLE is initialised per thread, so the test needs a fresh one; on the test runner's thread an
    // earlier test could have turned it on already.
    std::thread([] {
        EXPECT_FALSE(AfxOleThreadInitialized());
        CTestWnd wnd(CRect(1100, 900, 1150, 950));
        COleDropTarget target;
        EXPECT_TRUE(target.Register(&wnd)) << "the first use initialises OLE";
        EXPECT_TRUE(AfxOleThreadInitialized());
        // S_FALSE says that the apartment was initialised before this call. It still counts as a
        // success and has to be balanced by CoUninitialize, or the S_OK check further down would
        // fail.
        EXPECT_EQ(::CoInitializeEx(NULL, COINIT_APARTMENTTHREADED), S_FALSE) << "OLE is on";
        ::CoUninitialize();
        // The registration is taken back while OLE is still running on this thread; the
        // termination comes after it.
        target.Revoke();
        AfxOleTermThread();
        EXPECT_FALSE(AfxOleThreadInitialized());
        // Fully undone: the next initialisation is the first one again.
        EXPECT_EQ(::CoInitializeEx(NULL, COINIT_APARTMENTTHREADED), S_OK);
        ::CoUninitialize();
        wnd.DestroyWindow();
    }).join();

    // A thread in the multithreaded apartment cannot have OLE.
    std::thread([] {
        ASSERT_EQ(::CoInitializeEx(NULL, COINIT_MULTITHREADED), S_OK);
        EXPECT_FALSE(AfxOleInit());
        EXPECT_FALSE(AfxOleThreadInitialized());
        // Clipboard access needs OLE as well, so here it has to report failure.
        COleDataObject clipboard;
        EXPECT_FALSE(clipboard.AttachClipboard());
        ::CoUninitialize();
    }).join();
}

// Data offered through a data source is normally rendered on request by the thread that owns it.
// Once that thread is gone, the text can be read only if it was flushed to the clipboard as plain
// memory. The reading side uses the bare Windows clipboard calls, so it does not lean on the layer
// under test.
TEST(OleThread, ClipboardDataOutlivesTheThreadThatPutItThere)
{
    // A thread the layer did not start, and one it did: both flush before OLE goes.
    std::thread([] { NewTextSource("from a plain thread")->SetClipboard(); }).join();
    ASSERT_TRUE(::OpenClipboard(NULL));
    EXPECT_EQ(TextOf(::GetClipboardData(TestFormat())), "from a plain thread");
    ::CloseClipboard();

    // The thread starts suspended because its CWinThread deletes itself when the thread ends, and
    // m_hThread goes with it. Duplicating the handle before the thread can run gives the test one
    // that stays valid for the wait.
    CWinThread* pThread = AfxBeginThread(
        [](LPVOID) -> UINT {
            NewTextSource("from a layer thread")->SetClipboard();
            return 0;
        },
        NULL, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    HANDLE hThread = NULL;
    ::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &hThread, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    pThread->ResumeThread();
    // The limit of ten seconds turns a flush that hangs into a failed test.
    ASSERT_EQ(::WaitForSingleObject(hThread, 10000), WAIT_OBJECT_0);
    ::CloseHandle(hThread);
    ASSERT_TRUE(::OpenClipboard(NULL));
    EXPECT_EQ(TextOf(::GetClipboardData(TestFormat())), "from a layer thread");
    ::CloseClipboard();
}

// ---- Clipboard -------------------------------------------------------------------------------
TEST(OleClipboard, ArchiveBlockRoundTrip)
{
    // Declared before the source and set by its destructor, so the test can see the deletion
    // without touching the deleted object.
    bool bDeleted = false;
    struct CTrackedSource : COleDataSource
    {
        bool* pbDeleted;
        explicit CTrackedSource(bool* p) : pbDeleted(p) {}
        ~CTrackedSource() override { *pbDeleted = true; }
    };

    CSharedFile file(GMEM_MOVEABLE);
    {
        // The inner scope closes the archive, which writes its buffer to the file. Taking the
        // length or detaching the memory before that could miss the buffered end of the data.
        CArchive ar(&file, CArchive::store);
        // The cast selects the operator for long, and the loading side reads a long in the same
        // place. An archive stores no type marks for such values, so order and types must match on
        // both sides.
        ar << CString(_T("厚度 5.000 mm")) << (long)-42 << 3.25;
    }
    ULONGLONG nWritten = file.GetLength();
    CTrackedSource* pSource = new CTrackedSource(&bDeleted);
    // Detach takes the memory away from the file, which would free it otherwise; from here on it
    // belongs to the source.
    pSource->CacheGlobalData(TestFormat(), file.Detach());
    pSource->SetClipboard();
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), pSource);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(TestFormat()));
    EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));
    std::unique_ptr<CFile> pFile(data.GetFileData(TestFormat()));
    ASSERT_NE(pFile, nullptr);
    // Global memory may be rounded up to a larger block, so the length can exceed what was
    // written. The archive reads only the values it is asked for, and the surplus does no harm.
    EXPECT_GE(pFile->GetLength(), nWritten);
    {
        CArchive ar(pFile.get(), CArchive::load);
        CString str;
        long n = 0;
        double d = 0;
        ar >> str >> n >> d;
        EXPECT_EQ(str, _T("厚度 5.000 mm"));
        EXPECT_EQ(n, -42);
        EXPECT_EQ(d, 3.25);
    }
    // Lets go of the source. A reference still held here could keep it alive past the flush, and
    // bDeleted would stay false.
    data.Release();

    // Flushed: the clipboard keeps the bytes, lets go of the source.
    COleDataSource::FlushClipboard();
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
    EXPECT_TRUE(bDeleted);
    ASSERT_TRUE(data.AttachClipboard());
    // This handle comes from the clipboard's own copy, as the source is gone by now.
    HGLOBAL h = data.GetGlobalData(TestFormat());
    ASSERT_NE(h, nullptr);
    EXPECT_GE(::GlobalSize(h), (SIZE_T)nWritten);
    CSharedFile again;
    // FALSE keeps the block from growing. The archive is declared after the file and so is
    // destroyed first, while the file it closes on still exists.
    again.SetHandle(h, FALSE);
    CArchive ar(&again, CArchive::load);
    CString str;
    ar >> str;
    EXPECT_EQ(str, _T("厚度 5.000 mm"));
}

TEST(OleClipboard, BitmapsTravelAsGdiHandles)
{
    HDC hdc = ::GetDC(NULL);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hdc, 4, 3);
    ::ReleaseDC(NULL, hdc);
    COleDataSource* pSource = new COleDataSource;
    STGMEDIUM medium{};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = hBitmap;
    // The source takes over the medium and the bitmap in it, so the test does not delete hBitmap
    // itself.
    pSource->CacheData(CF_BITMAP, &medium);
    pSource->SetClipboard();

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_BITMAP));
    EXPECT_FALSE(data.IsDataAvailable(TestFormat()));
    // The format is present but offered as a GDI handle, so a request for global memory has to
    // come back empty.
    EXPECT_EQ(data.GetGlobalData(CF_BITMAP), nullptr) << "not global memory";
    STGMEDIUM got{};
    // The received medium belongs to the caller, who gives it back with ReleaseStgMedium whatever
    // its type.
    ASSERT_TRUE(data.GetData(CF_BITMAP, &got));
    EXPECT_EQ(got.tymed, (DWORD)TYMED_GDI);
    BITMAP bm{};
    ASSERT_NE(::GetObject(got.hBitmap, sizeof(bm), &bm), 0);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 3);
    ::ReleaseStgMedium(&got);
    data.Release();
    COleDataSource::FlushClipboard();
}

TEST(OleClipboard, DataSourceAnswersFormatsAndMedia)
{
    // This source lives on the stack with its initial reference. The count must be back at 1
    // before the scope ends, or somebody would still hold a pointer to a dead object.
    COleDataSource source;
    source.CacheGlobalData(TestFormat(), GlobalText("first"));
    source.CacheGlobalData(TestFormat(), GlobalText("second")); // replaces the first
    source.CacheGlobalData(CF_TEXT, GlobalText("plain"));
    // GetInterface adds no reference, so pData needs no Release; the final count of 1 relies on
    // that.
    IDataObject* pData = static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject));
    ASSERT_NE(pData, nullptr);

    COleDataObject data;
    // FALSE means that the data object does not release the pointer for us when it lets go, which
    // fits a pointer that was never counted.
    data.Attach(pData, FALSE);
    EXPECT_EQ(TextOf(data.GetGlobalData(TestFormat())), "second");
    EXPECT_EQ(TextOf(data.GetGlobalData(CF_TEXT)), "plain");
    // The two refusals differ: a known format on the wrong medium gives DV_E_TYMED, an unknown
    // format DV_E_FORMATETC.
    FORMATETC stream = {TestFormat(), NULL, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    EXPECT_EQ(pData->QueryGetData(&stream), DV_E_TYMED);
    FORMATETC absent = {CF_UNICODETEXT, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(pData->QueryGetData(&absent), DV_E_FORMATETC);
    EXPECT_EQ(data.GetFileData(CF_UNICODETEXT), nullptr);

    data.BeginEnumFormats();
    FORMATETC fe{};
    std::vector<CLIPFORMAT> formats;
    while (data.GetNextFormat(&fe))
        formats.push_back(fe.cfFormat);
    // Three calls to CacheGlobalData leave two formats. The replacement keeps the place of the
    // first entry, and the order is that of caching.
    EXPECT_EQ(formats, (std::vector<CLIPFORMAT>{TestFormat(), CF_TEXT}));
    data.Release();
    EXPECT_EQ(source.m_dwRef, 1);
}

// ---- Drop target through its interface ------------------------------------------------------------
TEST(OleDropTarget, InterfaceCallsReachTheHandlers)
{
    CRect rect(100, 100, 400, 300);
    CTestWnd wnd(rect);
    COleDataSource source;
    source.CacheGlobalData(TestFormat(), GlobalText("drop-me"));
    IDataObject* pData = static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject));

    struct
    {
        const char* what;
        // "allowed" is what the drag source permits and goes in through the effect pointer. The
        // handler's answer is limited to it: move (2) against copy only (1) leaves 0, so that case
        // logs "dropex(0,1)" and then a leave instead of a drop.
        DROPEFFECT enterEffect, overEffect, allowed, dropExResult;
        BOOL dropResult;
        bool bLeave; // leave instead of drop
        // The values that each interface call must write back. In the case that leaves there is no
        // drop, and expectDrop is not looked at.
        DWORD expectEnter, expectOver, expectDrop;
        const char* log;
    } cases[] = {
        {"copy accepted", DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, (DROPEFFECT)-1, TRUE, false,
         DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_COPY, "enter over dropex(1,3) drop(1) "},
        {"move while the source allows only copy", DROPEFFECT_MOVE, DROPEFFECT_MOVE, DROPEFFECT_COPY, (DROPEFFECT)-1, TRUE,
         false, DROPEFFECT_NONE, DROPEFFECT_NONE, DROPEFFECT_NONE, "enter over dropex(0,1) leave "},
        {"over changes the answer", DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_COPY | DROPEFFECT_MOVE, (DROPEFFECT)-1,
         TRUE, false, DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_MOVE, "enter over dropex(2,3) drop(2) "},
        {"OnDrop refuses", DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_COPY, (DROPEFFECT)-1, FALSE, false,
         DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_NONE, "enter over dropex(1,1) drop(1) "},
        {"OnDropEx handles the drop", DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_LINK,
         DROPEFFECT_LINK, TRUE, false, DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_LINK, "enter over dropex(1,5) "},
        {"OnDropEx answers none", DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_NONE, TRUE, false,
         DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_NONE, "enter over dropex(1,1) "},
        {"the drag leaves", DROPEFFECT_COPY, DROPEFFECT_COPY, DROPEFFECT_COPY, (DROPEFFECT)-1, TRUE, true,
         DROPEFFECT_COPY, DROPEFFECT_COPY, 0, "enter over leave "},
    };
    for (const auto& c : cases)
    {
        // A new target for each case starts with an empty log and zero counters.
        CRecordingTarget target;
        ASSERT_TRUE(target.Register(&wnd)) << c.what;
        target.enterEffect = c.enterEffect;
        target.overEffect = c.overEffect;
        target.dropExResult = c.dropExResult;
        target.dropResult = c.dropResult;
        IDropTarget* pTarget = nullptr;
        // QueryInterface adds a reference, unlike GetInterface, so this pointer is released at the
        // end of the round.
        ASSERT_EQ(target.GetInterface(&IID_IUnknown)->QueryInterface(IID_IDropTarget, (void**)&pTarget), S_OK);

        DWORD dwEffect = c.allowed;
        EXPECT_EQ(pTarget->DragEnter(pData, 0, POINTL{120, 130}, &dwEffect), S_OK);
        EXPECT_EQ(dwEffect, c.expectEnter) << c.what;
        // The window's corner is at (100, 100), so screen (120, 130) arrives as (20, 30).
        EXPECT_EQ(target.lastPoint, CPoint(20, 30)) << c.what << ": client coordinates";
        // The effect is both input and output. The previous call left its answer there, so the
        // allowed set is put back before the next one.
        dwEffect = c.allowed;
        EXPECT_EQ(pTarget->DragOver(0, POINTL{150, 160}, &dwEffect), S_OK);
        EXPECT_EQ(dwEffect, c.expectOver) << c.what;
        EXPECT_EQ(target.lastPoint, CPoint(50, 60)) << c.what;
        if (c.bLeave)
        {
            EXPECT_EQ(pTarget->DragLeave(), S_OK);
        }
        else
        {
            dwEffect = c.allowed;
            EXPECT_EQ(pTarget->Drop(pData, 0, POINTL{150, 160}, &dwEffect), S_OK);
            EXPECT_EQ(dwEffect, c.expectDrop) << c.what;
            // When OnDropEx settles the drop, or nothing is accepted, OnDrop does not run and
            // there is no text to compare.
            if (target.nDrop != 0)
            {
                EXPECT_EQ(target.droppedText, "drop-me") << c.what;
            }
        }
        EXPECT_EQ(target.log, c.log) << c.what;
        pTarget->Release();
        target.Revoke();
        // The Release above gives back the pointer from QueryInterface and Revoke the reference
        // held by OLE, which leaves the one from construction.
        EXPECT_EQ(target.m_dwRef, 1) << c.what << ": OLE and the drag let go";
    }
    // The seven rounds passed pData into DragEnter and Drop; none may leave a reference to it
    // behind.
    EXPECT_EQ(source.m_dwRef, 1);
}

TEST(OleDropTarget, RegisterRefusesWhatItCannotServe)
{
    CTestWnd wnd(CRect(1100, 900, 1140, 940));
    COleDropTarget target, second;
    EXPECT_FALSE(target.Register(NULL));
    // A CWnd object without a window behind it, as distinct from a null pointer.
    CWnd noWindow;
    EXPECT_FALSE(target.Register(&noWindow));
    EXPECT_TRUE(target.Register(&wnd));
    EXPECT_FALSE(target.Register(&wnd)) << "registered already";
    EXPECT_FALSE(second.Register(&wnd)) << "the window has a target";
    target.Revoke();
    // After the revoke the window is free again, and the target that was refused before is
    // accepted.
    EXPECT_TRUE(second.Register(&wnd));

    // A window destroyed before its target's revoke: the target revokes itself, so OLE
    // holds no reference to it beyond its life.
    {
        CTestWnd shortLived(CRect(1150, 900, 1190, 940));
        COleDropTarget orphan;
        ASSERT_TRUE(orphan.Register(&shortLived));
        // The test asks for more than 1 and not for an exact number, because how many references
        // OLE takes is its own affair.
        EXPECT_GT(orphan.m_dwRef, 1) << "OLE holds the registered target";
        shortLived.DestroyWindow();
        // A cleared m_hWnd shows that the target noticed the destruction; nobody called Revoke
        // here.
        EXPECT_EQ(orphan.m_hWnd, (HWND)NULL);
        EXPECT_EQ(orphan.m_dwRef, 1);
    }
}

// ---- Auto-scroll ------------------------------------------------------------------------------------
namespace
{
// The clock is a global because the tick source is a plain function pointer with no room for
// context.
DWORD g_dwFakeTick = 0;
DWORD AFXAPI FakeTick() { return g_dwFakeTick; }
}

TEST(OleDropTarget, DragScrollCodesAndTiming)
{
    // The steps below use these values as literal pixels and milliseconds, so a changed constant
    // shows up here first.
    EXPECT_EQ(COleDropTarget::nScrollInset, 11);
    EXPECT_EQ(COleDropTarget::nScrollDelay, 50u);
    EXPECT_EQ(COleDropTarget::nScrollInterval, 50u);

    CRect rect(200, 200, 400, 400);
    CTestWnd wnd(rect, WS_HSCROLL | WS_VSCROLL);
    // Position 50 in a range of 0 to 100 leaves both bars room to move either way.
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 50};
    wnd.SetScrollInfo(SB_HORZ, &si, FALSE);
    wnd.SetScrollInfo(SB_VERT, &si, FALSE);
    // The scroll bars take their share of the window, so the edges are computed from the real
    // client area and not from rect.
    CRect client;
    wnd.GetClientRect(&client);
    CPoint origin(0, 0);
    wnd.ClientToScreen(&origin);
    const int cx = client.Width(), cy = client.Height();

    COleDataSource source;
    source.CacheGlobalData(TestFormat(), GlobalText("scroll"));
    IDataObject* pData = static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject));
    CRecordingTarget target;
    target.overEffect = DROPEFFECT_COPY;
    ASSERT_TRUE(target.Register(&wnd));
    IDropTarget* pTarget = static_cast<IDropTarget*>(target.GetInterface(&IID_IDropTarget));
    // The tick source is shared by all drop targets. The old one is kept and restored at the end,
    // so later tests run on the real clock.
    AFX_TICK_SOURCE pfnOld = AfxSetDragScrollTickSource(&FakeTick);

    auto over = [&](int x, int y, DWORD dwKeyState) {
        DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        pTarget->DragOver(dwKeyState, POINTL{origin.x + x, origin.y + y}, &dwEffect);
        return dwEffect;
    };
    g_dwFakeTick = 1000;
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // The middle is further than the inset from all four edges, so the drag enters without a
    // scroll code.
    pTarget->DragEnter(pData, 0, POINTL{origin.x + cx / 2, origin.y + cy / 2}, &dwEffect);
    EXPECT_EQ(dwEffect, (DWORD)DROPEFFECT_COPY);
    EXPECT_EQ(target.ScrollCode(), 0xFFFFu);

    const UINT H = WM_HSCROLL, V = WM_VSCROLL;
    // The steps build on each other and must keep their order. The left edge is entered at 1000:
    // at 1050 just 50 ms have passed, at 1051 the first step is sent. The interval then counts
    // from 1051, so 1101 is too early and 1102 sends the next one.
    struct
    {
        const char* what;
        // Client coordinates. A point at 11 lies inside the inner rectangle, whose left and top
        // edges belong to it. A point at cy - 11 lies outside already, because the right and
        // bottom edges do not.
        int x, y;
        // While scrolling, the effect comes from the keys and not from OnDragOver: move without a
        // key, copy with Ctrl. That is why the edge steps show move although the handler would
        // answer copy.
        DWORD dwKeyState;
        DWORD dwTick;
        // 0xFF00 is left alone, 0x0000 left and up, 0x01FF down alone and 0xFF01 right alone.
        UINT code;
        DWORD effect;
        std::vector<std::pair<UINT, UINT>> scrolls; // sent by this step
    } steps[] = {
        {"left edge: waits the delay", 5, cy / 2, 0, 1000, 0xFF00, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, {}},
        {"50 ms is not more than the delay", 5, cy / 2, 0, 1050, 0xFF00, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, {}},
        {"51 ms: one step left", 10, cy / 2, 0, 1051, 0xFF00, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, {{H, SB_LINELEFT}}},
        {"then every interval", 10, cy / 2, MK_CONTROL, 1101, 0xFF00, DROPEFFECT_SCROLL | DROPEFFECT_COPY, {}},
        {"next step", 10, cy / 2, 0, 1102, 0xFF00, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, {{H, SB_LINELEFT}}},
        {"top-left corner: new code, new delay", 3, 3, 0, 1200, 0x0000, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, {}},
        {"corner scrolls both ways", 3, 3, 0, 1251, 0x0000, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, {{H, SB_LINELEFT}, {V, SB_LINEUP}}},
        {"inside the inset: no scrolling", 11, 11, 0, 1300, 0xFFFF, DROPEFFECT_COPY, {}},
        {"bottom edge (at the inner bottom)", cx / 2, cy - 11, 0, 1400, 0x01FF, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, {}},
        {"bottom edge steps down", cx / 2, cy - 1, 0, 1460, 0x01FF, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, {{V, SB_LINEDOWN}}},
        {"right edge", cx - 1, cy / 2, 0, 1500, 0xFF01, DROPEFFECT_SCROLL | DROPEFFECT_MOVE, {}},
    };
    for (const auto& s : steps)
    {
        g_dwFakeTick = s.dwTick;
        // Cleared before each step, so that the comparison sees just the messages this step sent.
        wnd.scrolls.clear();
        EXPECT_EQ(over(s.x, s.y, s.dwKeyState), s.effect) << s.what;
        EXPECT_EQ(target.ScrollCode(), s.code) << s.what;
        EXPECT_EQ(wnd.scrolls, s.scrolls) << s.what;
    }

    // A bar at its end does not scroll that way.
    si.fMask = SIF_POS;
    // With SIF_POS as the mask, range and page keep the values set above.
    si.nPos = 0;
    wnd.SetScrollInfo(SB_HORZ, &si, FALSE);
    EXPECT_EQ(over(2, cy / 2, 0), (DWORD)DROPEFFECT_COPY);
    EXPECT_EQ(target.ScrollCode(), 0xFFFFu);
    // The last position is the maximum less the page plus one: 100 - 10 + 1 = 91.
    si.nPos = 91; // the last position with a page of 10
    wnd.SetScrollInfo(SB_VERT, &si, FALSE);
    EXPECT_EQ(over(cx / 2, cy - 2, 0), (DWORD)DROPEFFECT_COPY);
    // In the corner the horizontal bar is at 0 and cannot go left, while the vertical one at 91
    // can still go up, hence 0xFF in the low byte and 0 in the high one.
    EXPECT_EQ(over(2, 2, 0), (DWORD)(DROPEFFECT_SCROLL | DROPEFFECT_MOVE));
    EXPECT_EQ(target.ScrollCode(), 0x00FFu) << "up only";
    pTarget->DragLeave();
    EXPECT_EQ(target.ScrollCode(), 0xFFFFu);
    AfxSetDragScrollTickSource(pfnOld);
}

// ---- Starting a drag ----------------------------------------------------------------------------
TEST(OleDropSource, BeginDragWaitsForThePointerToLeaveTheRectangle)
{
    CTestWnd wnd(CRect(900, 100, 1100, 300));
    // Clears what creating the window queued, so that the scripted messages come first in the
    // wait.
    Pump();
    // Client point (40, 40) is the middle of the start rectangle.
    CRect start(920, 120, 960, 160);
    ::SetCursorPos(940, 140);
    // The messages are posted before OnBeginDrag runs, which then takes them from the queue in
    // this order.
    auto post = [&](UINT msg, int x, int y, WPARAM wp = 0) { wnd.PostMessage(msg, wp, MAKELPARAM(x, y)); };

    struct
    {
        const char* what;
        // Message, client x, client y and wParam. The start rectangle spans 20 to 60 in client
        // coordinates, so x = 59 is still inside and 61 is out.
        std::vector<std::tuple<UINT, int, int, WPARAM>> messages;
        BOOL result;
        // Read before the closing Pump, so it counts what was dispatched during the wait itself.
        int userMessages;
    } cases[] = {
        {"moves inside, then out", {{WM_MOUSEMOVE, 35, 35, MK_LBUTTON}, {WM_USER + 1, 0, 0, 0}, {WM_MOUSEMOVE, 59, 40, MK_LBUTTON}, {WM_MOUSEMOVE, 61, 40, MK_LBUTTON}}, TRUE, 1},
        {"button up inside", {{WM_MOUSEMOVE, 30, 30, MK_LBUTTON}, {WM_LBUTTONUP, 30, 30, 0}, {WM_MOUSEMOVE, 90, 90, 0}}, FALSE, 0},
        {"Esc", {{WM_KEYDOWN, 0, 0, VK_ESCAPE}, {WM_MOUSEMOVE, 90, 90, 0}}, FALSE, 0},
        {"other keys are swallowed", {{WM_KEYDOWN, 0, 0, 'A'}, {WM_MOUSEMOVE, 0, 40, MK_LBUTTON}}, TRUE, 0},
    };
    for (const auto& c : cases)
    {
        wnd.nUserMessages = 0;
        for (const auto& m : c.messages)
            post(std::get<0>(m), std::get<1>(m), std::get<2>(m), std::get<3>(m));
        COleDropSource source;
        source.m_rectStartDrag = start;
        EXPECT_EQ(source.OnBeginDrag(&wnd), c.result) << c.what;
        EXPECT_EQ(source.m_bDragStarted, c.result) << c.what;
        EXPECT_EQ(wnd.nUserMessages, c.userMessages) << c.what;
        // The mouse capture must be given back on success and on cancellation alike.
        EXPECT_EQ(::GetCapture(), (HWND)NULL) << c.what;
        // Removes leftovers, such as the move to (90, 90) behind an Esc, which would otherwise
        // start the next case's drag.
        Pump();
    }

    // An empty rectangle starts at once.
    COleDropSource source;
    EXPECT_TRUE(source.OnBeginDrag(&wnd));

    // A drag whose button goes up before it starts never reaches the targets.
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&wnd));
    COleDataSource data;
    data.CacheGlobalData(TestFormat(), GlobalText("never"));
    wnd.SetFocus();
    // Queued ahead of the call, so the wait inside DoDragDrop finds the button going up while the
    // pointer is still in the rectangle.
    post(WM_LBUTTONUP, 40, 40);
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY, &start), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(target.nEnter, 0);
    EXPECT_EQ(data.m_dwRef, 1);
}

TEST(OleDropSource, QueryContinueFollowsTheButtons)
{
    COleDropSource source;
    // Set by hand because no OnBeginDrag runs here. The left button holds the drag, and pressing
    // the right one cancels it.
    source.m_dwButtonDrop = MK_LBUTTON;
    source.m_dwButtonCancel = MK_RBUTTON;
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON | MK_CONTROL), S_OK);
    EXPECT_EQ(source.QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
    // Esc wins even though the dragging button is still down.
    EXPECT_EQ(source.QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_EQ(source.QueryContinueDrag(FALSE, MK_LBUTTON | MK_RBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_EQ(source.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

// ---- A real drag and drop --------------------------------------------------------------------------
TEST(OleDragDrop, DropOnARegisteredWindowUnderThePointer)
{
    CTestWnd wnd(CRect(900, 600, 1100, 750));
    Pump();
    ::SetCursorPos(1000, 680);
    Pump();
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&wnd));
    COleDataSource* pSource = NewTextSource("dragged");
    // No button is down, so the default source drops at once.
    DROPEFFECT result = pSource->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // The source allows copy and move; the target's answer, copy, decides.
    EXPECT_EQ(result, (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_EQ(target.nEnter, 1);
    EXPECT_EQ(target.nDrop, 1);
    EXPECT_EQ(target.droppedText, "dragged");
    // Screen (1000, 680) less the window's corner (900, 600).
    EXPECT_EQ(target.lastPoint, CPoint(100, 80));
    EXPECT_EQ(pSource->m_dwRef, 1);
    // The drag has returned its references, so this gives up the last one and deletes the source.
    pSource->InternalRelease();
    target.Revoke();
    EXPECT_EQ(target.m_dwRef, 1);
}

namespace
{
// Holds the button for a few rounds, moving the pointer from window A to window B, then
// lets go. Records the feedback the targets' answers produce.
class CScriptedSource : public COleDropSource
{
public:
    // Screen coordinates; the test must set them before the drag starts.
    CPoint ptB;
    int nRounds = 0;
    std::vector<DROPEFFECT> feedback;
    // The script runs on the number of calls and ignores the button state, since no real button is
    // down. Rounds 1 and 2 stay over A, round 3 moves the pointer to B, and round 8 drops. The
    // rounds in between give OLE time to notice the new window.
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD) override
    {
        ++nRounds;
        if (bEscapePressed)
            return DRAGDROP_S_CANCEL;
        if (nRounds == 3)
            ::SetCursorPos(ptB.x, ptB.y);
        return nRounds < 8 ? S_OK : DRAGDROP_S_DROP;
    }
    SCODE GiveFeedback(DROPEFFECT dropEffect) override
    {
        // Stores changes only, so move, move, copy becomes move, copy, however many rounds OLE
        // spends over a window.
        if (feedback.empty() || feedback.back() != dropEffect)
            feedback.push_back(dropEffect);
        return COleDropSource::GiveFeedback(dropEffect);
    }
};
}

TEST(OleDragDrop, ADragLeavesOneWindowAndDropsOnAnother)
{
    CTestWnd wndA(CRect(900, 600, 1000, 700)), wndB(CRect(1050, 600, 1150, 700));
    Pump();
    ::SetCursorPos(950, 650);
    Pump();
    CRecordingTarget targetA, targetB;
    // The two windows answer differently, so the feedback and the result tell which of them was
    // asked.
    targetA.enterEffect = targetA.overEffect = DROPEFFECT_MOVE;
    targetB.enterEffect = targetB.overEffect = DROPEFFECT_COPY;
    ASSERT_TRUE(targetA.Register(&wndA));
    ASSERT_TRUE(targetB.Register(&wndB));
    CScriptedSource dropSource;
    dropSource.ptB = CPoint(1100, 660);
    COleDataSource data;
    data.CacheGlobalData(TestFormat(), GlobalText("moved on"));
    // The result is B's copy; A's earlier move has no part in it.
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, NULL, &dropSource), (DROPEFFECT)DROPEFFECT_COPY);
    EXPECT_EQ(targetA.nEnter, 1);
    EXPECT_EQ(targetA.nLeave, 1);
    EXPECT_EQ(targetA.nDrop, 0);
    EXPECT_EQ(targetB.nEnter, 1);
    EXPECT_EQ(targetB.nDrop, 1);
    EXPECT_EQ(targetB.droppedText, "moved on");
    // Screen (1100, 660) less B's corner (1050, 600).
    EXPECT_EQ(targetB.lastPoint, CPoint(50, 60));
    EXPECT_TRUE(dropSource.m_bDragStarted);
    // The feedback follows the window under the pointer: A's move, then B's copy.
    ASSERT_GE(dropSource.feedback.size(), 2u);
    // First and last are compared instead of the whole list, so an effect shown between the two
    // windows does not fail the test.
    EXPECT_EQ(dropSource.feedback.front(), (DROPEFFECT)DROPEFFECT_MOVE);
    EXPECT_EQ(dropSource.feedback.back(), (DROPEFFECT)DROPEFFECT_COPY);
    // Both objects live on the stack, so nothing may still refer to them when the test returns.
    EXPECT_EQ(data.m_dwRef, 1);
    EXPECT_EQ(dropSource.m_dwRef, 1);
}

// ---- Shells ------------------------------------------------------------------------------------------
TEST(OleDocument, ItemsWithoutActivation)
{
    COleDocument doc;
    // The constructor enters the item in the document's list, which is why no separate call adds
    // it.
    COleClientItem* pItem = new COleClientItem(&doc);
    EXPECT_EQ(pItem->GetDocument(), &doc);
    EXPECT_EQ(doc.GetInPlaceActiveItem(NULL), nullptr);
    EXPECT_FALSE(pItem->IsInPlaceActive());
    EXPECT_EQ(pItem->GetItemState(), (UINT)COleClientItem::emptyState);
    POSITION pos = doc.GetStartPosition();
    // Moves pos on to the next item; it becomes null because there is just this one.
    EXPECT_EQ(doc.GetNextClientItem(pos), pItem);
    EXPECT_EQ(pos, nullptr);
    delete pItem; // leaves the document
    EXPECT_EQ(doc.GetStartPosition(), nullptr);
    new COleClientItem(&doc); // the document deletes what is left
}

// OLE: per-thread initialisation, uniform data transfer (clipboard and drag and drop),
// and the document, item and in-place frame shells. Interface and dispatch maps of
// command targets are in afxolemap.h (through afxwin.h).
//
// OLE rule: the layer initialises OLE (OleInitialize) on a thread the first time the
// layer itself needs it there (AfxOleInit, a drop target's Register, the clipboard,
// DoDragDrop). It undoes that when the thread ends: the clipboard is flushed first
// (OleFlushClipboard, so data this thread put there stays), then OleUninitialize. The
// application's thread ends in AfxWinMain, a CWinThread's in its thread procedure; any
// other thread at its exit. Programs never call OleInitialize for the layer.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXOLE_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXOLE_H

#include "afxwin.h"
#include "afxframe.h"
#include "afxdoc.h"

#include <oleidl.h>

#include <vector>

// A set of DROPEFFECT_ bits.
typedef DWORD DROPEFFECT;

// Makes sure OLE is initialised on this thread (once; undone at the thread's end).
// FALSE when the thread cannot have OLE (it is in the multithreaded apartment).
BOOL AFXAPI AfxOleInit();
// Ours: whether the layer has initialised OLE on this thread.
BOOL AFXAPI AfxOleThreadInitialized();
// Ours: the end-of-thread step (flush the clipboard, uninitialise), for threads the layer
// did not start; harmless when OLE was never initialised by the layer.
void AFXAPI AfxOleTermThread();

// ---- Data objects ---------------------------------------------------------------------
class CFile;
class COleDropSource;
class CDocItem;

// Reads from an IDataObject: the clipboard's or one given to a drop target.
class COleDataObject
{
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    LPDATAOBJECT Detach();
    void Release();
    // The clipboard's data object; FALSE when there is none (or OLE is not available).
    BOOL AttachClipboard();
    LPDATAOBJECT GetIDataObject(BOOL bAddRef);

    void BeginEnumFormats();
    BOOL GetNextFormat(LPFORMATETC lpFormatEtc);

    // With lpFormatEtc NULL the format's usual medium is meant: a GDI handle for
    // CF_BITMAP and CF_PALETTE, global memory otherwise.
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    // The caller releases the medium (ReleaseStgMedium).
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);
    // A block the caller owns (a copy when the source keeps its own); NULL when absent.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);
    // The data as a file to read (global memory or a stream); the caller deletes it.
    // NULL when absent.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = NULL);

protected:
    LPDATAOBJECT m_lpDataObject = NULL;
    LPENUMFORMATETC m_lpEnumerator = NULL;
    BOOL m_bAutoRelease = TRUE;
};

// Offers data: cached blocks per format, for the clipboard or a drag. A data source the
// clipboard or a drag holds lives on through its reference count.
class COleDataSource : public CCmdTarget
{
public:
    COleDataSource();
    ~COleDataSource() override;

    // The source owns the block from now on; a block already cached for the format
    // (and aspect) is freed.
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = NULL);
    // Any medium (a GDI bitmap for CF_BITMAP...); the source owns it from now on.
    void CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = NULL);
    void Empty();

    // Puts the source on the clipboard, which takes it over: the creator's reference
    // goes to the clipboard, so a source made with new must not be deleted afterwards
    // (on failure it is released too, and COleException is raised).
    void SetClipboard();
    static void PASCAL FlushClipboard();
    static COleDataSource* PASCAL GetClipboardOwner();

    // Runs a drag of this data. With lpRectStartDrag (screen coordinates) the drag
    // begins only when the pointer leaves it (see COleDropSource::OnBeginDrag); NULL
    // begins at once. The effect the target performed, DROPEFFECT_NONE when cancelled.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = NULL, COleDropSource* pDropSource = NULL);

    struct CacheEntry
    {
        FORMATETC formatEtc;
        STGMEDIUM stgMedium;
    };

protected:
    // Where a format is kept; NULL when not.
    CacheEntry* Lookup(const FORMATETC& formatEtc, BOOL bMediumMatters);

    std::vector<CacheEntry> m_cache;

    BEGIN_INTERFACE_PART(DataObject, IDataObject)
        STDMETHOD(GetData)(LPFORMATETC, LPSTGMEDIUM) override;
        STDMETHOD(GetDataHere)(LPFORMATETC, LPSTGMEDIUM) override;
        STDMETHOD(QueryGetData)(LPFORMATETC) override;
        STDMETHOD(GetCanonicalFormatEtc)(LPFORMATETC, LPFORMATETC) override;
        STDMETHOD(SetData)(LPFORMATETC, LPSTGMEDIUM, BOOL) override;
        STDMETHOD(EnumFormatEtc)(DWORD, LPENUMFORMATETC*) override;
        STDMETHOD(DAdvise)(LPFORMATETC, DWORD, LPADVISESINK, LPDWORD) override;
        STDMETHOD(DUnadvise)(DWORD) override;
        STDMETHOD(EnumDAdvise)(LPENUMSTATDATA*) override;
    END_INTERFACE_PART(DataObject)

    DECLARE_INTERFACE_MAP()
};

// ---- Drag and drop --------------------------------------------------------------------
// What the drag source says during a drag. DoDragDrop uses a default one when none is
// given.
class COleDropSource : public CCmdTarget
{
public:
    COleDropSource();

    // Before the drag: waits, with the mouse captured for pWnd, until the pointer leaves
    // the start rectangle (TRUE) or the button goes up, Esc is pressed or the capture is
    // lost (FALSE). Messages on the way are dispatched. An empty rectangle starts at once.
    virtual BOOL OnBeginDrag(CWnd* pWnd);
    // DRAGDROP_S_CANCEL on Esc or the other button, DRAGDROP_S_DROP when the drag button
    // is up, else S_OK.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // DRAGDROP_S_USEDEFAULTCURSORS.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);

    CRect m_rectStartDrag;      // screen coordinates; empty: no wait
    BOOL m_bDragStarted = FALSE; // OnBeginDrag let the drag start
    DWORD m_dwButtonCancel = 0;  // MK_ bit that cancels
    DWORD m_dwButtonDrop = 0;    // MK_ bit whose release drops

protected:
    BEGIN_INTERFACE_PART(DropSource, IDropSource)
        STDMETHOD(QueryContinueDrag)(BOOL, DWORD) override;
        STDMETHOD(GiveFeedback)(DWORD) override;
    END_INTERFACE_PART(DropSource)

    DECLARE_INTERFACE_MAP()
    friend class COleDataSource;
};

// Receives drags over one window. Points are in the window's client coordinates.
class COleDropTarget : public CCmdTarget
{
public:
    COleDropTarget();
    ~COleDropTarget() override; // revokes

    // FALSE when the window has no handle, is registered already, or OLE refuses. The
    // target revokes itself when the window is destroyed.
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // Asked first on a drop; (DROPEFFECT)-1 (the default) hands the drop to OnDrop.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // Auto-scroll near the edges, asked before OnDragEnter and OnDragOver: an answer with
    // DROPEFFECT_SCROLL stands for them. See the class-library document.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    HWND m_hWnd = NULL; // the registered window

    // Drag-scroll settings, from win.ini section "windows" (read once per process).
    static int nScrollInset;    // "DragScrollInset", 11 pixels
    static UINT nScrollDelay;   // "DragScrollDelay", 50 ms
    static UINT nScrollInterval; // "DragScrollInterval", 50 ms

protected:
    LPDATAOBJECT m_lpDataObject = NULL; // during a drag over the window
    UINT m_nTimerID = 0xFFFF;          // the scroll code while scrolling, 0xFFFF when not
    DWORD m_dwLastTick = 0;             // time of the last scroll step (or of the start)
    UINT m_nScrollDelay = 0;            // what must pass before the next step
    DROPEFFECT m_dropEffectLast = DROPEFFECT_NONE; // the last answer to enter or over

    static LRESULT CALLBACK RevokeOnDestroy(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

    BEGIN_INTERFACE_PART(DropTarget, IDropTarget)
        STDMETHOD(DragEnter)(LPDATAOBJECT, DWORD, POINTL, LPDWORD) override;
        STDMETHOD(DragOver)(DWORD, POINTL, LPDWORD) override;
        STDMETHOD(DragLeave)() override;
        STDMETHOD(Drop)(LPDATAOBJECT, DWORD, POINTL, LPDWORD) override;
    END_INTERFACE_PART(DropTarget)

    DECLARE_INTERFACE_MAP()
};

// Ours: the clock of the drag-scroll timing (GetTickCount unless replaced); returns the
// previous one. NULL restores GetTickCount.
typedef DWORD (AFXAPI* AFX_TICK_SOURCE)();
AFX_TICK_SOURCE AFXAPI AfxSetDragScrollTickSource(AFX_TICK_SOURCE pfnTick);

// ---- Documents and items (shells) ---------------------------------------------------------
// No OLE embedding: a document holds no active item, and nothing is ever activated in
// place. The classes exist for the code that asks.
class COleClientItem;

class COleFrameHook : public CCmdTarget
{
public:
    COleFrameHook() = default;
};

class COleDocument : public CDocument
{
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument() = default;
    ~COleDocument() override;

    void AddItem(CDocItem* pItem);
    void RemoveItem(CDocItem* pItem);
    POSITION GetStartPosition() const;
    CDocItem* GetNextItem(POSITION& pos) const;
    COleClientItem* GetNextClientItem(POSITION& pos) const;
    // Always NULL: no item is ever active in place.
    virtual COleClientItem* GetInPlaceActiveItem(CWnd* pWnd);
    virtual BOOL HasBlankItems() const { return FALSE; }

protected:
    CPtrList m_docItemList;
};

// The server side of an embedded document: only what an in-place frame asks of it.
class COleServerDoc : public COleDocument
{
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc() = default;
    // Asks the container for room for the server's bars around the given rectangle (NULL:
    // the whole window); nothing here, where no container negotiates.
    virtual void OnResizeBorder(LPCRECT /*lpRectBorder*/, LPOLEINPLACEUIWINDOW /*lpUIWindow*/, BOOL /*bFrame*/) {}
};

class CDocItem : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocItem)
public:
    CDocItem() = default;
    ~CDocItem() override;
    COleDocument* GetDocument() const { return m_pDocument; }

protected:
    COleDocument* m_pDocument = NULL;
    friend class COleDocument;
};

// Item states as the platform's library numbers them.
enum OLE_OBJTYPE
{
    OT_UNKNOWN = 0,
    OT_LINK = 1,
    OT_EMBEDDED = 2,
    OT_STATIC = 3
};

class COleClientItem : public CDocItem
{
    DECLARE_DYNAMIC(COleClientItem)
public:
    enum ItemState
    {
        emptyState,
        loadedState,
        openState,
        activeState,
        activeUIState
    };

    explicit COleClientItem(COleDocument* pContainerDoc = NULL);
    ~COleClientItem() override;

    UINT GetItemState() const { return emptyState; }
    BOOL IsInPlaceActive() const { return FALSE; }
    BOOL IsOpen() const { return FALSE; }
    OLE_OBJTYPE GetType() const { return OT_UNKNOWN; }
    CWnd* GetInPlaceWindow() { return NULL; }
    void Close(OLECLOSE = OLECLOSE_SAVEIFDIRTY) {}
    void Deactivate() {}

    COleFrameHook* m_pInPlaceFrame = NULL; // always NULL: no hook
    COleFrameHook* m_pInPlaceDoc = NULL;
};

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXOLE_H

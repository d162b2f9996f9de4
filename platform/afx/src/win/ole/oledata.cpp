// Uniform data transfer: the data source (cached media behind IDataObject) and the
// data object reader.
#include <afxole.h>

#include <shlobj.h>

#include <exception>

namespace
{
// The usual medium of a clipboard format.
DWORD DefaultTymed(CLIPFORMAT cfFormat)
{
    // The result only matters when the caller gives no FORMATETC of its own: CF_BITMAP is then
    // asked for as TYMED_GDI, CF_TEXT falls to the default and is asked for as TYMED_HGLOBAL.
    switch (cfFormat)
    {
    case CF_BITMAP:
    case CF_PALETTE: return TYMED_GDI;
    case CF_METAFILEPICT: return TYMED_MFPICT;
    case CF_ENHMETAFILE: return TYMED_ENHMF;
    default: return TYMED_HGLOBAL;
    }
}

FORMATETC MakeFormatEtc(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed)
{
    // A caller's FORMATETC is copied whole, so its aspect, index, target device and tymed win;
    // only cfFormat is replaced, and the tymed argument is ignored. The caller's own structure is
    // not changed.
    if (lpFormatEtc != NULL)
    {
        FORMATETC formatEtc = *lpFormatEtc;
        formatEtc.cfFormat = cfFormat;
        return formatEtc;
    }
    // With no FORMATETC the request is for the whole content: no target device, lindex -1, and the
    // tymed passed in.
    return FORMATETC{cfFormat, NULL, DVASPECT_CONTENT, -1, tymed};
}

// A copy of a cached medium for a caller, who releases it.
HRESULT CopyMedium(CLIPFORMAT cfFormat, const STGMEDIUM& src, STGMEDIUM* pDest)
{
    *pDest = STGMEDIUM{};
    // The structure was zeroed first, so pUnkForRelease stays NULL and ReleaseStgMedium on the
    // copy frees the copy itself, not the cached original.
    pDest->tymed = src.tymed;
    switch (src.tymed)
    {
    case TYMED_HGLOBAL:
    case TYMED_GDI:
    case TYMED_MFPICT:
    case TYMED_ENHMF:
        // The union's members share one place; OleDuplicateData knows each kind.
        pDest->hGlobal = (HGLOBAL)::OleDuplicateData(src.hGlobal, cfFormat, GMEM_MOVEABLE);
        return pDest->hGlobal != NULL ? S_OK : E_OUTOFMEMORY;
    // Streams and storages are shared by reference, not duplicated. Both are COM pointers in the
    // same union slot, so AddRef through pstm serves a storage too. Readers of one stream also
    // share its seek position, which is why GetFileData rewinds before it reads.
    case TYMED_ISTREAM:
    case TYMED_ISTORAGE:
        pDest->pstm = src.pstm;
        if (pDest->pstm != NULL)
            pDest->pstm->AddRef();
        return S_OK;
    default:
        // The medium is marked empty again, so that a caller who releases it after this failure
        // frees nothing.
        pDest->tymed = TYMED_NULL;
        return DV_E_TYMED;
    }
}

// This pointer holds no reference. The destructor clears it, and GetClipboardOwner checks it
// against OLE before handing it out. Being thread_local, it tells a thread only about sources that
// the same thread put on the clipboard.
thread_local COleDataSource* t_pClipboardSource = NULL;
}

// ---- COleDataSource ----------------------------------------------------------------------------
BEGIN_INTERFACE_MAP(COleDataSource, CCmdTarget)
    INTERFACE_PART(COleDataSource, IID_IDataObject, DataObject)
END_INTERFACE_MAP()

IMPLEMENT_IUNKNOWN(COleDataSource, DataObject)

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource()
{
    // The pointer is not counted, so it has to be cleared here or GetClipboardOwner would call
    // into a destroyed object.
    if (t_pClipboardSource == this)
        t_pClipboardSource = NULL;
    Empty();
}

// Finds an entry by format, aspect and index; the target device is not compared. With
// bMediumMatters FALSE it answers whether the data exists in some medium, with TRUE whether it
// exists in a medium the caller accepts. The pointer returned goes into m_cache and is good only
// until the cache next changes.
COleDataSource::CacheEntry* COleDataSource::Lookup(const FORMATETC& formatEtc, BOOL bMediumMatters)
{
    for (CacheEntry& entry : m_cache)
    {
        if (entry.formatEtc.cfFormat != formatEtc.cfFormat || entry.formatEtc.dwAspect != formatEtc.dwAspect ||
            entry.formatEtc.lindex != formatEtc.lindex)
            continue;
        // tymed is a bit mask, and one common bit is enough: a request for TYMED_HGLOBAL or
        // TYMED_ISTREAM (1 + 4 = 5) matches an entry held as TYMED_HGLOBAL (5 & 1 = 1), but not
        // one held as TYMED_GDI (5 & 16 = 0).
        if (bMediumMatters && (entry.formatEtc.tymed & formatEtc.tymed) == 0)
            continue;
        return &entry;
    }
    return NULL;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc)
{
    // The zeroed medium has no pUnkForRelease, so the cache owns the block outright once it is
    // stored, and releasing the entry frees it. The caller must not free hGlobal after this
    // succeeds.
    STGMEDIUM stgMedium{};
    stgMedium.tymed = TYMED_HGLOBAL;
    stgMedium.hGlobal = hGlobal;
    CacheData(cfFormat, &stgMedium, lpFormatEtc);
}

// Takes over the medium by copying the structure, not the data, so the caller must not release it
// after success. There is at most one entry per format, aspect and index, because a second call
// with the same three replaces the first.
void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (lpStgMedium == NULL)
        AfxThrowInvalidArgException();
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, lpStgMedium->tymed);
    // A caller's FORMATETC may list several media, but the entry records the one really held,
    // since Lookup and EnumFormatEtc answer from this field.
    formatEtc.tymed = lpStgMedium->tymed;
    formatEtc.ptd = NULL; // no target devices are kept
    // The medium is left out of the comparison on purpose: text cached as a stream replaces the
    // same text cached as a global block instead of standing beside it.
    if (CacheEntry* pOld = Lookup(formatEtc, FALSE))
    {
        ::ReleaseStgMedium(&pOld->stgMedium);
        pOld->formatEtc = formatEtc;
        pOld->stgMedium = *lpStgMedium;
        return;
    }
    m_cache.push_back(CacheEntry{formatEtc, *lpStgMedium});
}

void COleDataSource::Empty()
{
    // The entries are plain structures with no destructor to free their media, so they must be
    // released before clear() drops them.
    for (CacheEntry& entry : m_cache)
        ::ReleaseStgMedium(&entry.stgMedium);
    m_cache.clear();
}

void COleDataSource::SetClipboard()
{
    // Stays a failure if OLE cannot be initialised, so that case takes the same path as a refused
    // OleSetClipboard: reference dropped, exception thrown.
    HRESULT hr = E_FAIL;
    if (AfxOleInit())
        hr = ::OleSetClipboard(static_cast<LPDATAOBJECT>(GetInterface(&IID_IDataObject)));
    if (SUCCEEDED(hr))
        t_pClipboardSource = this;
    // The creator's reference now belongs to the clipboard (or is dropped on failure).
    InternalRelease();
    // Only the local hr is used from here on, since the release above may have destroyed this
    // object.
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

void PASCAL COleDataSource::FlushClipboard()
{
    // Flushing is done only while a source of this thread is still on the clipboard, so another
    // program's data is left alone. OLE then renders the data and lets go of the source, and it
    // can still be pasted after this program ends.
    if (GetClipboardOwner() != NULL)
        ::OleFlushClipboard();
}

COleDataSource* PASCAL COleDataSource::GetClipboardOwner()
{
    // The remembered pointer alone proves nothing, because another program may have replaced the
    // clipboard since. OleIsCurrentClipboard returns S_OK only if this very object is still there.
    // The pointer comes back without an added reference.
    COleDataSource* pSource = t_pClipboardSource;
    if (pSource == NULL ||
        ::OleIsCurrentClipboard(static_cast<LPDATAOBJECT>(pSource->GetInterface(&IID_IDataObject))) != S_OK)
        return NULL;
    return pSource;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT lpRectStartDrag, COleDropSource* pDropSource)
{
    if (!AfxOleInit())
        return DROPEFFECT_NONE;
    // Serves when the caller passes no drop source. It lives on the stack, which is enough because
    // the drag runs modally inside this function.
    COleDropSource defaultSource;
    COleDropSource* pSource = pDropSource != NULL ? pDropSource : &defaultSource;
    // A drop source may be used for several drags, so the flag, start rectangle and buttons are
    // set afresh before OnBeginDrag reads them. An empty rectangle makes it start at once.
    pSource->m_bDragStarted = FALSE;
    if (lpRectStartDrag != NULL)
        pSource->m_rectStartDrag = *lpRectStartDrag;
    else
        pSource->m_rectStartDrag.SetRectEmpty();
    // The button held now drags; the other one cancels. With none held (a drag started
    // from the keyboard or a program), the left one stands for it.
    if (::GetKeyState(VK_RBUTTON) < 0 && ::GetKeyState(VK_LBUTTON) >= 0)
    {
        pSource->m_dwButtonDrop = MK_RBUTTON;
        pSource->m_dwButtonCancel = MK_LBUTTON;
    }
    else
    {
        pSource->m_dwButtonDrop = MK_LBUTTON;
        pSource->m_dwButtonCancel = MK_RBUTTON;
    }

    // OnBeginDrag needs a window to capture the mouse with: the one that has the capture already,
    // else the focus window, else the active one. With none of them it gets NULL and waits without
    // capture.
    HWND hWnd = ::GetCapture();
    if (hWnd == NULL)
        hWnd = ::GetFocus();
    if (hWnd == NULL)
        hWnd = ::GetActiveWindow();
    if (!pSource->OnBeginDrag(hWnd != NULL ? CWnd::FromHandle(hWnd) : NULL))
        return DROPEFFECT_NONE;

    // The drag may hold the last references to this source; keep it to the end.
    InternalAddRef();
    DWORD dwResultEffect = DROPEFFECT_NONE;
    HRESULT hr = ::DoDragDrop(static_cast<LPDATAOBJECT>(GetInterface(&IID_IDataObject)),
                              static_cast<LPDROPSOURCE>(pSource->GetInterface(&IID_IDropSource)), dwEffects,
                              &dwResultEffect);
    InternalRelease();
    // Only a completed drop reports an effect. A cancelled drag or an error gives DROPEFFECT_NONE,
    // so a caller that deletes the original on DROPEFFECT_MOVE does not do so then.
    return hr == DRAGDROP_S_DROP ? dwResultEffect : DROPEFFECT_NONE;
}

STDMETHODIMP COleDataSource::XDataObject::GetData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium)
{
    METHOD_PROLOGUE(COleDataSource, DataObject)
    if (lpFormatEtc == NULL || lpStgMedium == NULL)
        return E_POINTER;
    *lpStgMedium = STGMEDIUM{};
    // Two lookups tell the two failures apart: DV_E_FORMATETC when the format is not cached at
    // all, DV_E_TYMED when it is there but in a medium that was not asked for.
    if (pThis->Lookup(*lpFormatEtc, FALSE) == NULL)
        return DV_E_FORMATETC;
    CacheEntry* pEntry = pThis->Lookup(*lpFormatEtc, TRUE);
    if (pEntry == NULL)
        return DV_E_TYMED;
    // The caller gets a medium of its own and the cache keeps the original, so the same format can
    // be fetched again.
    return CopyMedium(lpFormatEtc->cfFormat, pEntry->stgMedium, lpStgMedium);
}

STDMETHODIMP COleDataSource::XDataObject::GetDataHere(LPFORMATETC, LPSTGMEDIUM) { return E_NOTIMPL; }

STDMETHODIMP COleDataSource::XDataObject::QueryGetData(LPFORMATETC lpFormatEtc)
{
    METHOD_PROLOGUE(COleDataSource, DataObject)
    if (lpFormatEtc == NULL)
        return E_POINTER;
    // Makes the same two tests in the same order as GetData, so both give the same answer for a
    // missing format or medium, but nothing is copied.
    if (pThis->Lookup(*lpFormatEtc, FALSE) == NULL)
        return DV_E_FORMATETC;
    return pThis->Lookup(*lpFormatEtc, TRUE) != NULL ? S_OK : DV_E_TYMED;
}

STDMETHODIMP COleDataSource::XDataObject::GetCanonicalFormatEtc(LPFORMATETC, LPFORMATETC lpFormatEtcOut)
{
    // Since ptd is not part of a lookup, the data does not vary by target device; the NULL and
    // DATA_S_SAMEFORMATETC tell the caller so.
    if (lpFormatEtcOut != NULL)
        lpFormatEtcOut->ptd = NULL;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleDataSource::XDataObject::SetData(LPFORMATETC, LPSTGMEDIUM, BOOL) { return E_NOTIMPL; }

STDMETHODIMP COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, LPENUMFORMATETC* ppEnum)
{
    METHOD_PROLOGUE(COleDataSource, DataObject)
    if (ppEnum == NULL)
        return E_POINTER;
    *ppEnum = NULL;
    // Only formats that can be read are listed; SetData is not implemented, so there is nothing to
    // list for DATADIR_SET.
    if (dwDirection != DATADIR_GET)
        return E_NOTIMPL;
    // Growing the vector can throw, and a C++ exception must not leave a COM method.
    try
    {
        std::vector<FORMATETC> formats;
        for (const CacheEntry& entry : pThis->m_cache)
            formats.push_back(entry.formatEtc);
        return ::SHCreateStdEnumFmtEtc((UINT)formats.size(), formats.empty() ? NULL : formats.data(), ppEnum);
    }
    catch (...)
    {
        return E_OUTOFMEMORY;
    }
}

STDMETHODIMP COleDataSource::XDataObject::DAdvise(LPFORMATETC, DWORD, LPADVISESINK, LPDWORD) { return OLE_E_ADVISENOTSUPPORTED; }
STDMETHODIMP COleDataSource::XDataObject::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
STDMETHODIMP COleDataSource::XDataObject::EnumDAdvise(LPENUMSTATDATA*) { return OLE_E_ADVISENOTSUPPORTED; }

// ---- COleDataObject --------------------------------------------------------------------------
void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    // Whatever was attached before is let go first, along with its enumerator. No reference is
    // added to the new object: with bAutoRelease TRUE this reader takes over the caller's, with
    // FALSE it only borrows the pointer, as the drop target does during a drag.
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

LPDATAOBJECT COleDataObject::Detach()
{
    // The enumerator belongs to this reader and is not handed on. The data object is returned
    // without a Release, so a reference held here passes to the caller.
    if (m_lpEnumerator != NULL)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = NULL;
    }
    LPDATAOBJECT lpDataObject = m_lpDataObject;
    m_lpDataObject = NULL;
    return lpDataObject;
}

void COleDataObject::Release()
{
    if (m_lpEnumerator != NULL)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = NULL;
    }
    // A borrowed object is only forgotten. The pointers are cleared, so a second call does
    // nothing.
    if (m_lpDataObject != NULL && m_bAutoRelease)
        m_lpDataObject->Release();
    m_lpDataObject = NULL;
}

BOOL COleDataObject::AttachClipboard()
{
    Release();
    if (!AfxOleInit())
        return FALSE;
    LPDATAOBJECT lpDataObject = NULL;
    if (FAILED(::OleGetClipboard(&lpDataObject)) || lpDataObject == NULL)
        return FALSE;
    // OleGetClipboard returned a reference of our own, hence TRUE: Release gives it back.
    Attach(lpDataObject, TRUE);
    return TRUE;
}

LPDATAOBJECT COleDataObject::GetIDataObject(BOOL bAddRef)
{
    // With bAddRef FALSE the pointer is lent, and lasts only as long as this reader keeps it.
    if (m_lpDataObject != NULL && bAddRef)
        m_lpDataObject->AddRef();
    return m_lpDataObject;
}

void COleDataObject::BeginEnumFormats()
{
    // Dropping an old enumerator makes each call start again from the first format. If none can be
    // had the pointer stays NULL, and GetNextFormat returns FALSE at once.
    if (m_lpEnumerator != NULL)
    {
        m_lpEnumerator->Release();
        m_lpEnumerator = NULL;
    }
    if (m_lpDataObject != NULL && FAILED(m_lpDataObject->EnumFormatEtc(DATADIR_GET, &m_lpEnumerator)))
        m_lpEnumerator = NULL;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    if (m_lpEnumerator == NULL || lpFormatEtc == NULL)
        return FALSE;
    ULONG nFetched = 0;
    // One format is fetched per call; the end of the list and an error both end the walk with
    // FALSE.
    if (m_lpEnumerator->Next(1, lpFormatEtc, &nFetched) != S_OK || nFetched != 1)
        return FALSE;
    // Target devices are not handed out: nobody would free them.
    if (lpFormatEtc->ptd != NULL)
    {
        ::CoTaskMemFree(lpFormatEtc->ptd);
        lpFormatEtc->ptd = NULL;
    }
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return FALSE;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, DefaultTymed(cfFormat));
    // Only S_OK counts as yes. QueryGetData may return other success codes, which a SUCCEEDED test
    // would let through.
    return m_lpDataObject->QueryGetData(&formatEtc) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL || lpStgMedium == NULL)
        return FALSE;
    // Unlike GetGlobalData, this keeps the tymed of a caller's FORMATETC, so the answer can come
    // in any medium listed there. On success the caller owns the medium and ends it with
    // ReleaseStgMedium.
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, DefaultTymed(cfFormat));
    *lpStgMedium = STGMEDIUM{};
    return m_lpDataObject->GetData(&formatEtc, lpStgMedium) == S_OK;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return NULL;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
    // Overrides the tymed of a caller's FORMATETC, because a plain HGLOBAL is all this method can
    // return.
    formatEtc.tymed = TYMED_HGLOBAL;
    STGMEDIUM stgMedium{};
    if (m_lpDataObject->GetData(&formatEtc, &stgMedium) != S_OK)
        return NULL;
    if (stgMedium.tymed != TYMED_HGLOBAL)
    {
        ::ReleaseStgMedium(&stgMedium);
        return NULL;
    }
    // With no pUnkForRelease the receiver owns the block, so it goes straight to the caller, who
    // frees it.
    if (stgMedium.pUnkForRelease == NULL)
        return stgMedium.hGlobal;
    // The source keeps the block: the caller gets a copy of its own.
    HGLOBAL hCopy = (HGLOBAL)::OleDuplicateData(stgMedium.hGlobal, cfFormat, GMEM_MOVEABLE);
    ::ReleaseStgMedium(&stgMedium);
    return hCopy;
}

CFile* COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == NULL)
        return NULL;
    FORMATETC formatEtc = MakeFormatEtc(cfFormat, lpFormatEtc, TYMED_HGLOBAL | TYMED_ISTREAM);
    // Keeps only the media this method can read. A request for TYMED_HGLOBAL or TYMED_GDI (1 + 16
    // = 17) becomes 1; TYMED_GDI alone becomes 0, and the next lines then ask for both readable
    // kinds.
    formatEtc.tymed &= TYMED_HGLOBAL | TYMED_ISTREAM;
    if (formatEtc.tymed == 0)
        formatEtc.tymed = TYMED_HGLOBAL | TYMED_ISTREAM;
    STGMEDIUM stgMedium{};
    if (m_lpDataObject->GetData(&formatEtc, &stgMedium) != S_OK)
        return NULL;

    // Stays NULL, and so reports failure, if the block cannot be duplicated or the medium is of
    // neither kind.
    CSharedFile* pFile = NULL;
    try
    {
        if (stgMedium.tymed == TYMED_HGLOBAL)
        {
            // A block whose pUnkForRelease is set still belongs to the source, so the file gets a
            // duplicate. Otherwise the block itself moves into the file, and marking the medium
            // TYMED_NULL keeps the release at the end from freeing it a second time.
            HGLOBAL hGlobal = stgMedium.hGlobal;
            if (stgMedium.pUnkForRelease != NULL)
                hGlobal = (HGLOBAL)::OleDuplicateData(stgMedium.hGlobal, cfFormat, GMEM_MOVEABLE);
            else
                stgMedium.tymed = TYMED_NULL; // the file owns the block now
            if (hGlobal != NULL)
            {
                pFile = new CSharedFile(GMEM_MOVEABLE);
                pFile->SetHandle(hGlobal, FALSE);
            }
        }
        else if (stgMedium.tymed == TYMED_ISTREAM && stgMedium.pstm != NULL)
        {
            // A stream is read whole, from its start, into memory.
            pFile = new CSharedFile(GMEM_MOVEABLE);
            LARGE_INTEGER zero{};
            stgMedium.pstm->Seek(zero, STREAM_SEEK_SET, NULL);
            BYTE buffer[4096];
            ULONG nRead = 0;
            while (SUCCEEDED(stgMedium.pstm->Read(buffer, sizeof(buffer), &nRead)) && nRead != 0)
                pFile->Write(buffer, nRead);
            // Writing left the position at the end; the caller expects to read from the start, as
            // with a global block.
            pFile->SeekToBegin();
        }
    }
    catch (CException* e)
    {
        // A half-filled file is discarded, and the medium is still released below.
        e->Delete();
        delete pFile;
        pFile = NULL;
    }
    ::ReleaseStgMedium(&stgMedium);
    return pFile;
}

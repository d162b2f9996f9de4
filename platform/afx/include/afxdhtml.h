// The HTML dialog as a native page. There is no HTML engine: CDHtmlDialog shows a page in
// the layer's own small format (docs/class-library.md, "Native pages"), stored as an HTML
// resource (type 23) under the page's id, with real controls for its inputs, check boxes
// and buttons. Data exchange, click bindings and calls to the external object work by
// element id as the HTML dialog's callers expect.
#ifndef VORNA_PLATFORM_AFX_INCLUDE_AFXDHTML_H
#define VORNA_PLATFORM_AFX_INCLUDE_AFXDHTML_H

#include "afxwin.h"

#include <memory>

// Only pointers to it are passed (always NULL here); mshtml.h may still be included.
struct IHTMLElement;

#ifndef DISPID_HTMLELEMENTEVENTS_ONCLICK
#define DISPID_HTMLELEMENTEVENTS_ONCLICK (-600)
#endif
#ifndef CONTEXT_MENU_DEFAULT
#define CONTEXT_MENU_DEFAULT 0
#define CONTEXT_MENU_CONTROL 2
#endif

// The resource type of pages and their images.
#ifndef RT_HTML
#define RT_HTML MAKEINTRESOURCE(23)
#endif

class CDHtmlDialog;
struct AFX_DHTML_PAGE;
struct AFX_DHTML_NODE;

// One binding of the page event map: element id, event, type-checked thunk.
struct DHtmlEventMapEntry
{
    LPCWSTR szName;
    DISPID dispId;
    HRESULT (*pfn)(CDHtmlDialog* pDialog, IHTMLElement* pElement);
};

#define DECLARE_DHTML_EVENT_MAP()                                        \
protected:                                                               \
    const DHtmlEventMapEntry* GetDHtmlEventMap() const override;         \
                                                                         \
private:

// The map of one class; it does not chain to the base class's map.
#define BEGIN_DHTML_EVENT_MAP(theClass)                                  \
    const DHtmlEventMapEntry* theClass::GetDHtmlEventMap() const         \
    {                                                                    \
        typedef theClass ThisClass;                                      \
        static const DHtmlEventMapEntry _dhtmlEventEntries[] = {

// HRESULT fn(IHTMLElement*): runs when the element is clicked; the element pointer is NULL.
#define DHTML_EVENT_ONCLICK(elemName, memberFxn)                                             \
    {elemName, DISPID_HTMLELEMENTEVENTS_ONCLICK,                                              \
     [](CDHtmlDialog* pDialog_, IHTMLElement* pElement_) -> HRESULT {                         \
         HRESULT (ThisClass::*pfn_)(IHTMLElement*) = memberFxn;                               \
         return (static_cast<ThisClass*>(pDialog_)->*pfn_)(pElement_);                        \
     }},

#define END_DHTML_EVENT_MAP()                                            \
        {NULL, 0, NULL}};                                                \
        return _dhtmlEventEntries;                                       \
    }

class CDHtmlDialog : public CDialog
{
    DECLARE_DYNAMIC(CDHtmlDialog)
public:
    CDHtmlDialog();
    explicit CDHtmlDialog(UINT nIDTemplate, UINT nHtmlResID = 0, CWnd* pParentWnd = NULL);
    explicit CDHtmlDialog(LPCTSTR lpszTemplateName, LPCTSTR szHtmlResID = NULL, CWnd* pParentWnd = NULL);
    ~CDHtmlDialog() override;

    // Builds the page (its controls, in page order, are the Tab order) from the resource
    // given at construction, then the dialog's own initialisation. The page counts as
    // loaded only after OnInitDialog: then the event map is connected, UpdateData(FALSE)
    // fills the page and OnDocumentComplete runs.
    BOOL OnInitDialog() override;
    // Enter is never dialog navigation: it reaches the focused element and ends nothing.
    // Tab moves between the page's controls; Esc ends the dialog with IDCANCEL.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Loads another page into the window, with its page-loaded step (or, before the
    // window exists, names the one OnInitDialog loads).
    BOOL LoadFromResource(UINT nRes);
    BOOL LoadFromResource(LPCTSTR lpszResource);

    // The object the page's buttons call ("external" of the page); held with a reference.
    void SetExternalDispatch(IDispatch* pdispExternal);
    // Whether the page may call the external object. Pages come from the program's own
    // resources, so the default is TRUE.
    virtual BOOL CanAccessExternal();
    // A right-click on the page (dwID CONTEXT_MENU_DEFAULT) or on one of its controls
    // (CONTEXT_MENU_CONTROL); ppt in screen coordinates. S_OK: handled. Otherwise a text
    // input shows its own edit menu; the page itself has no menu.
    virtual HRESULT OnShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved);
    // The page has been loaded (pDisp is NULL; szUrl "res://<module>/<id>").
    virtual void OnDocumentComplete(LPDISPATCH pDisp, LPCTSTR szUrl);

    // What a button's "external" attribute does: Name on the external object, no
    // arguments. E_ACCESSDENIED when CanAccessExternal refuses, E_FAIL without an object,
    // DISP_E_UNKNOWNNAME for a name the object lacks.
    HRESULT CallExternal(LPCTSTR lpszName);

    // Element access by id; FALSE (or NULL) for an unknown id.
    BOOL HasElement(LPCTSTR szId) const;
    HWND GetElementWindow(LPCTSTR szId) const;
    BOOL IsPageLoaded() const { return m_bPageLoaded; }

    UINT m_nHtmlResID = 0;
    LPCTSTR m_szHtmlResID = NULL;
    CString m_strCurrentUrl;
    BOOL m_bUseHtmlTitle = FALSE; // the window text becomes the page's title

protected:
    virtual const DHtmlEventMapEntry* GetDHtmlEventMap() const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT HandleInitDialogPage(WPARAM, LPARAM);
    afx_msg LRESULT HandleSize(WPARAM, LPARAM);
    afx_msg LRESULT HandlePaint(WPARAM, LPARAM);
    afx_msg LRESULT HandleEraseBkgnd(WPARAM, LPARAM);
    afx_msg LRESULT HandleCtlColor(WPARAM, LPARAM);
    afx_msg LRESULT HandleDrawItem(WPARAM, LPARAM);
    afx_msg LRESULT HandleContextMenu(WPARAM, LPARAM);
    afx_msg LRESULT HandleGetDefID(WPARAM, LPARAM);
    afx_msg LRESULT HandleDestroy(WPARAM, LPARAM);
    afx_msg void OnNcDestroy();
    afx_msg void OnEnterCommand();

private:
    friend void AFXAPI DDX_DHtml_ElementValue(CDataExchange* pDX, LPCTSTR szId, CString& value);
    friend void AFXAPI DDX_DHtml_CheckBox(CDataExchange* pDX, LPCTSTR szId, int& value);
    friend class CDHtmlInputWnd;

    BOOL BuildPage();
    BOOL LoadNow();
    void PageLoaded();
    void LayoutPage();
    void FireClick(AFX_DHTML_NODE* pNode);
    AFX_DHTML_NODE* FindElement(LPCTSTR szId) const;
    AFX_DHTML_NODE* FindControl(HWND hWndCtl) const;

    std::unique_ptr<AFX_DHTML_PAGE> m_pPage;
    IDispatch* m_pExternal = NULL;
    BOOL m_bPageLoaded = FALSE;

    DECLARE_MESSAGE_MAP()
};

// Exchange by element id, both ways: the text of a text or password input (the value
// attribute of other elements), the tick of a check box. An id the page lacks, or a
// check-box exchange on another kind of element, shows an error naming the id and fails
// the exchange. Before the page has loaded they do nothing.
void AFXAPI DDX_DHtml_ElementValue(CDataExchange* pDX, LPCTSTR szId, CString& value);
void AFXAPI DDX_DHtml_CheckBox(CDataExchange* pDX, LPCTSTR szId, int& value);

// Checks a page text (UTF-8) against the format; FALSE with "line N: ..." in *pstrError.
BOOL AFXAPI AfxCheckDHtmlPage(const char* pszText, size_t nLength, CString* pstrError);

#endif  // VORNA_PLATFORM_AFX_INCLUDE_AFXDHTML_H

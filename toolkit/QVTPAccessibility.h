// Screen-reader support of toolkit objects that are not windows (ribbon elements, visual
// objects): the record that describes an item, and the accessible base class that
// answers IAccessible from it.
#ifndef VORNA_TOOLKIT_QVTPACCESSIBILITY_H
#define VORNA_TOOLKIT_QVTPACCESSIBILITY_H

#include <afxwin.h>
#include <oleacc.h>

#include <memory>

// What an accessible item says about itself; filled just before a query is answered.
class CQVTPAccessibilityData
{
public:
    CQVTPAccessibilityData() { Clear(); }

    // Empties the texts and zeroes every number and the rectangle.
    void Clear();

    CString m_strName;
    CString m_strValue;
    int m_nFilled; // non-zero when the record describes a real item (hit testing)
    CString m_strDescription;
    int m_nRole;  // ROLE_SYSTEM_...
    int m_nState; // STATE_SYSTEM_... bits
    CString m_strShortcut;
    CString m_strHelp;
    CString m_strDefaultAction;
    CRect m_rectLocation; // screen coordinates
    int m_nExtra1;
    int m_nExtra2;
};

// A command target that answers IAccessible (its interface map's one part). A derived
// class describes itself through GetParentWnd/FillAccData and its children through
// FillChildAccData.
class CQVTPBaseAccessibleObject : public CCmdTarget
{
    DECLARE_DYNAMIC(CQVTPBaseAccessibleObject)
public:
    CQVTPBaseAccessibleObject();
    ~CQVTPBaseAccessibleObject() override;

    // The object's IAccessible (an IDispatch); with bAddRef the caller owns a reference.
    IAccessible* GetAccessible(BOOL bAddRef = TRUE);

    // The IAccessible operations, in interface order.
    virtual HRESULT get_accParent(IDispatch** ppdispParent);
    virtual HRESULT get_accChildCount(long* pcountChildren);
    virtual HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild);
    virtual HRESULT get_accName(VARIANT varChild, BSTR* pszName);
    virtual HRESULT get_accValue(VARIANT varChild, BSTR* pszValue);
    virtual HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription);
    virtual HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole);
    virtual HRESULT get_accState(VARIANT varChild, VARIANT* pvarState);
    virtual HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp);
    virtual HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic);
    virtual HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut);
    virtual HRESULT get_accFocus(VARIANT* pvarChild);
    virtual HRESULT get_accSelection(VARIANT* pvarChildren);
    virtual HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction);
    virtual HRESULT accSelect(long flagsSelect, VARIANT varChild);
    virtual HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild);
    virtual HRESULT accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt);
    virtual HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild);
    virtual HRESULT accDoDefaultAction(VARIANT varChild);
    virtual HRESULT put_accName(VARIANT varChild, BSTR szName);
    virtual HRESULT put_accValue(VARIANT varChild, BSTR szValue);

    // The window that hosts the object (null here).
    virtual CWnd* GetParentWnd() { return NULL; }
    // Fill AccData() for child childId (1-based); FALSE here.
    virtual BOOL FillChildAccData(int /*childId*/) { return FALSE; }
    // Fill pData for the object itself; FALSE here.
    virtual BOOL FillAccData(CWnd* /*pParent*/, CQVTPAccessibilityData* /*pData*/) { return FALSE; }
    // Reserved hooks; nothing overrides them.
    virtual BOOL IsAccessibilityReady() { return TRUE; }
    virtual void OnAccessibilityIdle() {}

    // The record the answers are filled into, made on first use: most objects (the lamps of
    // a dashboard) are never asked, and the record is the largest part of a small object.
    CQVTPAccessibilityData& AccData();
    // The record as last filled, without making one: an empty record when none was made.
    const CQVTPAccessibilityData& GetAccData() const;

protected:
    // Whether the object has a host window with a handle.
    BOOL HasHost();

    // IAccessible: each method calls the virtual operation of the same name; IDispatch
    // goes to the object's automation interface.
    BEGIN_INTERFACE_PART(Accessible, IAccessible)
        STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
        STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
        STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
        STDMETHOD(Invoke)(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                          VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
        STDMETHOD(get_accParent)(IDispatch** ppdispParent) override;
        STDMETHOD(get_accChildCount)(long* pcountChildren) override;
        STDMETHOD(get_accChild)(VARIANT varChild, IDispatch** ppdispChild) override;
        STDMETHOD(get_accName)(VARIANT varChild, BSTR* pszName) override;
        STDMETHOD(get_accValue)(VARIANT varChild, BSTR* pszValue) override;
        STDMETHOD(get_accDescription)(VARIANT varChild, BSTR* pszDescription) override;
        STDMETHOD(get_accRole)(VARIANT varChild, VARIANT* pvarRole) override;
        STDMETHOD(get_accState)(VARIANT varChild, VARIANT* pvarState) override;
        STDMETHOD(get_accHelp)(VARIANT varChild, BSTR* pszHelp) override;
        STDMETHOD(get_accHelpTopic)(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
        STDMETHOD(get_accKeyboardShortcut)(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
        STDMETHOD(get_accFocus)(VARIANT* pvarChild) override;
        STDMETHOD(get_accSelection)(VARIANT* pvarChildren) override;
        STDMETHOD(get_accDefaultAction)(VARIANT varChild, BSTR* pszDefaultAction) override;
        STDMETHOD(accSelect)(long flagsSelect, VARIANT varChild) override;
        STDMETHOD(accLocation)(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
        STDMETHOD(accNavigate)(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
        STDMETHOD(accHitTest)(long xLeft, long yTop, VARIANT* pvarChild) override;
        STDMETHOD(accDoDefaultAction)(VARIANT varChild) override;
        STDMETHOD(put_accName)(VARIANT varChild, BSTR szName) override;
        STDMETHOD(put_accValue)(VARIANT varChild, BSTR szValue) override;
    END_INTERFACE_PART(Accessible)

    DECLARE_INTERFACE_MAP()

private:
    std::unique_ptr<CQVTPAccessibilityData> m_pAccData;
};

// Small helpers shared by the accessible bases.
namespace QVTPAcc
{
// A newly allocated BSTR of the text.
BSTR AllocText(const CString& str);
inline BOOL IsI4(const VARIANT& v) { return v.vt == VT_I4; }
// Answers accLocation with a screen rectangle.
inline HRESULT PutLocation(const CRect& rect, long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight)
{
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}
}

#endif  // VORNA_TOOLKIT_QVTPACCESSIBILITY_H

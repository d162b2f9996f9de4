/*
 * Shows a named value as text drawn into the memory DC inherited from SWnd, and reports clicks to
 * an observer. The setters all pass through SetTexts, which stores the texts under m_mutex and
 * calls the virtual DrawContent, where each derived class lays them out with DrawLine. The mutex
 * has to be recursive, as DrawContent locks it again.
 */
#include "widgets/SIndex.h"

#include "widgets/SMemDC.h"

#include <memory>

IMPLEMENT_DYNAMIC(SIndex, SWnd)
IMPLEMENT_DYNAMIC(SIndexNameValue, SIndex)
IMPLEMENT_DYNAMIC(SIndexNameValueUnit, SIndex)

BEGIN_MESSAGE_MAP(SIndex, SWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

SIndex::SIndex() : m_crName(0), m_crValue(0), m_crUnit(0), m_pObserver(nullptr)
{
}

void SIndex::SetName(LPCTSTR text)
{
    SetTexts(text, nullptr, nullptr);
}

void SIndex::SetValue(LPCTSTR text)
{
    SetTexts(nullptr, nullptr, text);
}

void SIndex::SetUnit(LPCTSTR text)
{
    SetTexts(nullptr, text, nullptr);
}

// A null argument keeps the old text, while an empty string clears it. Each call redraws, so
// several texts are best changed in one call.
void SIndex::SetTexts(LPCTSTR name, LPCTSTR unit, LPCTSTR value)
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    if (name)
        m_strName = name;
    if (unit)
        m_strUnit = unit;
    if (value)
        m_strValue = value;
    DrawContent();
}

CString SIndex::GetValue()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    return m_strValue;
}

CString SIndex::GetName()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    return m_strName;
}

CString SIndex::GetUnit()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    return m_strUnit;
}

// Uses m_pMemDC unchecked: callers must hold m_mutex and have returned already if it is null.
void SIndex::DrawLine(const CString& text, const RECT& rect, COLORREF colour, HFONT font, UINT format)
{
    HDC dc = m_pMemDC->m_hDC;
    SSelect selected(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colour);
    RECT box = rect;
    ::DrawTextW(dc, text.GetString(), text.GetLength(), &box, format | DT_SINGLELINE | DT_NOPREFIX);
}

void SIndex::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pObserver)
        m_pObserver->OnIndexClick(GetDlgCtrlID());
    CWnd::OnLButtonDown(nFlags, point);
}

// Windows sends the first press as an ordinary button-down, so the observer has already had
// OnIndexClick when this arrives.
void SIndex::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pObserver)
        m_pObserver->OnIndexDblClick(GetDlgCtrlID());
    CWnd::OnLButtonDblClk(nFlags, point);
}

void SIndexNameValue::DrawContent()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    SWnd::DrawContent();
    if (m_pMemDC == nullptr)
        return;
    CRect all = m_rcClient;
    all.OffsetRect(2, 2);
    const int half = (all.right - all.left) / 2;
    CRect left = all;
    left.right = half;
    CRect right = all;
    right.left = half;

    // The font is fitted to the name's half, less 8 pixels on each side, and serves the value too.
    CRect fitted = left;
    fitted.DeflateRect(8, 8);
    std::unique_ptr<CFont> font(CreateFittingFont(fitted, 7, L"宋体"));
    HFONT handle = static_cast<HFONT>(font->m_hObject);
    DrawLine(m_strName, left, m_crName, handle, DT_RIGHT | DT_VCENTER | DT_END_ELLIPSIS);
    DrawLine(m_strValue, right, m_crValue, handle, DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
}

void SIndexNameValueUnit::DrawContent()
{
    std::lock_guard<std::recursive_mutex> hold(m_mutex);
    SWnd::DrawContent();
    if (m_pMemDC == nullptr)
        return;
    const CRect& client = m_rcClient;
    const int width = client.Width();
    const int height = client.Height();
    CRect all = client;
    all.OffsetRect(2, 2);
    std::unique_ptr<CFont> valueFont(CreateFittingFont(all, 6, L"Arial"));
    DrawLine(m_strValue, all, m_crValue, static_cast<HFONT>(valueFont->m_hObject), DT_CENTER | DT_VCENTER);

    // Name and unit share the upper half, in its outer thirds: in a 300 x 100 client the name gets
    // x 0 to 100 and the unit 200 to 300, both y 0 to 50. They are drawn after the value and so
    // lie over it.
    const CRect name(client.left, client.top, width / 3, height / 2);
    CRect fitted = name;
    fitted.DeflateRect(9, 9);
    std::unique_ptr<CFont> small(CreateFittingFont(fitted, 15, L"宋体"));
    HFONT handle = static_cast<HFONT>(small->m_hObject);
    DrawLine(m_strName, name, m_crName, handle, DT_CENTER | DT_VCENTER);
    const CRect unit(2 * width / 3, client.top, client.right, height / 2);
    DrawLine(m_strUnit, unit, m_crUnit, handle, DT_CENTER | DT_VCENTER);
}

// The tree map: nodes and groups, the two layouts, drawing with separator lines and
// shadowed labels, hit testing, clicks and tips.
#include "QVTPTreeMap.h"
#include "QVTPGlobalData.h"
#include "QVTPRegisteredMessages.h"
#include "QVTPVisualsSupport.h"

#include <algorithm>

// Keeps a tree of weighted nodes, turns their values into nested rectangles, and paints and
// hit-tests those rectangles. Adding a child sorts it by value and adds to its group's total, but
// places nothing. Changes to the tree, size, margin or layout type only mark the map dirty, and
// the next OnDraw lays everything out from the root down. Hit testing, clicks and tips therefore
// work with the rectangles of the last layout. Nodes reach the map by climbing to the root group,
// which alone is given the map pointer.
IMPLEMENT_DYNAMIC(CQVTPBaseTreeMapNode, CObject)
IMPLEMENT_DYNAMIC(CQVTPTreeMapNode, CQVTPBaseTreeMapNode)
IMPLEMENT_DYNAMIC(CQVTPTreeMapGroup, CQVTPBaseTreeMapNode)
IMPLEMENT_DYNCREATE(CQVTPTreeMap, CQVTPBaseVisualObject)

// ---- nodes ---------------------------------------------------------------------------------

CQVTPBaseTreeMapNode::CQVTPBaseTreeMapNode(double dblValue, LPCTSTR lpszLabel)
    : m_dblValue(dblValue), m_strLabel(lpszLabel != NULL ? lpszLabel : _T("")), m_pParent(NULL),
      m_pOwnerMap(NULL), m_dblMarginH(-1.0), m_dblMarginV(-1.0)
{
}

CQVTPBaseTreeMapNode* CQVTPBaseTreeMapNode::HitTest(const CQVTPPoint& pt)
{
    return m_rect.PtInRect(pt) ? this : NULL;
}

// Climbs to the topmost node, since the map constructor sets m_pOwnerMap on its root only. A group
// not yet added to a map gives NULL, and RecalcLayout has to cope with that.
CQVTPTreeMap* CQVTPBaseTreeMapNode::GetOwnerMap() const
{
    const CQVTPBaseTreeMapNode* p = this;
    while (p->m_pParent != NULL)
        p = p->m_pParent;
    return p->m_pOwnerMap;
}

// Counts the parents: the root is 0, its direct children 1. The slice layout takes its direction
// from whether this number is even.
int CQVTPBaseTreeMapNode::GetDepth() const
{
    int n = 0;
    for (const CQVTPBaseTreeMapNode* p = m_pParent; p != NULL; p = p->m_pParent)
        n++;
    return n;
}

void CQVTPTreeMapNode::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, const CQVTPBrush& brLine)
{
    if (m_rect.IsRectEmpty() || !Overlaps(m_rect, rectClip))
        return;
    pGM->FillRectangle(m_rect, m_brFill);
    if (!m_strLabel.IsEmpty() && m_pParent != NULL)
        m_pParent->DrawLabel(pGM, m_strLabel, m_rect);

    // Separators only inside the parent: its own edges stay clean.
    const CQVTPRect rectParent = m_pParent != NULL ? m_pParent->GetRect() : CQVTPRect();
    const CQVTPRect& r = m_rect;
    // The edges are compared exactly, which works because the layouts copy outer edges such as
    // this one straight from the parent's area. Under a caption the children start lower than the
    // parent's top, so a line is drawn there too.
    if (r.top != rectParent.top)
        pGM->DrawLineXY(r.left, r.top, r.right, r.top, brLine, 1.0);
    // The line sits one unit past the edge, in the gap that SplitLayout leaves. With a bottom at
    // 50 the part below starts at 51, and both draw the same line at 51.
    if (r.bottom != rectParent.bottom)
        pGM->DrawLineXY(r.left, r.bottom + 1, r.right, r.bottom + 1, brLine, 1.0);
    if (r.left != rectParent.left)
        pGM->DrawLineXY(r.left, r.top, r.left, r.bottom, brLine, 1.0);
    if (r.right != rectParent.right)
        pGM->DrawLineXY(r.right + 1, r.top, r.right + 1, r.bottom, brLine, 1.0);
}

// ---- groups --------------------------------------------------------------------------------

CQVTPTreeMapGroup::CQVTPTreeMapGroup() : m_bKeepColors(FALSE)
{
}

CQVTPTreeMapGroup::CQVTPTreeMapGroup(const CQVTPBrush& brFill, LPCTSTR lpszLabel, const CQVTPColor& clrText,
                                     const CQVTPTextFormat* pTextFormat)
    : CQVTPBaseTreeMapNode(0.0, lpszLabel), m_brText(clrText, 1.0), m_bKeepColors(FALSE)
{
    m_brFill = brFill;
    CQVTPColor clrCaption = brFill.GetColor();
    clrCaption.MakeDarker(0.1);
    m_brCaption.SetColor(clrCaption, 1.0);
    SetTextFormat(pTextFormat);
}

CQVTPTreeMapGroup::~CQVTPTreeMapGroup()
{
    RemoveAll();
}

// A given format is copied. With NULL the group builds its own from the toolkit's regular font,
// and if that font has no handle yet the LOGFONT stays zeroed.
void CQVTPTreeMapGroup::SetTextFormat(const CQVTPTextFormat* pTextFormat)
{
    if (pTextFormat != NULL)
    {
        m_TextFormat.CopyFrom(*pTextFormat);
        return;
    }
    LOGFONT lf = {};
    if (qvtpGlobalData.FontRegular.GetSafeHandle() != NULL)
        qvtpGlobalData.FontRegular.GetLogFont(&lf);
    m_TextFormat.CreateFromLogFont(lf);
    m_TextFormat.m_nTextAlignment = 2;
    m_TextFormat.m_nTextVertAlignment = 2;
    m_TextFormat.m_bClipping = TRUE;
}

// Takes over the node, which RemoveAll later deletes. Children are kept from the largest value to
// the smallest, and a new node goes in front of equal ones: adding 3 to 5, 3 gives 5, new 3, old
// 3.
void CQVTPTreeMapGroup::AddChild(CQVTPBaseTreeMapNode* pNode)
{
    if (pNode == NULL)
        return;
    INT_PTR nAt = m_arChildren.GetSize();
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); i++)
    {
        if (m_arChildren[i]->m_dblValue <= pNode->m_dblValue)
        {
            nAt = i;
            break;
        }
    }
    m_arChildren.InsertAt(nAt, pNode);
    pNode->m_pParent = this;
    // A negative value adds nothing, in line with SumValues, so the total cannot shrink here.
    m_dblValue += std::max(0.0, pNode->m_dblValue);

    if (m_bKeepColors)
        return;
    // An insertion shifts the places of later children and changes n, so the whole row is coloured
    // again. Four children are lightened by 0, 0.2, 0.4 and 0.6; children further down keep their
    // brushes.
    const INT_PTR n = m_arChildren.GetSize();
    for (INT_PTR j = 0; j < n; j++)
    {
        CQVTPBrush br(m_brFill);
        br.MakeLighter((double)j * 0.8 / (double)n);
        m_arChildren[j]->m_brFill = br;
    }
}

void CQVTPTreeMapGroup::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); i++)
        delete m_arChildren[i];
    m_arChildren.RemoveAll();
    m_dblValue = 0.0;
}

// The nearest group that has a margin, starting with this one, decides the inset; -1 in both
// fields means not set. The map gives its root a margin, so groups below without their own inherit
// that one.
void CQVTPTreeMapGroup::SetRect(const CQVTPRect& rect)
{
    m_rect = rect;
    for (const CQVTPBaseTreeMapNode* p = this; p != NULL; p = p->m_pParent)
    {
        if (p->m_dblMarginH != -1.0 || p->m_dblMarginV != -1.0)
        {
            m_rect.DeflateRect(p->m_dblMarginH, p->m_dblMarginV);
            return;
        }
    }
}

// Returns the deepest node under the point. The group itself is the answer where no child lies,
// such as on its caption.
CQVTPBaseTreeMapNode* CQVTPTreeMapGroup::HitTest(const CQVTPPoint& pt)
{
    if (!m_rect.PtInRect(pt))
        return NULL;
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); i++)
    {
        CQVTPBaseTreeMapNode* pHit = m_arChildren[i]->HitTest(pt);
        if (pHit != NULL)
            return pHit;
    }
    return this;
}

void CQVTPTreeMapGroup::OnScaleRatioChanged(double dblRatio)
{
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); i++)
        m_arChildren[i]->OnScaleRatioChanged(dblRatio);
    m_TextFormat.Scale(dblRatio);
}

// Both ends are included. The children's current values are read, not the stored total, so a group
// that grew after being added counts in full.
double CQVTPTreeMapGroup::SumValues(int nFrom, int nTo) const
{
    double total = 0.0;
    for (int i = nFrom; i <= nTo; i++)
        total += std::max(0.0, m_arChildren[i]->m_dblValue);
    return total;
}

void CQVTPTreeMapGroup::RecalcLayout(CQVTPGraphicsManager* pGM)
{
    // Children of an empty group keep their earlier rectangles, but OnDraw stops at the group and
    // does not reach them.
    if (m_arChildren.GetSize() == 0 || m_rect.IsRectEmpty())
        return;
    CQVTPRect rect = m_rect;
    m_rectCaption.SetRectEmpty();
    if (!m_strLabel.IsEmpty() && pGM != NULL)
    {
        // The caption takes the text height plus 10 off the top: text 14 high gives a strip of 24.
        // Without a graphics manager the text cannot be measured and no strip is reserved.
        const double h = pGM->GetTextSize(m_strLabel, m_TextFormat, 0.0, FALSE).cy;
        m_rectCaption = CQVTPRect(rect.left, rect.top, rect.right, rect.top + h + 10.0);
        rect.top = m_rectCaption.bottom;
    }
    const int nLast = (int)m_arChildren.GetSize() - 1;
    CQVTPTreeMap* pMap = GetOwnerMap();
    // Slices alternate by depth: the root is cut into columns, the groups in it into rows, and so
    // on. A group without a map gets the split layout.
    if (pMap != NULL && pMap->GetLayoutType() == CQVTPTreeMap::LAYOUT_SLICE)
        SliceLayout(0, nLast, rect, GetDepth() % 2 == 0, pGM);
    else
        SplitLayout(0, nLast, rect, pGM);
}

void CQVTPTreeMapGroup::SliceLayout(int nFrom, int nTo, const CQVTPRect& rect, BOOL bHorizontal,
                                    CQVTPGraphicsManager* pGM)
{
    // Each child gets a share of the length equal to its share of the total: values 3 and 1 across
    // a width of 100 give 75 and 25. A child without a positive value gets a default rectangle.
    const double total = SumValues(nFrom, nTo);
    double start = bHorizontal ? rect.left : rect.top;
    for (int i = nFrom; i <= nTo; i++)
    {
        CQVTPBaseTreeMapNode* pChild = m_arChildren[i];
        const double value = pChild->m_dblValue;
        CQVTPRect r;
        if (value > 0.0 && total > 0.0)
        {
            if (bHorizontal)
            {
                r = CQVTPRect(start, rect.top, start + rect.Width() / total * value, rect.bottom);
                start = r.right;
            }
            else
            {
                r = CQVTPRect(rect.left, start, rect.right, start + rect.Height() / total * value);
                start = r.bottom;
            }
        }
        // The rectangle must be set before the recursive call, since a group lays out its children
        // inside it.
        pChild->SetRect(r);
        pChild->RecalcLayout(pGM);
    }
}

void CQVTPTreeMapGroup::SplitLayout(int nFrom, int nTo, const CQVTPRect& rect, CQVTPGraphicsManager* pGM)
{
    // One or two children are simply sliced along the longer side, which also ends the recursion.
    if (nTo - nFrom + 1 <= 2)
    {
        SliceLayout(nFrom, nTo, rect, rect.Width() > rect.Height(), pGM);
        return;
    }
    const double total = SumValues(nFrom, nTo);
    // Without this exit the shares below would divide zero by zero.
    if (total <= 0.0)
    {
        SliceLayout(nFrom, nTo, rect, TRUE, pGM); // nothing to show: every child empties
        return;
    }
    // Looks for the first child at which the running sum reaches half. With 5, 3, 2, 2 the total
    // is 12 and the sum reaches 8 at the second child; a width of 120 then gives a part 80 wide,
    // and the other starts at 81.
    double s = 0.0;
    int nCut = nFrom;
    for (int i = nFrom; i <= nTo; i++)
    {
        s += std::max(0.0, m_arChildren[i]->m_dblValue);
        nCut = i;
        if (s >= total / 2.0)
            break;
    }
    // A group's value may have grown after it was placed among its siblings, so the half
    // can fall on the last child: cut before it, so that both parts keep children.
    if (nCut >= nTo)
    {
        nCut = nTo - 1;
        s = SumValues(nFrom, nCut);
    }
    CQVTPRect a, b;
    if (rect.Width() > rect.Height())
    {
        a = CQVTPRect(rect.left, rect.top, rect.left + rect.Width() * s / total, rect.bottom);
        b = CQVTPRect(a.right + 1.0, rect.top, rect.right, rect.bottom);
    }
    else
    {
        a = CQVTPRect(rect.left, rect.top, rect.right, rect.top + rect.Height() * s / total);
        b = CQVTPRect(rect.left, a.bottom + 1.0, rect.right, rect.bottom);
    }
    SplitLayout(nFrom, nCut, a, pGM);
    SplitLayout(nCut + 1, nTo, b, pGM);
}

void CQVTPTreeMapGroup::DrawLabel(CQVTPGraphicsManager* pGM, const CString& strText, const CQVTPRect& rect)
{
    // A label that does not fit is left out whole. The shadow goes first, one unit down and right,
    // so that the text lies over it. Leaves call this on their parent, so its format and text
    // brush apply.
    const CQVTPSize size = pGM->GetTextSize(strText, m_TextFormat, 0.0, FALSE);
    if (size.cx > rect.Width() || size.cy > rect.Height())
        return;
    CQVTPRect rectShadow = rect;
    rectShadow.OffsetRect(1.0, 1.0);
    pGM->DrawText(strText, rectShadow, m_TextFormat, CQVTPBrush(CQVTPColor(0, 0, 0, 1), 1.0));
    pGM->DrawText(strText, rect, m_TextFormat, m_brText);
}

void CQVTPTreeMapGroup::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, const CQVTPBrush& brLine)
{
    if (m_rect.IsRectEmpty() || !Overlaps(m_rect, rectClip))
        return;
    if (!m_rectCaption.IsRectEmpty())
    {
        pGM->FillRectangle(m_rectCaption, m_brCaption);
        DrawLabel(pGM, m_strLabel, m_rectCaption);
    }
    for (INT_PTR i = 0; i < m_arChildren.GetSize(); i++)
        m_arChildren[i]->OnDraw(pGM, rectClip, brLine);
}

// ---- the map -------------------------------------------------------------------------------

CQVTPTreeMap::CQVTPTreeMap(CQVTPVisualContainer* pContainer)
    : CQVTPBaseVisualObject(pContainer), m_brFill(CQVTPColor(169 / 255.0, 169 / 255.0, 169 / 255.0, 1.0), 1.0),
      m_nLayoutType(LAYOUT_SPLIT), m_pPressed(NULL)
{
    // The root is the link from any node to its map. It keeps colours, so top-level nodes show the
    // brushes they were given, and its margin is the default for the groups below.
    m_Root.m_pOwnerMap = this;
    m_Root.SetKeepColors(TRUE);
    m_Root.SetMargin(1.0, 1.0);
}

CQVTPTreeMap::~CQVTPTreeMap()
{
    m_pPressed = NULL;
}

void CQVTPTreeMap::SetRect(const CQVTPRect& rect, BOOL bRedraw)
{
    m_Root.SetRect(rect);
    SetDirty(TRUE, FALSE);
    CQVTPBaseVisualObject::SetRect(rect, bRedraw);
}

void CQVTPTreeMap::AddNode(CQVTPBaseTreeMapNode* pNode)
{
    m_Root.AddChild(pNode);
    SetDirty(TRUE, FALSE);
}

void CQVTPTreeMap::RemoveAll()
{
    // The pressed node is about to be deleted with the tree, so a later mouse up must not compare
    // against it.
    m_pPressed = NULL;
    m_Root.RemoveAll();
    SetDirty(TRUE, FALSE);
}

void CQVTPTreeMap::SetFillBrush(const CQVTPBrush& brush)
{
    m_brFill = brush;
    Redraw();
}

void CQVTPTreeMap::SetGroupMargin(const CQVTPSize& size)
{
    // Clamping at 0 keeps the -1 mark for "not set" out of the root. The next call starts from the
    // map's full rectangle, as the root's own is already inset and the margin would add up.
    m_Root.SetMargin(std::max(0.0, size.cx), std::max(0.0, size.cy));
    m_Root.SetRect(m_rect);
    SetDirty(TRUE, FALSE);
    Redraw();
}

void CQVTPTreeMap::SetLayoutType(int nType)
{
    m_nLayoutType = nType;
    SetDirty(TRUE, FALSE);
    Redraw();
}

void CQVTPTreeMap::OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags)
{
    if (pGM == NULL)
        return;
    // The layout comes before the DRAW_STATIC test, so a pass that paints nothing here still
    // refreshes the rectangles that hit testing uses.
    if (m_bIsDirty)
    {
        m_Root.SetRect(m_rect);
        m_Root.RecalcLayout(pGM);
        SetDirty(FALSE, FALSE);
    }
    if ((dwFlags & DRAW_STATIC) == 0 || m_Root.GetChildCount() == 0)
        return;
    pGM->FillRectangle(m_rect, m_brFill);
    // An empty clip stands for the whole map. The background brush also serves as the line brush,
    // so separators look like gaps.
    const CQVTPRect rectDraw = rectClip.IsRectEmpty() ? m_rect : rectClip;
    m_Root.OnDraw(pGM, rectDraw, m_brFill);
}

CQVTPBaseTreeMapNode* CQVTPTreeMap::HitTest(const CQVTPPoint& pt)
{
    CQVTPBaseTreeMapNode* pHit = m_Root.HitTest(pt);
    return pHit == &m_Root ? NULL : pHit;
}

BOOL CQVTPTreeMap::OnMouseDown(int nButton, const CQVTPPoint& pt)
{
    if (nButton != 0)
        return FALSE;
    m_pPressed = HitTest(pt);
    return FALSE;
}

void CQVTPTreeMap::OnMouseUp(int nButton, const CQVTPPoint& pt)
{
    if (nButton != 0)
        return;
    // A click needs press and release on the same node. The pressed node is forgotten either way,
    // so the next click starts anew.
    CQVTPBaseTreeMapNode* pNode = HitTest(pt);
    if (pNode != NULL && pNode == m_pPressed)
        FireClickEvent(pNode);
    m_pPressed = NULL;
}

BOOL CQVTPTreeMap::OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr)
{
    CQVTPBaseTreeMapNode* pNode = HitTest(pt);
    if (pNode == NULL)
        return FALSE;
    strToolTip.Format(L"%s: %f", (LPCTSTR)pNode->GetLabel(), pNode->GetValue());
    strDescr.Empty();
    return TRUE;
}

void CQVTPTreeMap::OnScaleRatioChanged(const CQVTPSize& /*sizeScaleRatioOld*/)
{
    m_Root.OnScaleRatioChanged(m_sizeScaleRatio.cy);
}

void CQVTPTreeMap::FireClickEvent(CQVTPBaseTreeMapNode* pNode)
{
    if (!HasOwnerWindow())
        return;
    HWND hOwner = m_pWndOwner->GetSafeHwnd();
    // The click goes to the owner window, or to the parent where there is no owner. It is posted,
    // so it is handled after this call returns, and the node pointer it carries is good only while
    // the node stays in the map.
    HWND hTarget = ::GetWindow(hOwner, GW_OWNER);
    if (hTarget == NULL)
        hTarget = ::GetParent(hOwner);
    if (hTarget != NULL && ::IsWindow(hTarget))
        ::PostMessage(hTarget, QVTM_ON_CLICK_TREEMAP_NODE, (WPARAM)GetID(), (LPARAM)pNode);
}

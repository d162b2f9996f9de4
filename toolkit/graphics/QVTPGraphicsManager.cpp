// The drawing interface: resource bookkeeping, the factory, image adjustment and the
// clip bodies shared by the back ends.
#include "QVTPGraphicsManager.h"

#include "QVTPGraphicsManagerD2D.h"
#include "QVTPGraphicsManagerGDI.h"
#include "QVTPImageEffects.h"

IMPLEMENT_DYNAMIC(CQVTPGraphicsManager, CObject)

BOOL CQVTPGraphicsManager::s_bForceGDI = FALSE;

namespace
{
// Only the map's entries are pooled; its bucket arrays go back to the heap when the map grows
// past them, so the pool does not keep every size the map went through. Small chunks: the
// last one is never far from full.
std::pmr::pool_options ResourcePositionPoolOptions()
{
    std::pmr::pool_options options;
    options.max_blocks_per_chunk = 256;
    options.largest_required_pool_block = 64;
    return options;
}
} // namespace

CQVTPGraphicsManager::CQVTPGraphicsManager()
    : m_lstRes(10), m_poolResPos(ResourcePositionPoolOptions()), m_mapResPos(&m_poolResPos), m_nCapabilities(0),
      m_nType(KIND_INTERFACE), m_pImage(NULL), m_pOwner(NULL), m_bDrawGradientWithAlpha(TRUE), m_dblScale(0.0),
      m_pPrintInfo(NULL), m_bShadowMode(FALSE),
      m_dblShadowOffsetX(2.0), m_dblShadowOffsetY(2.0), m_dblShadowDepth(0.0)
{
}

CQVTPGraphicsManager::CQVTPGraphicsManager(const CQVTPRect& rect, CQVTPImage* pImage) : CQVTPGraphicsManager()
{
    m_rectOffscreen = rect;
    m_pImage = pImage;
}

CQVTPGraphicsManager::~CQVTPGraphicsManager()
{
    m_brShadow.Destroy(TRUE);
    m_lstRes.RemoveAll();
    m_mapResPos.clear();
}

// ---- factory --------------------------------------------------------------------------------

CQVTPGraphicsManager* CQVTPGraphicsManager::Create(int nKind, BOOL bFallback, CQVTPGraphicsManagerParams* pParams)
{
    if (nKind == KIND_DEFAULT)
        nKind = KIND_D2D;
    if (nKind == KIND_GDI || (nKind == KIND_D2D && s_bForceGDI))
        return new CQVTPGraphicsManagerGDI(NULL, TRUE, pParams);
    if (nKind != KIND_D2D)
        return NULL;

    CQVTPGraphicsManagerD2D* pManager = new CQVTPGraphicsManagerD2D(NULL, TRUE, pParams);
    if (pManager->IsValid() && pManager->HasRenderTarget())
        return pManager;
    delete pManager;
    return bFallback ? new CQVTPGraphicsManagerGDI(NULL, TRUE, pParams) : NULL;
}

// ---- bookkeeping ----------------------------------------------------------------------------

void CQVTPGraphicsManager::AddResource(CQVTPGraphicsResource* pResource)
{
    if (pResource == NULL || pResource->IsUnlisted() || IsResourceListed(pResource))
        return;
    m_mapResPos[pResource] = m_lstRes.AddTail(pResource);
}

BOOL CQVTPGraphicsManager::IsResourceListed(const CQVTPGraphicsResource* pResource) const
{
    return m_mapResPos.count(pResource) != 0;
}

void CQVTPGraphicsManager::DetachResource(CQVTPGraphicsResource* pResource)
{
    if (pResource == NULL || pResource->IsUnlisted())
        return;
    const auto it = m_mapResPos.find(pResource);
    if (it == m_mapResPos.end())
        return;
    m_lstRes.RemoveAt(it->second);
    m_mapResPos.erase(it);
    if (m_mapResPos.empty())
        ReleaseResourcePositions();
}

// The pool keeps what it handed out until it is released: an emptied map gives it back, so
// a manager that outlives its paints holds no more than a resource listed now needs.
void CQVTPGraphicsManager::ReleaseResourcePositions()
{
    // The map's buckets come from the pool too: a new empty map takes its place first.
    std::pmr::unordered_map<const CQVTPGraphicsResource*, POSITION>(&m_poolResPos).swap(m_mapResPos);
    m_poolResPos.release();
}

void CQVTPGraphicsManager::DestroyAllResources(BOOL bDetach)
{
    POSITION pos = m_lstRes.GetHeadPosition();
    while (pos != NULL)
    {
        // The release takes the resource off the list: step on first.
        CQVTPGraphicsResource* pResource = (CQVTPGraphicsResource*)m_lstRes.GetNext(pos);
        if (pResource != NULL)
            pResource->Destroy(bDetach);
    }
    m_lstRes.RemoveAll();
    ReleaseResourcePositions();
}

CQVTPGraphicsManager* CQVTPGraphicsManager::GetRoot()
{
    CQVTPGraphicsManager* pRoot = this;
    while (pRoot->m_pOwner != NULL)
        pRoot = pRoot->m_pOwner;
    return pRoot;
}

BOOL CQVTPGraphicsManager::IsSameManagerFamily(const CQVTPGraphicsManager* pOther) const
{
    if (pOther == NULL)
        return TRUE;
    CQVTPGraphicsManager* pThis = const_cast<CQVTPGraphicsManager*>(this);
    return pThis->GetRoot() == const_cast<CQVTPGraphicsManager*>(pOther)->GetRoot();
}

double CQVTPGraphicsManager::GetBevelColors(const CQVTPColor& clr, CQVTPColor& clrDark, CQVTPColor& clrLight)
{
    clrDark = clr;
    clrDark.MakeDarker(0.1);
    clrLight = clr;
    clrLight.MakePale(0.97);
    return 3.0;
}

BOOL CQVTPGraphicsManager::AdjustImage(const CQVTPImage& image, HBITMAP hBitmap) const
{
    if (image.IsEmpty() || hBitmap == NULL)
        return FALSE;

    BOOL bResult = FALSE;
    const CQVTPColor& clrTheme = image.GetColorTheme();
    if (!clrTheme.IsEmpty())
    {
        QVTPColorTable table;
        QVTPInitColorTable(table);
        QVTPColorizeTable(table, (COLORREF)clrTheme, (int)(clrTheme.a * 100.0));
        if (!QVTPApplyColorTable(hBitmap, (COLORREF)-1, image.IsIgnoreAlpha(), table, TRUE))
            return FALSE;
        bResult = TRUE;
    }

    const double ratio = image.GetLightRatio();
    if (ratio == 1.0 || ratio >= 2.0)
        return bResult; // pale images are made by the back end itself
    return QVTPShadeBitmap(hBitmap, (COLORREF)-1, image.IsIgnoreAlpha(), ratio);
}

// ---- shared clip bodies ---------------------------------------------------------------------

void CQVTPGraphicsManager::ClipToRect(const CQVTPRect& rect, int nCombineMode)
{
    CQVTPRectangleGeometry geometry(rect);
    ClipToGeometry(geometry, nCombineMode);
    geometry.Destroy(TRUE);
}

void CQVTPGraphicsManager::ClipToEllipse(const CQVTPEllipse& ellipse, int nCombineMode)
{
    CQVTPEllipseGeometry geometry(ellipse);
    ClipToGeometry(geometry, nCombineMode);
    geometry.Destroy(TRUE);
}

void CQVTPGraphicsManager::ClipToRoundedRect(const CQVTPRoundedRect& rect, int nCombineMode)
{
    CQVTPRoundedRectangleGeometry geometry(rect);
    ClipToGeometry(geometry, nCombineMode);
    geometry.Destroy(TRUE);
}

void CQVTPGraphicsManager::DrawLineXY(double x1, double y1, double x2, double y2, const CQVTPBrush& brush,
                                      double lineWidth, const CQVTPStrokeStyle* pStrokeStyle)
{
    DrawLine(CQVTPPoint(x1, y1, 0), CQVTPPoint(x2, y2, 0), brush, lineWidth, pStrokeStyle);
}

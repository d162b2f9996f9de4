// Drawing resources: values, setters that release native objects only on real changes,
// and the native-handle protocol shared with the managers.
#include "QVTPGraphicsResources.h"

#include "QVTPGraphicsManager.h"
#include "QVTPToolBarImages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

// Holds the values of images, brushes, stroke styles and text formats apart from the native
// objects that a graphics manager makes from them. SetNative records the native pointers and the
// manager that owns them, and the Destroy methods give the object back through that manager, doing
// nothing while there is none. Setters compare first where they can, so that setting an equal
// value keeps the native object. Brushes do not own their colours: equal values are shared through
// one locked, counted table, so a change means taking another entry. Text formats also convert to
// and from LOGFONT, with a locale name standing for the character set.
IMPLEMENT_DYNAMIC(CQVTPGraphicsResource, CObject)

// ---- native handles -------------------------------------------------------------------------

void CQVTPGraphicsResource::SetNative(CQVTPGraphicsManager* pManager, LPVOID pNative, LPVOID pAux1, LPVOID pAux2)
{
    // A manager that has an owner is replaced by that owner, so resources are registered with the
    // owner and the comparison below is between owners.
    if (pManager != NULL && pManager->GetOwner() != NULL)
        pManager = pManager->GetOwner();
    // The old manager must let go before m_pManager is overwritten, since afterwards nothing here
    // leads back to it. Passing a NULL manager therefore detaches the resource and clears its
    // handles.
    if (m_pManager != NULL && m_pManager != pManager)
        m_pManager->DetachResource(this);

    m_pNative = pNative;
    m_pManager = pManager;
    m_pAux1 = pAux1;
    m_pAux2 = pAux2;

    // An unlisted resource still stores its manager and handles, but the manager is not told to
    // add it.
    if (pManager != NULL && !m_bUnlisted)
        pManager->AddResource(this);
}

// ---- image ----------------------------------------------------------------------------------

CQVTPImage::CQVTPImage(UINT nResID, LPCTSTR lpszType)
    : m_nResID(nResID), m_lpszType(NULL), m_hIcon(NULL), m_nIconWidth(0), m_nIconHeight(0),
      m_bIconAlpha(FALSE), m_hBitmap(NULL), m_bIgnoreAlpha(FALSE), m_dblLightRatio(1.0), m_bMapTo3D(FALSE)
{
    SetType(lpszType);
}

// A named type is kept as the image's own text, so that it outlives the caller's string.
void CQVTPImage::SetType(LPCTSTR lpszType)
{
    // An integer resource type is a number carried in the pointer, so it must be kept as it is and
    // never read as text.
    if (lpszType != NULL && !IS_INTRESOURCE(lpszType))
    {
        m_strTypeName = lpszType;
        // Points into this object's own string. Any change to m_strTypeName must be followed by
        // setting m_lpszType again, as both branches do.
        m_lpszType = m_strTypeName.GetString();
    }
    else
    {
        m_strTypeName.Empty();
        m_lpszType = lpszType;
    }
}

// Runs the default constructor first because the assignment reads m_pManager and m_pNative, which
// need defined values by then.
CQVTPImage::CQVTPImage(const CQVTPImage& src) : CQVTPImage()
{
    *this = src;
}

CQVTPImage::~CQVTPImage()
{
    Destroy(TRUE);
}

// With TRUE the manager is asked to detach the resource before its native picture is destroyed;
// with FALSE the resource stays attached, which suits setters that expect the picture to be made
// again. The manager is kept in a local, so the second call does not depend on the member after
// detaching.
void CQVTPImage::Destroy(BOOL bDetachFromManager)
{
    CQVTPGraphicsManager* pManager = m_pManager;
    if (pManager == NULL)
        return;
    if (bDetachFromManager)
        pManager->DetachResource(this);
    pManager->DestroyImage(*this);
}

// Copies the description of the picture and leaves the native pointers to the caller. The type
// goes through SetType because copying m_lpszType directly would leave it pointing into the
// source's string.
void CQVTPImage::CopyValues(const CQVTPImage& src)
{
    m_nResID = src.m_nResID;
    SetType(src.m_lpszType);
    m_strPath = src.m_strPath;
    m_hIcon = src.m_hIcon;
    m_nIconWidth = src.m_nIconWidth;
    m_nIconHeight = src.m_nIconHeight;
    m_bIconAlpha = src.m_bIconAlpha;
    m_hBitmap = src.m_hBitmap;
    m_bIgnoreAlpha = src.m_bIgnoreAlpha;
    m_dblLightRatio = src.m_dblLightRatio;
    m_bMapTo3D = src.m_bMapTo3D;
    m_clrTheme = src.m_clrTheme;
    m_sizeDest = src.m_sizeDest;
}

CQVTPImage& CQVTPImage::operator=(const CQVTPImage& src)
{
    if (this == &src)
        return *this;
    // The old picture goes before the values change, while the image still describes it.
    if (m_pManager != NULL && m_pNative != NULL)
        m_pManager->DestroyImage(*this);
    CopyValues(src);

    // A native picture is copied, never shared.
    if (src.m_pNative != NULL)
    {
        // The target's own manager is preferred, so an image already attached stays with it; an
        // image without one takes the source's manager.
        CQVTPGraphicsManager* pManager = m_pManager != NULL ? m_pManager : src.m_pManager;
        if (pManager != NULL)
            pManager->CopyImage(const_cast<CQVTPImage&>(src), *this, CQVTPRect());
    }
    else if (m_pNative != NULL)
        SetNative(NULL, NULL);
    return *this;
}

// Looks at the four possible sources of a picture only. Effects, size and native handles do not
// make an image non-empty.
BOOL CQVTPImage::IsEmpty() const
{
    return m_nResID == 0 && m_hIcon == NULL && m_hBitmap == NULL && m_strPath.IsEmpty();
}

void CQVTPImage::Load(UINT nResID, LPCTSTR lpszType)
{
    Destroy(FALSE);
    m_nResID = nResID;
    SetType(lpszType);
}

void CQVTPImage::SetPath(LPCTSTR lpszPath)
{
    m_strPath = lpszPath != NULL ? lpszPath : _T("");
}

void CQVTPImage::SetIcon(HICON hIcon, int cx, int cy, BOOL bAlpha)
{
    Destroy(FALSE);
    m_hIcon = hIcon;
    m_nIconWidth = cx;
    m_nIconHeight = cy;
    m_bIconAlpha = bAlpha;
}

void CQVTPImage::SetBitmap(HBITMAP hBitmap, BOOL bIgnoreAlpha)
{
    Destroy(FALSE);
    m_hBitmap = hBitmap;
    m_bIgnoreAlpha = bIgnoreAlpha;
}

// The native picture is released only when the size really changes, so repeated calls with one
// size cost nothing.
void CQVTPImage::Resize(const CQVTPSize& size)
{
    if (m_sizeDest == size)
        return;
    m_sizeDest = size;
    Destroy(FALSE);
}

void CQVTPImage::MakeDarker(double ratio)
{
    m_dblLightRatio = std::max(0.0, std::min(1.0, ratio));
}

void CQVTPImage::MakeLighter(double ratio)
{
    m_dblLightRatio = std::max(1.0, std::min(2.0, 1.0 + ratio));
}

void CQVTPImage::MakePale(double ratio)
{
    m_dblLightRatio = std::max(2.0, std::min(3.0, 2.0 + ratio));
}

void CQVTPImage::ClearEffects()
{
    m_dblLightRatio = 1.0;
    m_clrTheme = CQVTPColor();
}

// Falls back to the image's own manager when none is given, and to a default size when there is
// neither. The cast is needed because GetImageSize takes a non-const image.
CQVTPSize CQVTPImage::GetSize(CQVTPGraphicsManager* pManager) const
{
    if (pManager == NULL)
        pManager = m_pManager;
    return pManager != NULL ? pManager->GetImageSize(const_cast<CQVTPImage&>(*this)) : CQVTPSize();
}

bool CQVTPImage::operator==(const CQVTPImage& o) const
{
    // Named types are compared by text, since each image points to its own copy of the name and
    // equal names have different addresses. The pointers are compared only when neither image has
    // a name, which covers integer types. A named type against an integer one gives unequal
    // strings, as the latter's is empty.
    const BOOL bSameType = m_strTypeName.IsEmpty() && o.m_strTypeName.IsEmpty() ? m_lpszType == o.m_lpszType
                                                                                 : m_strTypeName == o.m_strTypeName;
    return m_nResID == o.m_nResID && bSameType && m_strPath == o.m_strPath &&
           m_hIcon == o.m_hIcon && m_bIconAlpha == o.m_bIconAlpha && m_hBitmap == o.m_hBitmap &&
           m_bIgnoreAlpha == o.m_bIgnoreAlpha && m_dblLightRatio == o.m_dblLightRatio &&
           m_clrTheme == o.m_clrTheme && m_sizeDest == o.m_sizeDest;
}

// ---- brush ----------------------------------------------------------------------------------

namespace
{
// The brush values in use, each once, with the number of brushes that hold it and the GDI
// gradient picture made for it. A value is looked up by its bits, so that a NaN or a -0 is
// kept as it was given. The table and its lock are never destroyed: static brushes of other
// files may go after this file's statics.
struct SharedBrushValue : CQVTPBrushValue
{
    // Guarded by the table's lock. It is zero only for a moment, inside HoldValue for a new entry
    // or LetGo for a dying one.
    long m_nHolders;
    // Owned by the entry: made on demand by GetImageStrip and deleted when the last holder lets
    // go.
    CQVTPToolBarImages* m_pStrip;
};

// One word for the opacity, eight for the components of the two colours, and one for gradient type
// and watermark together.
typedef std::array<std::uint64_t, 10> BrushValueKey;

struct BrushValueKeyHash
{
    size_t operator()(const BrushValueKey& key) const
    {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint64_t word : key)
            h = (h ^ word) * 1099511628211ull;
        // Folds the high bits down, so that they still count when size_t is 32 bits wide or when
        // only the low bits choose a bucket.
        return (size_t)(h ^ (h >> 29));
    }
};

// memcpy reads the bit pattern without breaking the aliasing rules that a pointer cast would.
std::uint64_t BitsOf(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

// The key must cover each field that tells two brush values apart. A field added to
// CQVTPBrushValue but not here would make different values share one entry, and the first one
// stored would win.
BrushValueKey KeyOf(const CQVTPBrushValue& v)
{
    // The last word has the gradient type in its upper half and the watermark flag in its lower:
    // type 2 with flag 1 gives 0x0000000200000001. Going through uint32_t first keeps a negative
    // number from spreading its sign bits into the other half.
    return {BitsOf(v.m_dblOpacity), BitsOf(v.m_clr1.r), BitsOf(v.m_clr1.g), BitsOf(v.m_clr1.b), BitsOf(v.m_clr1.a),
            BitsOf(v.m_clr2.r), BitsOf(v.m_clr2.g), BitsOf(v.m_clr2.b), BitsOf(v.m_clr2.a),
            ((std::uint64_t)(std::uint32_t)v.m_nGradientType << 32) | (std::uint32_t)v.m_bWatermark};
}

struct BrushValueTable
{
    std::mutex lock;
    std::unordered_map<BrushValueKey, SharedBrushValue*, BrushValueKeyHash> values;
};

BrushValueTable& Table()
{
    // Made on first use, so a static brush of another file can be constructed before this file's
    // statics.
    static BrushValueTable* s_pTable = new BrushValueTable;
    return *s_pTable;
}

// Returns the shared entry for a value and counts the caller as a holder. Each call must be
// matched by one LetGo. The result is const because other brushes may hold the same entry.
const CQVTPBrushValue* HoldValue(const CQVTPBrushValue& value)
{
    BrushValueTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    // operator[] adds a NULL pointer for a new key, and the reference lets that slot be filled
    // without a second lookup.
    SharedBrushValue*& pShared = table.values[KeyOf(value)];
    if (pShared == NULL)
    {
        pShared = new SharedBrushValue;
        static_cast<CQVTPBrushValue&>(*pShared) = value;
        pShared->m_nHolders = 0;
        pShared->m_pStrip = NULL;
    }
    pShared->m_nHolders++;
    return pShared;
}

// Adds a holder to an entry already in the table, with no hashing. The caller must know that
// someone holds the entry during the call, as a brush being copied does.
const CQVTPBrushValue* HoldAgain(const CQVTPBrushValue* pValue)
{
    BrushValueTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    static_cast<SharedBrushValue*>(const_cast<CQVTPBrushValue*>(pValue))->m_nHolders++;
    return pValue;
}

// Drops one holder; the last one removes the entry. With two brushes of one colour the count is 2,
// and the first to change leaves 1, so the entry and its strip stay for the other. The lock is not
// recursive, so nothing run while it is held may call back into these functions.
void LetGo(const CQVTPBrushValue* pValue)
{
    BrushValueTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    SharedBrushValue* pShared = static_cast<SharedBrushValue*>(const_cast<CQVTPBrushValue*>(pValue));
    if (--pShared->m_nHolders > 0)
        return;
    // The key is computed again from the stored value, so that value must not have changed since
    // it was inserted, or the table would keep a pointer to deleted memory.
    table.values.erase(KeyOf(*pShared));
    delete pShared->m_pStrip;
    delete pShared;
}

// The downcast is valid because HoldValue creates the entries as SharedBrushValue and hands out
// their base part.
SharedBrushValue& Shared(const CQVTPBrushValue* pValue)
{
    return *static_cast<SharedBrushValue*>(const_cast<CQVTPBrushValue*>(pValue));
}

CQVTPBrushValue MakeValue(const CQVTPColor& clr1, const CQVTPColor& clr2, int nGradientType, double dOpacity,
                          BOOL bWatermark)
{
    CQVTPBrushValue value;
    value.m_dblOpacity = dOpacity;
    value.m_clr1 = clr1;
    value.m_clr2 = clr2;
    value.m_nGradientType = nGradientType;
    value.m_bWatermark = bWatermark;
    return value;
}
} // namespace

CQVTPBrush::CQVTPBrush()
    : m_nPenWidth(0), m_nPenStyle(0),
      m_pValue(HoldValue(MakeValue(CQVTPColor(), CQVTPColor(), BRUSH_SOLID, 1.0, FALSE))), m_pImage(NULL)
{
}

CQVTPBrush::CQVTPBrush(const CQVTPColor& clr, double dOpacity)
    : m_nPenWidth(0), m_nPenStyle(0), m_pValue(HoldValue(MakeValue(clr, CQVTPColor(), BRUSH_SOLID, dOpacity, FALSE))),
      m_pImage(NULL)
{
}

CQVTPBrush::CQVTPBrush(const CQVTPColor& clr1, const CQVTPColor& clr2, int nGradientType, double dOpacity)
    : m_nPenWidth(0), m_nPenStyle(0), m_pValue(HoldValue(MakeValue(clr1, clr2, nGradientType, dOpacity, FALSE))),
      m_pImage(NULL)
{
}

// The second gradient colour has all four components at 1.0.
CQVTPBrush::CQVTPBrush(const CQVTPColor& clr, int nGradientType, double dOpacity)
    : CQVTPBrush(clr, CQVTPColor(1.0, 1.0, 1.0, 1.0), nGradientType, dOpacity)
{
}

CQVTPBrush::CQVTPBrush(const CQVTPBrush& src)
    : m_nPenWidth(src.m_nPenWidth), m_nPenStyle(src.m_nPenStyle), m_pValue(HoldAgain(src.m_pValue)), m_pImage(NULL)
{
    CopyImageFrom(src);
}

// The order matters: DestroyBrush is given the whole brush, so its image and shared value must
// still exist at that point.
CQVTPBrush::~CQVTPBrush()
{
    Destroy(TRUE);
    delete m_pImage;
    LetGo(m_pValue);
}

// The new value is taken before the old one is released. If both are equal, the count goes from 1
// to 2 and back to 1, and the entry with its strip survives instead of being deleted and built
// again.
void CQVTPBrush::SetValue(const CQVTPBrushValue& value)
{
    const CQVTPBrushValue* pOld = m_pValue;
    m_pValue = HoldValue(value);
    LetGo(pOld);
}

// Brushes without a texture have no image object, so they answer with one shared empty image.
// Callers can then compare or read without a NULL test.
const CQVTPImage& CQVTPBrush::GetImage() const
{
    static const CQVTPImage s_noTexture;
    return m_pImage != NULL ? *m_pImage : s_noTexture;
}

// The copy holds the values only: a native picture is made again for it when drawn.
void CQVTPBrush::CopyImageFrom(const CQVTPBrush& src)
{
    if (src.m_pImage == NULL || src.m_pImage->IsEmpty())
    {
        delete m_pImage;
        m_pImage = NULL;
        return;
    }
    if (m_pImage == NULL)
        m_pImage = new CQVTPImage;
    *m_pImage = *src.m_pImage;
    // The assignment above copies a native picture too when the source has one, so it is released
    // here.
    m_pImage->Destroy(TRUE);
}

void CQVTPBrush::Destroy(BOOL bDetachFromManager)
{
    CQVTPGraphicsManager* pManager = m_pManager;
    if (pManager == NULL)
        return;
    if (bDetachFromManager)
        pManager->DetachResource(this);
    pManager->DestroyBrush(*this);
}

// The strip belongs to the shared value, so brushes with equal values get the same one. The
// reference is good only while some brush holds that value; changing this brush's colour or
// opacity may end it. The lock keeps two threads from each creating a strip.
CQVTPToolBarImages& CQVTPBrush::GetImageStrip()
{
    SharedBrushValue& shared = Shared(m_pValue);
    std::lock_guard<std::mutex> guard(Table().lock);
    if (shared.m_pStrip == NULL)
        shared.m_pStrip = new CQVTPToolBarImages;
    return *shared.m_pStrip;
}

BOOL CQVTPBrush::HasImageStrip() const
{
    const CQVTPToolBarImages* pStrip = Shared(m_pValue).m_pStrip;
    return pStrip != NULL && pStrip->GetCount() > 0;
}

// The colour call comes first because it also resets the opacity to 1.0, which SetTextureImage
// then carries over. Pen width and style stay as they are.
void CQVTPBrush::Empty()
{
    SetColor(CQVTPColor(), 1.0);
    SetTextureImage(CQVTPImage(), CQVTPColor());
}

void CQVTPBrush::CopyFrom(const CQVTPBrush& src)
{
    // An equal source changes nothing, so the native brush is kept.
    if (this == &src || *this == src)
        return;
    Destroy(TRUE);
    const CQVTPBrushValue* pOld = m_pValue;
    m_pValue = HoldAgain(src.m_pValue);
    LetGo(pOld);
    // The pen settings are the brush's own and not part of the shared value, so two brushes can
    // share an entry and still differ here.
    m_nPenWidth = src.m_nPenWidth;
    m_nPenStyle = src.m_nPenStyle;
    CopyImageFrom(src);
}

void CQVTPBrush::SetColor(const CQVTPColor& clr, double dOpacity)
{
    SetColors(clr, CQVTPColor(), BRUSH_SOLID, dOpacity);
}

void CQVTPBrush::SetColors(const CQVTPColor& clr1, const CQVTPColor& clr2, int nGradientType, double dOpacity)
{
    const CQVTPBrushValue& v = *m_pValue;
    if (nGradientType == v.m_nGradientType && dOpacity == v.m_dblOpacity && clr1 == v.m_clr1 && clr2 == v.m_clr2)
        return;
    if (m_pImage != NULL)
    {
        // On a textured brush, unchanged colours mean that the texture stays and only the opacity
        // is applied. Different colours turn it into a plain or gradient brush, and the texture is
        // deleted.
        if (clr1 == v.m_clr1 && clr2 == v.m_clr2)
        {
            SetOpacity(dOpacity);
            return;
        }
        delete m_pImage;
        m_pImage = NULL;
    }
    // Without detaching: the brush stays with its manager and only the native object made from the
    // old value goes.
    if (m_pManager != NULL)
        m_pManager->DestroyBrush(*this);
    SetValue(MakeValue(clr1, clr2, nGradientType, dOpacity, v.m_bWatermark));
}

void CQVTPBrush::SetOpacity(double dOpacity)
{
    if (dOpacity == m_pValue->m_dblOpacity)
        return;
    CQVTPBrushValue value = *m_pValue;
    value.m_dblOpacity = dOpacity;
    // The value is stored before the manager is called, so that SetBrushOpacity finds the new
    // opacity in the brush. The native brush is adjusted, not destroyed.
    SetValue(value);
    if (m_pManager != NULL)
        m_pManager->SetBrushOpacity(*this);
}

// The colour given becomes the first colour, the second is reset and the gradient type goes back
// to solid, while the opacity is kept. An empty image removes the texture and leaves a solid brush
// of that colour.
void CQVTPBrush::SetTextureImage(const CQVTPImage& image, const CQVTPColor& clr, BOOL bWatermark)
{
    if (GetImage() == image && m_pValue->m_clr1 == clr && m_pValue->m_bWatermark == bWatermark)
        return;
    if (m_pManager != NULL)
        m_pManager->DestroyBrush(*this);
    if (image.IsEmpty())
    {
        delete m_pImage;
        m_pImage = NULL;
    }
    else
    {
        if (m_pImage == NULL)
            m_pImage = new CQVTPImage;
        *m_pImage = image;
        // Only the image's values are wanted; a native picture copied along with them is dropped,
        // as in CopyImageFrom.
        m_pImage->Destroy(TRUE);
    }
    SetValue(MakeValue(clr, CQVTPColor(), BRUSH_SOLID, m_pValue->m_dblOpacity, bWatermark));
}

// A brush without a texture has no picture to change: only its colours follow.
void CQVTPBrush::MakeDarker(double ratio)
{
    if (m_pImage != NULL)
        m_pImage->MakeDarker(ratio);
    // Works on a copy, because the entry may be held by other brushes and its key depends on its
    // contents. The same holds for MakeLighter.
    CQVTPBrushValue value = *m_pValue;
    value.m_clr1.MakeDarker(ratio);
    value.m_clr2.MakeDarker(ratio);
    SetValue(value);
}

void CQVTPBrush::MakeLighter(double ratio)
{
    if (m_pImage != NULL)
        m_pImage->MakeLighter(ratio);
    CQVTPBrushValue value = *m_pValue;
    value.m_clr1.MakeLighter(ratio);
    value.m_clr2.MakeLighter(ratio);
    SetValue(value);
}

// Compares field by field, not by table entry: opacities of 0.0 and -0.0 have different bits and
// so different entries, yet compare equal here. A NaN has the opposite effect: such a brush is not
// equal even to its own copy.
bool CQVTPBrush::operator==(const CQVTPBrush& o) const
{
    const CQVTPBrushValue& a = *m_pValue;
    const CQVTPBrushValue& b = *o.m_pValue;
    return a.m_nGradientType == b.m_nGradientType && a.m_dblOpacity == b.m_dblOpacity && a.m_clr1 == b.m_clr1 &&
           a.m_clr2 == b.m_clr2 && m_nPenWidth == o.m_nPenWidth && m_nPenStyle == o.m_nPenStyle &&
           GetImage() == o.GetImage() && a.m_bWatermark == b.m_bWatermark;
}

// ---- stroke style ---------------------------------------------------------------------------

CQVTPStrokeStyle::CQVTPStrokeStyle(int nStartCap, int nEndCap, int nDashCap, int nLineJoin, float fMiterLimit,
                                   int nDashStyle, float fDashOffset)
    : m_nStartCap(nStartCap), m_nEndCap(nEndCap), m_nDashCap(nDashCap), m_nLineJoin(nLineJoin),
      m_fMiterLimit(fMiterLimit), m_nDashStyle(nDashStyle), m_fDashOffset(fDashOffset)
{
    // Flat-capped dots would vanish.
    if (m_nDashStyle == 2 && m_nDashCap == 0)
        m_nDashCap = 1;
}

CQVTPStrokeStyle::CQVTPStrokeStyle(const CQVTPStrokeStyle& src) : CQVTPStrokeStyle()
{
    CopyFrom(src);
    // CopyFrom returns early when the source equals the default style, and that comparison does
    // not look at the custom dashes, so they are copied here in any case.
    m_arCustomDash.Copy(src.m_arCustomDash);
}

CQVTPStrokeStyle::~CQVTPStrokeStyle()
{
    Destroy(TRUE);
}

void CQVTPStrokeStyle::Destroy(BOOL bDetachFromManager)
{
    CQVTPGraphicsManager* pManager = m_pManager;
    if (pManager == NULL)
        return;
    if (bDetachFromManager)
        pManager->DetachResource(this);
    pManager->DestroyStrokeStyle(*this);
}

void CQVTPStrokeStyle::CopyFrom(const CQVTPStrokeStyle& src)
{
    if (this == &src || *this == src)
        return;
    // The native style is released and detached before the fields it was built from are
    // overwritten.
    Destroy(TRUE);
    m_arCustomDash.Copy(src.m_arCustomDash);
    m_nStartCap = src.m_nStartCap;
    m_nEndCap = src.m_nEndCap;
    m_nDashCap = src.m_nDashCap;
    m_nLineJoin = src.m_nLineJoin;
    m_fMiterLimit = src.m_fMiterLimit;
    m_nDashStyle = src.m_nDashStyle;
    m_fDashOffset = src.m_fDashOffset;
}

void CQVTPStrokeStyle::SetDashStyle(int nDashStyle, float fDashOffset)
{
    if (nDashStyle == m_nDashStyle && fDashOffset == m_fDashOffset)
        return;
    Destroy(TRUE);
    m_nDashStyle = nDashStyle;
    m_fDashOffset = fDashOffset;
}

bool CQVTPStrokeStyle::operator==(const CQVTPStrokeStyle& o) const
{
    return m_nStartCap == o.m_nStartCap && m_nEndCap == o.m_nEndCap && m_nDashCap == o.m_nDashCap &&
           m_nLineJoin == o.m_nLineJoin && m_fMiterLimit == o.m_fMiterLimit && m_nDashStyle == o.m_nDashStyle &&
           m_fDashOffset == o.m_fDashOffset;
}

BOOL CQVTPStrokeStyle::IsDefault() const
{
    // Compares with a newly built style, so the defaults are defined in one place, the
    // constructor's default arguments.
    return *this == CQVTPStrokeStyle();
}

// ---- text format ----------------------------------------------------------------------------

CQVTPTextFormat::CQVTPTextFormat()
    : m_fSize(0.0f), m_bUnderline(FALSE), m_bStrikethrough(FALSE), m_fUnscaledSize(0.0f), m_nWeight(0),
      m_nStyle(0), m_nTextAlignment(0), m_nTextVertAlignment(0), m_bWordWrap(FALSE), m_bClipping(FALSE),
      m_bFromFontHeight(FALSE), m_dblDrawingAngle(0.0), m_bDrawingAngleWasChanged(FALSE)
{
}

CQVTPTextFormat::CQVTPTextFormat(const CString& strFamily, float fSize, int nWeight, int nStyle,
                                 LPCTSTR lpszLocale)
    : CQVTPTextFormat()
{
    Create(strFamily, fSize, nWeight, nStyle, lpszLocale);
}

CQVTPTextFormat::CQVTPTextFormat(const LOGFONT& lf) : CQVTPTextFormat()
{
    CreateFromLogFont(lf);
}

CQVTPTextFormat::CQVTPTextFormat(const CQVTPTextFormat& src) : CQVTPTextFormat()
{
    CopyFrom(src);
    // Create takes the current size as the new unscaled size. A copy of a 10 point format scaled
    // to 15 therefore scales from 15 on, while CopyFrom alone keeps 10.
    Create(m_strFamily, m_fSize, m_nWeight, m_nStyle, m_strLocale);
}

CQVTPTextFormat::~CQVTPTextFormat()
{
    Destroy(TRUE);
}

void CQVTPTextFormat::Destroy(BOOL bDetachFromManager)
{
    CQVTPGraphicsManager* pManager = m_pManager;
    if (pManager == NULL)
        return;
    if (bDetachFromManager)
        pManager->DetachResource(this);
    pManager->DestroyTextFormat(*this);
}

// Sets the font itself and makes fSize the base for later scaling. Underline, strikethrough,
// alignment and wrapping are untouched, so callers may set them before or after.
void CQVTPTextFormat::Create(const CString& strFamily, float fSize, int nWeight, int nStyle, LPCTSTR lpszLocale)
{
    Destroy(FALSE);
    m_strFamily = strFamily;
    m_fSize = fSize;
    m_fUnscaledSize = fSize;
    m_nWeight = nWeight;
    m_nStyle = nStyle;
    m_strLocale = lpszLocale != NULL ? lpszLocale : _T("");
}

void CQVTPTextFormat::CopyFrom(const CQVTPTextFormat& src)
{
    if (this == &src || *this == src)
        return;
    Destroy(TRUE);
    m_strFamily = src.m_strFamily;
    m_fSize = src.m_fSize;
    m_bUnderline = src.m_bUnderline;
    m_bStrikethrough = src.m_bStrikethrough;
    m_fUnscaledSize = src.m_fUnscaledSize;
    m_nWeight = src.m_nWeight;
    m_nStyle = src.m_nStyle;
    m_strLocale = src.m_strLocale;
    m_nTextAlignment = src.m_nTextAlignment;
    m_nTextVertAlignment = src.m_nTextVertAlignment;
    m_bWordWrap = src.m_bWordWrap;
    m_bClipping = src.m_bClipping;
    m_bFromFontHeight = src.m_bFromFontHeight;
    m_dblDrawingAngle = src.m_dblDrawingAngle;
    m_bDrawingAngleWasChanged = src.m_bDrawingAngleWasChanged;
}

void CQVTPTextFormat::SetFontSize(float fSize)
{
    if (fSize == m_fSize)
        return;
    Destroy(TRUE);
    Create(m_strFamily, fSize, m_nWeight, m_nStyle, m_strLocale);
}

void CQVTPTextFormat::Scale(double ratio)
{
    // An unscaled size of zero means no size was ever set, so there is nothing to scale from.
    if (m_fUnscaledSize == 0.0f)
        return;
    if (ratio == 1.0)
    {
        SetFontSize(m_fUnscaledSize);
        return;
    }
    // Always computed from the unscaled size: a base of 10 gives 15 at ratio 1.5, and a following
    // ratio of 2.0 gives 20, not 30. A negative height from a LOGFONT keeps its sign.
    float fSize = (float)(m_fUnscaledSize * ratio);
    if (fSize == m_fSize)
        return;
    // Saved because Create overwrites the base with the scaled size.
    const float fUnscaled = m_fUnscaledSize;
    Destroy(TRUE);
    Create(m_strFamily, fSize, m_nWeight, m_nStyle, m_strLocale);
    m_fUnscaledSize = fUnscaled; // repeated scaling does not accumulate
}

void CQVTPTextFormat::SetUnderline(BOOL bSet)
{
    if (m_bUnderline == bSet)
        return;
    Destroy(TRUE);
    m_bUnderline = bSet;
}

void CQVTPTextFormat::SetStrikethrough(BOOL bSet)
{
    if (m_bStrikethrough == bSet)
        return;
    Destroy(TRUE);
    m_bStrikethrough = bSet;
}

// The native format is kept; the flag records that the angle has been set to something new.
void CQVTPTextFormat::SetDrawingAngle(double angle)
{
    if (angle == m_dblDrawingAngle)
        return;
    m_dblDrawingAngle = angle;
    m_bDrawingAngleWasChanged = TRUE;
}

// An unlisted character set gives an empty string, which CharSetFromLocale turns into
// DEFAULT_CHARSET.
CString CQVTPTextFormat::LocaleFromCharSet(BYTE charSet)
{
    static const struct { BYTE charSet; LPCTSTR locale; } table[] = {
        {0, _T("en-US")}, {128, _T("ja-JP")}, {129, _T("ko-KR")}, {134, _T("zh-CN")}, {136, _T("zh-TW")},
        {161, _T("el-GR")}, {162, _T("tr-TR")}, {163, _T("vi-VN")}, {177, _T("he-IL")}, {178, _T("ar-SA")},
        {186, _T("lt-LT")}, {204, _T("ru-RU")}, {222, _T("th-TH")}, {238, _T("cs-CZ")}};
    for (const auto& entry : table)
        if (entry.charSet == charSet)
            return entry.locale;
    return CString();
}

namespace {

// The comparison is case-sensitive, so names must be given in lower case to match the lowered
// locale.
BOOL IsOneOf(const CString& str, std::initializer_list<LPCTSTR> names)
{
    for (LPCTSTR name : names)
        if (str == name)
            return TRUE;
    return FALSE;
}

} // namespace

// Goes from the most specific form to the least: Chinese by region, then names with a script part,
// then three-letter codes, then the first two letters. A name that no step recognises gives
// DEFAULT_CHARSET.
BYTE CQVTPTextFormat::CharSetFromLocale(const CString& strLocale)
{
    CString s = strLocale;
    s.Trim();
    s.MakeLower();
    const int len = s.GetLength();
    if (len <= 1)
        return DEFAULT_CHARSET;

    const CString two = s.Left(2);
    // Searches the whole lowered name, so the parts passed in must be lower case.
    auto has = [&s](LPCTSTR part) { return s.Find(part) >= 0; };

    if ((len == 5 || len == 6) && two == _T("zh"))
    {
        if (has(_T("cn")) || has(_T("sg")))
            return 134;
        if (has(_T("hk")) || has(_T("mo")) || has(_T("tw")))
            return 136;
    }
    // These languages are written in more than one script, so the script part decides:
    // "sr-Cyrl-RS" gives 204 and "sr-Latn-RS" gives 238. Names not settled here go on to the tests
    // below.
    if (len >= 7)
    {
        if (two == _T("az") || two == _T("uz"))
        {
            if (has(_T("cyrl")))
                return 204;
            if (has(_T("latn")))
                return 162;
        }
        else if (two == _T("bs") || two == _T("sr"))
        {
            if (has(_T("cyrl")))
                return 204;
            if (has(_T("latn")))
                return 238;
        }
        else
        {
            if ((two == _T("mn") || two == _T("tg")) && has(_T("cyrl")))
                return 204;
            if (has(_T("iu-latn")) || has(_T("tmz-latn")))
                return 0;
        }
    }
    // Must come before the two-letter tests: "arn-CL" gives 0 here, but its first two letters
    // would match "ar" below and give 178. A two-letter code cannot match by mistake, as its third
    // character is the hyphen.
    if (len >= 3)
    {
        const CString three = s.Left(3);
        if (three == _T("sah"))
            return 204;
        if (three == _T("gbz"))
            return 178;
        if (IsOneOf(three, {_T("arn"), _T("moh"), _T("wen"), _T("smn"), _T("smj"), _T("quz"), _T("sms"), _T("dsb"),
                            _T("sma"), _T("fil"), _T("qut")}))
            return 0;
    }
    // From here the region is ignored, so "en", "en-US" and "en-GB" give the same result.
    if (two == _T("el")) return 161;
    if (two == _T("he")) return 177;
    if (two == _T("ja")) return 128;
    if (two == _T("th")) return 222;
    if (two == _T("tr")) return 162;
    if (two == _T("ko")) return 129;
    if (IsOneOf(two, {_T("af"), _T("sq"), _T("eu"), _T("br"), _T("ca"), _T("da"), _T("nl"), _T("en"), _T("fo"),
                      _T("fi"), _T("fr"), _T("fy"), _T("gl"), _T("de"), _T("kl"), _T("ha"), _T("is"), _T("id"),
                      _T("ga"), _T("it"), _T("rw"), _T("lb"), _T("ms"), _T("mt"), _T("mi"), _T("nb"), _T("nn"),
                      _T("oc"), _T("pt"), _T("rm"), _T("se"), _T("ns"), _T("tn"), _T("es"), _T("cy"), _T("wo"),
                      _T("xh"), _T("zu")}))
        return 0;
    if (IsOneOf(two, {_T("ar"), _T("fa"), _T("ug"), _T("ur")}))
        return 178;
    if (IsOneOf(two, {_T("et"), _T("lv"), _T("lt")}))
        return 186;
    if (IsOneOf(two, {_T("be"), _T("bg"), _T("kk"), _T("ky"), _T("mk"), _T("ru"), _T("tt"), _T("tk"), _T("uk")}))
        return 204;
    if (IsOneOf(two, {_T("hr"), _T("cs"), _T("hu"), _T("pl"), _T("ro"), _T("sk"), _T("sl")}))
        return 238;
    return DEFAULT_CHARSET;
}

// The height is stored with its sign, and the flag marks that the size came from a font height.
// Underline and strikethrough can be set first because Create leaves them alone.
void CQVTPTextFormat::CreateFromLogFont(const LOGFONT& lf)
{
    const float fHeight = (float)lf.lfHeight;
    m_bUnderline = lf.lfUnderline != 0;
    m_bStrikethrough = lf.lfStrikeOut != 0;
    Create(lf.lfFaceName, fHeight, lf.lfWeight, lf.lfItalic ? 2 : 0, LocaleFromCharSet(lf.lfCharSet));
    m_bFromFontHeight = TRUE;
}

void CQVTPTextFormat::ExportToLogFont(LOGFONT& lf) const
{
    memset(&lf, 0, sizeof(lf));
    // Cuts a long family name to fit, with its terminating zero, into LF_FACESIZE characters.
    lstrcpyn(lf.lfFaceName, m_strFamily, LF_FACESIZE);
    lf.lfWeight = m_nWeight;
    lf.lfHeight = (LONG)m_fSize;
    // GDI reads a negative height as character height and a positive one as cell height. The
    // result is never positive: 12.7 is cut to 12 and becomes -12, and -16 stays -16.
    if (lf.lfHeight > 0)
        lf.lfHeight = -lf.lfHeight;
    // LOGFONT counts angles in tenths of a degree, so 45.0 becomes 450.
    lf.lfEscapement = lf.lfOrientation = (LONG)(m_dblDrawingAngle * 10.0);
    lf.lfItalic = m_nStyle == 2;
    lf.lfUnderline = (BYTE)(m_bUnderline ? 1 : 0);
    lf.lfStrikeOut = (BYTE)(m_bStrikethrough ? 1 : 0);
    lf.lfCharSet = CharSetFromLocale(m_strLocale);
}

bool CQVTPTextFormat::operator==(const CQVTPTextFormat& o) const
{
    // Both sizes count, because formats that look alike now may scale differently: a plain 15 and
    // a 10 scaled by 1.5 have different bases.
    return m_strFamily == o.m_strFamily && m_fSize == o.m_fSize && m_fUnscaledSize == o.m_fUnscaledSize &&
           m_nWeight == o.m_nWeight && m_nStyle == o.m_nStyle && m_strLocale == o.m_strLocale &&
           m_nTextAlignment == o.m_nTextAlignment && m_nTextVertAlignment == o.m_nTextVertAlignment &&
           m_bWordWrap == o.m_bWordWrap && m_bClipping == o.m_bClipping &&
           m_dblDrawingAngle == o.m_dblDrawingAngle && m_bUnderline == o.m_bUnderline &&
           m_bStrikethrough == o.m_bStrikethrough;
}

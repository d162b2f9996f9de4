// The visual collector for tag clouds, tree maps and tile boards.
#include "QVTPTagCloud.h"
#include "QVTPTreeMap.h"
#include "QVTPVisualCollector.h"
#include "QVTPWinUITiles.h"

namespace
{
typedef CQVTPVisualInfo VI;

// The class name of an item whose class is not the toolkit's own of its kind; empty otherwise.
CString OwnClassName(const CObject* pItem, const CRuntimeClass* pToolkitClass)
{
    // The match is on the exact class, by comparing runtime class pointers, so a class derived
    // from pToolkitClass also counts as a different one and has its name returned.
    const CRuntimeClass* pClass = pItem->GetRuntimeClass();
    if (pClass == pToolkitClass || pClass->m_lpszClassName == NULL)
        return CString();
    // The runtime class holds a narrow name. CA2W converts it in a temporary buffer that lasts
    // until the end of this statement, and the CString built from it is what leaves the function.
    return CString(CA2W(pClass->m_lpszClassName));
}
} // namespace

void CQVTPVisualCollector::CollectWinUIBase(const CQVTPWinUIBaseObject* pItem, VI::XWinUIBaseElement& record)
{
    // Fills the fields that caption buttons, group captions and tiles have in common, in a record
    // the caller has already allocated. A NULL item leaves that record as it was constructed.
    if (pItem == NULL)
        return;
    record.m_strName = pItem->GetName();
    record.m_strToolTip = pItem->GetToolTip();
    record.m_strDescription = pItem->GetDescription();
    record.m_clrText = pItem->GetTextColor();
    record.m_bIsVisible = pItem->IsVisible();
    const CRuntimeClass* pView = pItem->GetViewClass();
    // Both the class and its name are tested before the conversion, so an item with no view class
    // is recorded with an empty string.
    record.m_strViewRTI = pView != NULL && pView->m_lpszClassName != NULL ? CString(CA2W(pView->m_lpszClassName)) : CString();
    record.m_nViewResID = pItem->GetViewResID();
    // An empty view caption is replaced by the item's name: a tile named "Mail" without a view
    // caption gets the view name "Mail" in its record.
    record.m_strViewName = pItem->GetViewCaption().IsEmpty() ? pItem->GetName() : pItem->GetViewCaption();
    const_cast<CQVTPWinUIBaseObject*>(pItem)->GetCustomProps(record.m_strCustomProps);
}

VI::XElementTagCloud* CQVTPVisualCollector::CollectTagCloud(const CQVTPTagCloud* pCloud)
{
    if (pCloud == NULL)
        return NULL;
    // The record is allocated here and handed to the caller, who holds it from then on. A NULL
    // cloud returns before anything is allocated.
    VI::XElementTagCloud* pRecord = new VI::XElementTagCloud;
    CollectElementBase(pCloud, *pRecord);
    pRecord->m_nSortOrder = pCloud->GetSortOrder();
    pRecord->m_bDescending = pCloud->IsSortDescending();
    pRecord->m_nMaxWeight = pCloud->GetMaxWeight();
    pRecord->m_dblFontSizeStep = pCloud->m_dblFontSizeStep;
    // The margins as set, before any scaling for the display.
    pRecord->m_dblMarginHorz = pCloud->m_dblHorzMarginOriginal;
    pRecord->m_dblMarginVert = pCloud->m_dblVertMarginOriginal;
    pRecord->m_fmtText = pCloud->GetTextFormat();
    pRecord->m_brFill = pCloud->m_brFill;
    pRecord->m_clrText = pCloud->GetTextColor();
    pRecord->m_clrTextHighlighted = pCloud->GetHighlightedTextColor();
    // Without OPT_TAGS the record still carries the cloud's own settings, but no tags are added to
    // it.
    if ((m_nOptions & OPT_TAGS) != 0)
    {
        for (INT_PTR i = 0; i < pCloud->m_lstAll.GetSize(); i++)
        {
            const CQVTPTagCloudElement* pElem = pCloud->m_lstAll[i];
            // An empty slot is passed over, so a tag's index in the record can be lower than its
            // index in m_lstAll.
            if (pElem == NULL)
                continue;
            VI::XTagCloudData* pTag = new VI::XTagCloudData;
            pTag->m_dblValue = pElem->m_dblWeight;
            pTag->m_strLabel = pElem->m_strLabel;
            pTag->m_brFill = pElem->m_brFill;
            pTag->m_clrText = pElem->m_clrText;
            pTag->m_clrTextHighlighted = pElem->m_clrHighlighted;
            pTag->m_clrBorder = pElem->m_clrBorder;
            pRecord->m_arDataObjects.Add(pTag);
        }
    }
    return pRecord;
}

VI::XTreeMapData* CQVTPVisualCollector::CollectTreeMapNode(const CQVTPBaseTreeMapNode* pNode)
{
    if (pNode == NULL)
        return NULL;
    const CQVTPTreeMapGroup* pGroup = DYNAMIC_DOWNCAST(CQVTPTreeMapGroup, const_cast<CQVTPBaseTreeMapNode*>(pNode));
    // A node that is not a group is a leaf, whatever its class, and is described by its value and
    // label alone. This branch ends the recursion.
    if (pGroup == NULL)
    {
        VI::XTreeMapNode* pRecord = new VI::XTreeMapNode;
        pRecord->m_dblValue = pNode->GetValue();
        pRecord->m_strLabel = pNode->GetLabel();
        return pRecord;
    }
    VI::XTreeMapGroup* pRecord = new VI::XTreeMapGroup;
    pRecord->m_strLabel = pGroup->GetLabel();
    pRecord->m_dblMarginHorz = pGroup->GetHorzMargin();
    pRecord->m_dblMarginVert = pGroup->GetVertMargin();
    pRecord->m_brFill = pGroup->GetFillBrush();
    pRecord->m_brText = pGroup->GetTextBrush();
    pRecord->m_fmtText = pGroup->GetTextFormat();
    for (int i = 0; i < pGroup->GetChildCount(); i++)
    {
        // The method calls itself for each child, so a nested group brings its whole subtree along
        // and siblings keep their order. A NULL child gives NULL and is not added.
        VI::XTreeMapData* pChild = CollectTreeMapNode(pGroup->GetChild(i));
        if (pChild != NULL)
            pRecord->m_arNodes.Add(pChild);
    }
    return pRecord;
}

VI::XElementTreeMap* CQVTPVisualCollector::CollectTreeMap(const CQVTPTreeMap* pMap)
{
    if (pMap == NULL)
        return NULL;
    CQVTPTreeMap* pLive = const_cast<CQVTPTreeMap*>(pMap);
    VI::XElementTreeMap* pRecord = new VI::XElementTreeMap;
    CollectElementBase(pMap, *pRecord);
    pRecord->m_nLayoutType = pMap->GetLayoutType();
    // The root record is a member of the element record, not an allocated group, so its margins
    // and children are copied here instead of through CollectTreeMapNode.
    pRecord->m_Root.m_dblMarginHorz = pLive->GetRoot().GetHorzMargin();
    pRecord->m_Root.m_dblMarginVert = pLive->GetRoot().GetVertMargin();
    // The root's fill is taken from the map's own brush, not from the root group.
    pRecord->m_Root.m_brFill = pMap->GetFillBrush();
    // With the option off, the record keeps the layout type, the root's margins and its brush, and
    // no nodes are added.
    if ((m_nOptions & OPT_NODES_IMAGES) != 0)
    {
        for (int i = 0; i < pLive->GetRoot().GetChildCount(); i++)
        {
            VI::XTreeMapData* pChild = CollectTreeMapNode(pLive->GetRoot().GetChild(i));
            if (pChild != NULL)
                pRecord->m_Root.m_arNodes.Add(pChild);
        }
    }
    return pRecord;
}

VI::XElementWinUITiles* CQVTPVisualCollector::CollectWinUITiles(const CQVTPWinUITiles* pBoard)
{
    if (pBoard == NULL)
        return NULL;
    VI::XElementWinUITiles* pRecord = new VI::XElementWinUITiles;
    CollectElementBase(pBoard, *pRecord);
    pRecord->m_bIsHorizontalLayout = pBoard->IsHorizontalLayout();
    pRecord->m_bRoundedShapes = pBoard->IsRoundedShapes();
    // Margins and square as set, before any scaling for the display.
    pRecord->m_dblMarginHorz = pBoard->m_dblHorzMarginOriginal;
    pRecord->m_dblMarginVert = pBoard->m_dblVertMarginOriginal;
    pRecord->m_sizeSquare = pBoard->m_sizeSquareOriginal;
    pRecord->m_brFill = pBoard->GetFillBrush();
    pRecord->m_clrCaption = pBoard->GetCaptionTextBrush().GetColor();
    // The board's own caption, not the view's that may stand in for it.
    pRecord->m_strCaption = pBoard->m_strSavedCaption;
    pRecord->m_dblCaptionHeight = pBoard->m_dblCaptionExtraHeight;
    pRecord->m_bTilesDnD = pBoard->m_bTilesDragAndDrop;
    CollectImage(pBoard->GetCustomBadgeGlyphs(), pRecord->m_imageCustomBadge);

    INT_PTR nFirstButton = 0;
    // While the back button is shown it takes slot 0 of the caption buttons. It is described by
    // the navigation fields, and the loop below then starts at 1. With three buttons and a back
    // button, two go into m_arCaptionButtons; without a back button all three do.
    if (pBoard->IsBackButtonShown() && pBoard->GetCaptionButtonCount() > 0)
    {
        const CQVTPWinUITilesCaptionButton* pBack = pBoard->GetCaptionButton(0);
        pRecord->m_bNavigationButton = TRUE;
        // The class is stored when it differs from the standard navigation button; otherwise
        // m_pNavigationButtonRTC stays as the record was constructed.
        if (pBack != NULL && pBack->GetRuntimeClass() != RUNTIME_CLASS(CQVTPWinUITilesNavigationButton))
            pRecord->m_pNavigationButtonRTC = pBack->GetRuntimeClass();
        nFirstButton = 1;
    }
    for (INT_PTR i = nFirstButton; i < pBoard->GetCaptionButtonCount(); i++)
    {
        const CQVTPWinUITilesCaptionButton* pButton = pBoard->GetCaptionButton((int)i);
        if (pButton == NULL)
            continue;
        VI::XWinUICaptionButton* pItem = new VI::XWinUICaptionButton;
        // An empty class name in the record means the plain toolkit button. A derived class is
        // named, so the two can be told apart.
        pItem->m_strRTI = OwnClassName(pButton, RUNTIME_CLASS(CQVTPWinUITilesCaptionButton));
        CollectWinUIBase(pButton, *pItem);
        pItem->m_nCommandID = pButton->GetCommandID();
        pItem->m_strTextDescription = pButton->GetTextDescription();
        CollectImage(pButton->m_Image, pItem->m_Image);
        pRecord->m_arCaptionButtons.Add(pItem);
    }
    // Caption buttons belong to the board itself and are already in the record at this point.
    // Without OPT_TILES, group captions and tiles are left out and the record is returned as it
    // stands.
    if ((m_nOptions & OPT_TILES) == 0)
        return pRecord;
    for (int i = 0; i < pBoard->GetGroupCaptionCount(); i++)
    {
        const CQVTPWinUITilesGroupCaption* pCaption = pBoard->GetGroupCaption(i);
        if (pCaption == NULL)
            continue;
        VI::XWinUIGroupCaption* pItem = new VI::XWinUIGroupCaption;
        CollectWinUIBase(pCaption, *pItem);
        pItem->m_nGroup = pCaption->GetGroup();
        pItem->m_bIsClickable = pCaption->IsClickable();
        pItem->m_brFill = pCaption->m_brFill;
        pItem->m_brOutline = pCaption->m_brOutline;
        pRecord->m_arGroupCaptions.Add(pItem);
    }
    for (int i = 0; i < pBoard->GetTileCount(); i++)
    {
        const CQVTPWinUITile* pTile = pBoard->GetTile(i);
        if (pTile == NULL)
            continue;
        VI::XWinUITile* pItem = new VI::XWinUITile;
        // As with caption buttons, a name is stored for a tile whose class is not exactly
        // CQVTPWinUITile, and the fields below are read the same way for both.
        pItem->m_strRTI = OwnClassName(pTile, RUNTIME_CLASS(CQVTPWinUITile));
        CollectWinUIBase(pTile, *pItem);
        pItem->m_nType = pTile->GetType();
        pItem->m_brFill = pTile->GetFillBrush();
        pItem->m_clrBorder = pTile->GetBorderColor();
        pItem->m_dblBorderWidth = pTile->m_dblBorderWidth;
        pItem->m_nBadgeGlyph = pTile->GetBadgeGlyph();
        pItem->m_nBadgeNumber = pTile->GetBadgeNumber();
        pItem->m_nCustomBadge = pTile->GetCustomBadgeGlyph();
        pItem->m_nGroup = pTile->GetGroup();
        pItem->m_strHeader = pTile->GetHeader();
        pItem->m_strText = pTile->GetText();
        pItem->m_nImportance = pTile->GetImportance();
        pItem->m_bStretchImage = pTile->m_bStretchImage;
        CollectImage(pTile->GetImage(), pItem->m_Image);
        pRecord->m_arTiles.Add(pItem);
    }
    return pRecord;
}

// The visual constructor for tag clouds, tree maps and tile boards.
#include "QVTPGlobalUtils.h"
#include "QVTPTagCloud.h"
#include "QVTPTreeMap.h"
#include "QVTPVisualConstructor.h"
#include "QVTPWinUITiles.h"

#include <algorithm>

namespace
{
// Copies description records (the VI types) onto live tag clouds, tree maps and tile boards. The
// method for each of these elements applies the shared element settings first, then its own
// properties, and last builds the children and hands them over. Tree map items are built
// recursively, while tiles and caption buttons may be of a class named in the record, so those go
// through a checked lookup and fall back to the standard class. Records are only read, and NULL
// entries in their lists are skipped.
typedef CQVTPVisualInfo VI;

// The run-time class a description names, when it is a creatable class derived from the
// expected base; NULL otherwise (descriptions come from outside and may name any class).
CRuntimeClass* CreatableClass(const CString& strName, const CRuntimeClass* pBase)
{
    if (strName.IsEmpty())
        return NULL;
    // The narrow copy of the name lives only until the end of this statement, so it must not be
    // kept for later use.
    CRuntimeClass* pClass = QVTPRuntimeClassFromName(CW2A(strName));
    // The NULL test has to come first because the other two read through the pointer. A class
    // without a creation function, such as one declared with DECLARE_DYNAMIC only, is refused.
    // IsDerivedFrom also accepts pBase itself, so a record may name the base class.
    if (pClass == NULL || pClass->m_pfnCreateObject == NULL || !pClass->IsDerivedFrom(pBase))
        return NULL;
    return pClass;
}

// A new object of the named class when it is a creatable class derived from pBase.
CObject* CreateObjectOfClass(const CString& strName, const CRuntimeClass* pBase)
{
    CRuntimeClass* pClass = CreatableClass(strName, pBase);
    if (pClass == NULL)
        return NULL;
    CObject* pObject = pClass->CreateObject();
    // The earlier check looked at the class description; this one asks the object itself. Callers
    // static_cast the result without a further test, so nothing but NULL or a real pBase object
    // may leave here.
    if (pObject != NULL && !pObject->IsKindOf(pBase))
    {
        delete pObject;
        return NULL;
    }
    return pObject;
}
// A negative margin becomes 0, except -1: a live group's mark for "the margin of the nearest
// ancestor that has one", which a group built by code starts with and must keep on reload.
double GroupMargin(double dbl)
{
    // For example -1 stays -1, -0.5 becomes 0 and 8 stays 8. The exact comparison works because
    // -1.0 has an exact floating-point form.
    return dbl == -1.0 ? dbl : std::max(dbl, 0.0);
}
} // namespace

// Shared by group captions, caption buttons and tiles. It neither creates nor keeps the item, and
// a NULL item is ignored.
void CQVTPVisualConstructor::ApplyWinUIBase(CQVTPWinUIBaseObject* pItem, const VI::XWinUIBaseElement& record)
{
    if (pItem == NULL)
        return;
    pItem->SetName(record.m_strName);
    pItem->SetToolTip(record.m_strToolTip);
    pItem->SetDescription(record.m_strDescription);
    pItem->SetTextColor(record.m_clrText);
    pItem->SetVisible(record.m_bIsVisible);
    // An empty name, or one that is not a creatable CWnd class, leaves the item's view untouched;
    // the resource ID and view name are then not used either.
    if (CRuntimeClass* pView = CreatableClass(record.m_strViewRTI, RUNTIME_CLASS(CWnd)))
        pItem->SetView(pView, record.m_nViewResID, record.m_strViewName);
}

void CQVTPVisualConstructor::ApplyTagCloud(CQVTPTagCloud* pCloud, const VI::XElementTagCloud& record)
{
    if (pCloud == NULL)
        return;
    ApplyElementBase(pCloud, record);
    pCloud->SetSortOrder(record.m_nSortOrder);
    pCloud->SetSortDescending(record.m_bDescending);
    pCloud->SetMaxWeight(record.m_nMaxWeight);
    pCloud->SetFontSizeStep(record.m_dblFontSizeStep);
    pCloud->SetHorzMargin(record.m_dblMarginHorz);
    pCloud->SetVertMargin(record.m_dblMarginVert);
    pCloud->SetTextFormat(record.m_fmtText);
    pCloud->SetFillBrush(record.m_brFill);
    pCloud->SetTextColor(record.m_clrText);
    pCloud->SetHighlightedTextColor(record.m_clrTextHighlighted);
    for (INT_PTR i = 0; i < record.m_arDataObjects.GetSize(); i++)
    {
        const VI::XTagCloudData* pTag = record.m_arDataObjects[i];
        if (pTag == NULL)
            continue;
        CQVTPTagCloudElement* pElem =
            new CQVTPTagCloudElement(pTag->m_strLabel, pTag->m_dblValue, pTag->m_clrText, pTag->m_brFill, pTag->m_clrBorder);
        // The highlight colour is not among the constructor's arguments, so it is set separately
        // before the tag joins the cloud.
        pElem->SetHighlightedTextColor(pTag->m_clrTextHighlighted);
        pCloud->AddElement(pElem);
    }
}

// Returns a new leaf or a new group with its whole subtree, which belongs to the caller until it
// is added to a parent.
CQVTPBaseTreeMapNode* CQVTPVisualConstructor::CreateTreeMapItem(const VI::XTreeMapData& record)
{
    const VI::XTreeMapGroup* pRecord = dynamic_cast<const VI::XTreeMapGroup*>(&record);
    // Both the record's tag and its real type must say group. If either does not, the result is a
    // plain leaf with the record's value and label, and any nodes below it are not read.
    if (record.GetName() != VI::s_Tags[VI::T_TreeMapGroup] || pRecord == NULL)
        return new CQVTPTreeMapNode(record.m_dblValue, record.m_strLabel);
    CQVTPTreeMapGroup* pGroup = new CQVTPTreeMapGroup(pRecord->m_brFill, pRecord->m_strLabel, CQVTPColor(1.0, 1.0, 1.0, 1.0));
    pGroup->SetMargin(GroupMargin(pRecord->m_dblMarginHorz), GroupMargin(pRecord->m_dblMarginVert));
    pGroup->m_brText = pRecord->m_brText;
    pGroup->SetTextFormat(&pRecord->m_fmtText);
    // Last first: a group puts a child before its equals, so the children come back in
    // the order they were saved in (the save lists them as the group holds them).
    for (INT_PTR i = pRecord->m_arNodes.GetSize() - 1; i >= 0; i--)
        if (pRecord->m_arNodes[i] != NULL)
            pGroup->AddChild(CreateTreeMapItem(*pRecord->m_arNodes[i]));
    return pGroup;
}

void CQVTPVisualConstructor::ApplyTreeMap(CQVTPTreeMap* pMap, const VI::XElementTreeMap& record)
{
    if (pMap == NULL)
        return;
    ApplyElementBase(pMap, record);
    pMap->SetLayoutType(record.m_nLayoutType);
    // The record's root does not become a node of its own: its margins and fill go to the map, and
    // its children become the top level.
    pMap->SetGroupMargin(CQVTPSize(record.m_Root.m_dblMarginHorz, record.m_Root.m_dblMarginVert));
    pMap->SetFillBrush(record.m_Root.m_brFill);
    for (INT_PTR i = record.m_Root.m_arNodes.GetSize() - 1; i >= 0; i--) // last first, as above
    {
        if (record.m_Root.m_arNodes[i] == NULL)
            continue;
        // A leaf is built before its kind is known, so one found here has to be deleted, as no
        // parent takes it over.
        CQVTPBaseTreeMapNode* pNode = CreateTreeMapItem(*record.m_Root.m_arNodes[i]);
        // The top level holds groups only.
        if (pNode->IsKindOf(RUNTIME_CLASS(CQVTPTreeMapGroup)))
            pMap->AddNode(pNode);
        else
            delete pNode;
    }
}

// Board settings come first, then group captions, caption buttons and tiles. Every item ends the
// same way: custom properties if the record has them, then OnAfterLoad.
void CQVTPVisualConstructor::ApplyWinUITiles(CQVTPWinUITiles* pBoard, const VI::XElementWinUITiles& record)
{
    if (pBoard == NULL)
        return;
    ApplyElementBase(pBoard, record);
    pBoard->SetHorizontalLayout(record.m_bIsHorizontalLayout);
    pBoard->SetRoundedShapes(record.m_bRoundedShapes);
    pBoard->SetHorzMargin(record.m_dblMarginHorz);
    pBoard->SetVertMargin(record.m_dblMarginVert);
    pBoard->SetSquareSize(record.m_sizeSquare);
    pBoard->SetFillBrush(record.m_brFill, FALSE);
    pBoard->SetCaptionForegroundColor(record.m_clrCaption, FALSE);
    pBoard->SetCaption(record.m_strCaption, record.m_dblCaptionHeight);
    {
        CQVTPImage image;
        ApplyImage(image, record.m_imageCustomBadge);
        pBoard->SetCustomBadgeGlyphs(image);
    }
    pBoard->m_bTilesDragAndDrop = record.m_bTilesDnD;
    // A description carries no back button: one the board has is removed.
    pBoard->ShowBackButton(record.m_bNavigationButton, record.m_pNavigationButtonRTC);

    for (INT_PTR i = 0; i < record.m_arGroupCaptions.GetSize(); i++)
    {
        const VI::XWinUIGroupCaption* pRecord = record.m_arGroupCaptions[i];
        if (pRecord == NULL)
            continue;
        // The board supplies the caption object, so it is not deleted here, and a NULL result just
        // skips the record.
        CQVTPWinUITilesGroupCaption* pCaption = pBoard->SetGroupCaption(
            pRecord->m_nGroup, pRecord->m_strName, pRecord->m_clrText, pRecord->m_bIsClickable, pRecord->m_brFill,
            pRecord->m_brOutline);
        if (pCaption == NULL)
            continue;
        ApplyWinUIBase(pCaption, *pRecord);
        if (!pRecord->m_strCustomProps.IsEmpty())
            pCaption->SetCustomProps(pRecord->m_strCustomProps);
        // Called last, even without custom properties, so that the caption sees all its loaded
        // values.
        pCaption->OnAfterLoad();
    }

    for (INT_PTR i = 0; i < record.m_arCaptionButtons.GetSize(); i++)
    {
        const VI::XWinUICaptionButton* pRecord = record.m_arCaptionButtons[i];
        if (pRecord == NULL)
            continue;
        CQVTPWinUITilesCaptionButton* pButton = static_cast<CQVTPWinUITilesCaptionButton*>(
            CreateObjectOfClass(pRecord->m_strRTI, RUNTIME_CLASS(CQVTPWinUITilesCaptionButton)));
        // An unusable class name does not lose the button: a standard one takes its place. The 0
        // passed here is replaced by the record's command ID below.
        if (pButton == NULL)
            pButton = new CQVTPWinUITilesCaptionButton(0);
        ApplyWinUIBase(pButton, *pRecord);
        pButton->m_nCommandID = pRecord->m_nCommandID;
        pButton->SetTextDescription(pRecord->m_strTextDescription);
        CQVTPImage image;
        ApplyImage(image, pRecord->m_Image);
        pButton->SetImage(image);
        // The button is already on the board when its custom properties and OnAfterLoad run; keep
        // this order, since a derived class may rely on it.
        pBoard->AddCaptionButton(pButton);
        if (!pRecord->m_strCustomProps.IsEmpty())
            pButton->SetCustomProps(pRecord->m_strCustomProps);
        pButton->OnAfterLoad();
    }

    for (INT_PTR i = 0; i < record.m_arTiles.GetSize(); i++)
    {
        const VI::XWinUITile* pRecord = record.m_arTiles[i];
        if (pRecord == NULL)
            continue;
        CQVTPWinUITile* pTile =
            static_cast<CQVTPWinUITile*>(CreateObjectOfClass(pRecord->m_strRTI, RUNTIME_CLASS(CQVTPWinUITile)));
        if (pTile != NULL)
        {
            // CreateObject passes no arguments, so the values that the other branch gives to the
            // constructor are set one by one. A value added to one branch is needed in the other
            // too.
            pTile->SetName(pRecord->m_strName);
            pTile->m_clrText = pRecord->m_clrText;
            pTile->m_nType = pRecord->m_nType;
            pTile->SetBorderColor(pRecord->m_clrBorder);
            pTile->m_brFill = pRecord->m_brFill;
            // Clears any hot brush the named class's constructor may have set, so that it does not
            // stay beside a fill taken from the record.
            pTile->m_brFillHot.Empty();
        }
        else
            pTile = new CQVTPWinUITile(pRecord->m_strName, pRecord->m_nType, pRecord->m_clrText, pRecord->m_brFill,
                                       pRecord->m_clrBorder);
        ApplyWinUIBase(pTile, *pRecord);
        pTile->SetBorderWidth(pRecord->m_dblBorderWidth);
        // Each shown badge clears the other two: a custom badge wins over a number, a number
        // over a glyph.
        pTile->SetBadgeGlyph(pRecord->m_nBadgeGlyph);
        pTile->SetBadgeNumber(pRecord->m_nBadgeNumber);
        pTile->SetCustomBadgeGlyph(pRecord->m_nCustomBadge);
        pTile->SetHeader(pRecord->m_strHeader);
        pTile->SetText(pRecord->m_strText);
        pTile->SetImportance(pRecord->m_nImportance);
        CQVTPImage image;
        ApplyImage(image, pRecord->m_Image);
        pTile->SetImage(image, FALSE, 1000, pRecord->m_bStretchImage);
        // Content and badges are in place before the tile joins its group; custom properties and
        // OnAfterLoad follow once it is on the board, as with the buttons.
        pBoard->AddTile(pTile, pRecord->m_nGroup);
        if (!pRecord->m_strCustomProps.IsEmpty())
            pTile->SetCustomProps(pRecord->m_strCustomProps);
        pTile->OnAfterLoad();
    }
}

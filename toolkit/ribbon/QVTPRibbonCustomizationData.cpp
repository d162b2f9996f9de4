// The ribbon's customization record: names, visibility and panel order.
#include "QVTPRibbonCustomizationData.h"

#include "QVTPRibbonElements.h"

#include <algorithm>

namespace
{
// Looks up the name, hidden state and position that a customization record keeps for a ribbon
// category or panel. Categories are found by their own key, panels by the 64-bit key that
// GetPanelKey makes from the panel's and its category's keys, so equal panel keys in different
// categories stay apart. Custom categories and panels carry their names in their own entries,
// which come before the name maps. The lookups leave the record unchanged, but GetOrderedPanels
// fills m_mapPanelIndexes when an index is missing.
template <class Seq, class Value> BOOL Contains(const Seq& seq, Value nValue)
{
    return std::find(seq.begin(), seq.end(), nValue) != seq.end();
}
} // namespace

const CQVTPRibbonCustomPanel* CQVTPRibbonCustomCategory::FindPanel(int nPanelKey) const
{
    for (const CQVTPRibbonCustomPanel& panel : m_arPanels)
        if (panel.m_nKey == nPanelKey)
            return &panel;
    return NULL;
}

// A category with a key of zero or less is not looked up and counts as visible.
BOOL CQVTPRibbonCustomizationData::IsCategoryHidden(const CQVTPRibbonCategory* pCategory) const
{
    if (pCategory == NULL || pCategory->m_nKey <= 0)
        return FALSE;
    return Contains(m_arHiddenCategories, pCategory->m_nKey);
}

// On FALSE strName is left untouched, so the caller can fill in its default beforehand.
BOOL CQVTPRibbonCustomizationData::GetCategoryName(const CQVTPRibbonCategory* pCategory, CString& strName) const
{
    if (pCategory == NULL || pCategory->m_nKey <= 0)
        return FALSE;
    if (const CQVTPRibbonCustomCategory* pCustom = FindCustomCategory(pCategory->m_nKey))
    {
        strName = pCustom->m_strName;
        return TRUE;
    }
    const auto it = m_mapCategoryNames.find(pCategory->m_nKey);
    if (it == m_mapCategoryNames.end())
        return FALSE;
    strName = it->second;
    return TRUE;
}

const CQVTPRibbonCustomCategory* CQVTPRibbonCustomizationData::FindCustomCategory(int nKey) const
{
    for (const CQVTPRibbonCustomCategory& category : m_arCustomCategories)
        if (category.m_nKey == nKey)
            return &category;
    return NULL;
}

// Searches the panels in m_mapCustomPanels first and then those of the custom categories; the
// first match wins.
const CQVTPRibbonCustomPanel* CQVTPRibbonCustomizationData::FindCustomPanel(int nPanelKey) const
{
    if (nPanelKey <= 0)
        return NULL;
    // Taken by reference, because the address returned must be that of the stored entry and not of
    // a copy.
    for (const auto& entry : m_mapCustomPanels)
        if (entry.second.m_nKey == nPanelKey)
            return &entry.second;
    for (const CQVTPRibbonCustomCategory& category : m_arCustomCategories)
        if (const CQVTPRibbonCustomPanel* pPanel = category.FindPanel(nPanelKey))
            return pPanel;
    return NULL;
}

const CQVTPRibbonCustomPanel* CQVTPRibbonCustomizationData::FindCustomPanelInCategory(int nCategoryKey,
                                                                                       int nPanelKey) const
{
    const CQVTPRibbonCustomCategory* pCategory = FindCustomCategory(nCategoryKey);
    return pCategory != NULL ? pCategory->FindPanel(nPanelKey) : NULL;
}

// In a custom category the category's own entry comes first, so a panel with the same key
// elsewhere does not hide it. Panels that are not custom have no entry.
const CQVTPRibbonCustomPanel* CQVTPRibbonCustomizationData::FindPanelEntry(const CQVTPRibbonPanel* pPanel) const
{
    if (pPanel == NULL || !pPanel->m_bIsCustom)
        return NULL;
    const CQVTPRibbonCategory* pCategory = pPanel->m_pParent;
    if (pCategory != NULL && pCategory->m_bIsCustom)
        if (const CQVTPRibbonCustomPanel* pEntry = FindCustomPanelInCategory(pCategory->m_nKey, pPanel->m_nKey))
            return pEntry;
    return FindCustomPanel(pPanel->m_nKey);
}

BOOL CQVTPRibbonCustomizationData::GetPanelName(const CQVTPRibbonPanel* pPanel, CString& strName) const
{
    if (const CQVTPRibbonCustomPanel* pEntry = FindPanelEntry(pPanel))
    {
        strName = pEntry->m_strName;
        return TRUE;
    }
    const LONGLONG nKey = GetPanelKey(pPanel);
    if (nKey == -1)
        return FALSE;
    const auto it = m_mapPanelNames.find(nKey);
    if (it == m_mapPanelNames.end())
        return FALSE;
    strName = it->second;
    return TRUE;
}

// Panel key 3 in category 2 gives 3 * 65536 + 2 = 196610. Valid keys are not negative, so -1 is
// free to mean no key. A category key of 0 is accepted here, a panel key of 0 is not.
LONGLONG CQVTPRibbonCustomizationData::GetPanelKey(const CQVTPRibbonPanel* pPanel)
{
    if (pPanel == NULL || pPanel->m_nKey <= 0 || pPanel->m_pParent == NULL ||
        pPanel->m_pParent->m_nKey < 0)
        return -1;
    // Panel key in bits 16-46, the category key's low half below, its high half (15 bits,
    // the key is not negative) from bit 47.
    const LONGLONG nCategory = pPanel->m_pParent->m_nKey;
    return ((LONGLONG)pPanel->m_nKey << 16) | (nCategory & 0xFFFF) | ((nCategory >> 16) << 47);
}

BOOL CQVTPRibbonCustomizationData::IsPanelHidden(const CQVTPRibbonPanel* pPanel) const
{
    const LONGLONG nKey = GetPanelKey(pPanel);
    return nKey != -1 && Contains(m_arHiddenPanels, nKey);
}

// Returns -1 both for a panel without a key and for one that has no index yet.
int CQVTPRibbonCustomizationData::GetPanelIndex(const CQVTPRibbonPanel* pPanel) const
{
    const LONGLONG nKey = GetPanelKey(pPanel);
    if (nKey == -1)
        return -1;
    const auto it = m_mapPanelIndexes.find(nKey);
    return it == m_mapPanelIndexes.end() ? -1 : it->second;
}

// The two arrays must be different objects, since arOrdered is emptied before arPanels is read.
void CQVTPRibbonCustomizationData::GetOrderedPanels(const CArray<CQVTPRibbonPanel*, CQVTPRibbonPanel*>& arPanels,
                                                    CArray<CQVTPRibbonPanel*, CQVTPRibbonPanel*>& arOrdered)
{
    arOrdered.RemoveAll();
    const int nCount = (int)arPanels.GetSize();
    if (nCount == 0)
        return;

    BOOL bMissing = FALSE;
    // One panel without an index is enough to number all of them again in the order of arPanels.
    for (int i = 0; i < nCount && !bMissing; i++)
        bMissing = GetPanelIndex(arPanels[i]) == -1;
    if (bMissing)
    {
        // Hidden panels use up no number.
        int nNext = 0;
        for (int i = 0; i < nCount; i++)
        {
            const LONGLONG nKey = GetPanelKey(arPanels[i]);
            // With the second of three panels hidden, the first gets 0, the second
            // HiddenPanelIndex and the third 1.
            if (nKey != -1)
                m_mapPanelIndexes[nKey] = IsPanelHidden(arPanels[i]) ? (int)HiddenPanelIndex : nNext++;
        }
    }

    // An insertion sort: each panel goes before the first one with a greater index, so indexes 2,
    // 0, 1 come out as 0, 1, 2. Panels with equal indexes keep their order, and those without a
    // key, at -1, stay in the result.
    for (int i = 0; i < nCount; i++)
    {
        const int nIndex = GetPanelIndex(arPanels[i]);
        int nInsert = (int)arOrdered.GetSize();
        for (int j = 0; j < (int)arOrdered.GetSize(); j++)
            if (GetPanelIndex(arOrdered[j]) > nIndex)
            {
                nInsert = j;
                break;
            }
        arOrdered.InsertAt(nInsert, arPanels[i]);
    }
}

// What the user changed on the ribbon: hidden and renamed categories and panels, custom
// categories and panels, and the order of the panels inside their categories. The ribbon
// bar holds one; categories and panels read it while they lay out and draw. Memory only.
#ifndef VORNA_TOOLKIT_QVTPRIBBONCUSTOMIZATIONDATA_H
#define VORNA_TOOLKIT_QVTPRIBBONCUSTOMIZATIONDATA_H

#include <afxcoll.h>

#include <map>
#include <vector>

class CQVTPRibbonCategory;
class CQVTPRibbonPanel;

// A panel the user made: its key and name.
struct CQVTPRibbonCustomPanel
{
    int m_nKey = -1;
    CString m_strName;
};

// A category the user made, with its panels.
struct CQVTPRibbonCustomCategory
{
    int m_nKey = -1;
    CString m_strName;
    std::vector<CQVTPRibbonCustomPanel> m_arPanels;

    const CQVTPRibbonCustomPanel* FindPanel(int nPanelKey) const;
};

class CQVTPRibbonCustomizationData
{
public:
    BOOL IsCategoryHidden(const CQVTPRibbonCategory* pCategory) const;
    BOOL GetCategoryName(const CQVTPRibbonCategory* pCategory, CString& strName) const;
    const CQVTPRibbonCustomCategory* FindCustomCategory(int nKey) const;
    const CQVTPRibbonCustomPanel* FindCustomPanel(int nPanelKey) const;
    const CQVTPRibbonCustomPanel* FindCustomPanelInCategory(int nCategoryKey, int nPanelKey) const;
    const CQVTPRibbonCustomPanel* FindPanelEntry(const CQVTPRibbonPanel* pPanel) const;
    BOOL GetPanelName(const CQVTPRibbonPanel* pPanel, CString& strName) const;
    // (panel key << 16) | (category key & 0xFFFF), with the category key's upper bits above
    // the panel key (bit 47 on), so that every pair of keys has its own identity; -1 without
    // a panel key above 0 or a category with a key of 0 or more.
    static LONGLONG GetPanelKey(const CQVTPRibbonPanel* pPanel);
    BOOL IsPanelHidden(const CQVTPRibbonPanel* pPanel) const;
    int GetPanelIndex(const CQVTPRibbonPanel* pPanel) const;
    // The panels sorted by their stored positions; missing positions are numbered first.
    void GetOrderedPanels(const CArray<CQVTPRibbonPanel*, CQVTPRibbonPanel*>& arPanels,
                          CArray<CQVTPRibbonPanel*, CQVTPRibbonPanel*>& arOrdered);

    // The position a hidden panel gets: after every shown one.
    enum { HiddenPanelIndex = 9999 };

    std::vector<int> m_arHiddenCategories;
    std::map<int, CString> m_mapCategoryNames;
    std::vector<CQVTPRibbonCustomCategory> m_arCustomCategories;
    std::vector<LONGLONG> m_arHiddenPanels; // panel identities
    std::map<LONGLONG, int> m_mapPanelIndexes; // panel identity -> position
    std::map<LONGLONG, CString> m_mapPanelNames; // panel identity -> name
    std::map<int, CQVTPRibbonCustomPanel> m_mapCustomPanels;
};

#endif  // VORNA_TOOLKIT_QVTPRIBBONCUSTOMIZATIONDATA_H

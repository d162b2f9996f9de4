// Where a bar was last docked and where it last floated, so that it can be put back. The
// containers of the slider tree are reference-counted: a recent place keeps its container
// alive until it stores another place or is copied over.
#ifndef VORNA_TOOLKIT_QVTPRECENTDOCKINFO_H
#define VORNA_TOOLKIT_QVTPRECENTDOCKINFO_H

#include <afx.h>
#include <afxcoll.h>

class CQVTPBarContainer;
class CQVTPBaseControlBar;
class CQVTPDockingControlBar;
class CQVTPSlider;

class CQVTPRecentContainerInfo : public CObject
{
public:
    CQVTPRecentContainerInfo();
    ~CQVTPRecentContainerInfo() override {}

    virtual void StoreDockInfo(CQVTPBarContainer* pContainer, CQVTPDockingControlBar* pPane,
                               CQVTPDockingControlBar* pTabbedPane = NULL);
    // Counted copy: the other's containers gain a reference, the own ones lose one.
    virtual void SetInfo(const CQVTPRecentContainerInfo& other);
    // Lets both containers go (the owning bar's teardown).
    void ReleaseContainers();
    CQVTPRecentContainerInfo& operator=(const CQVTPRecentContainerInfo& other)
    {
        SetInfo(other);
        return *this;
    }

    CQVTPBarContainer* m_pRecentBarContainer;
    CRect m_rectDockedRect;
    int m_nRecentPercent;
    BOOL m_bIsRecentLeftBar;
    CList<UINT, UINT> m_lstRecentListOfBars;
    CQVTPBarContainer* m_pRecentContainerOfTabWnd;

private:
    CQVTPRecentContainerInfo(const CQVTPRecentContainerInfo&) = delete;
};

class CQVTPRecentDockInfo : public CObject
{
public:
    explicit CQVTPRecentDockInfo(CQVTPBaseControlBar* pBar);
    ~CQVTPRecentDockInfo() override {}

    virtual void StoreDockInfo(CQVTPBarContainer* pContainer, CQVTPDockingControlBar* pTabbedPane = NULL);
    virtual void SetInfo(BOOL bDocked, CQVTPRecentDockInfo& other);
    // Copies everything; the places are copied with their references counted.
    CQVTPRecentDockInfo& operator=(const CQVTPRecentDockInfo& other);

    CQVTPBarContainer* GetRecentContainer(BOOL bDocked) const
    {
        return Place(bDocked).m_pRecentBarContainer;
    }
    CQVTPBarContainer* GetRecentTabContainer(BOOL bDocked) const
    {
        return Place(bDocked).m_pRecentContainerOfTabWnd;
    }
    CRect* GetRecentRect(BOOL bDocked) { return &Place(bDocked).m_rectDockedRect; }
    int GetRecentProportion(BOOL bDocked) const { return Place(bDocked).m_nRecentPercent; }
    BOOL GetRecentLeftBar(BOOL bDocked) const { return Place(bDocked).m_bIsRecentLeftBar; }
    CList<UINT, UINT>* GetRecentIdList(BOOL bDocked) { return &Place(bDocked).m_lstRecentListOfBars; }
    void SetRecentIdList(const CList<UINT, UINT>& list, BOOL bDocked);
    // Null when the slider's window is gone or is no slider.
    CQVTPSlider* GetRecentSlider() const;

    CRect m_rectRecentFloatingRect;
    DWORD m_dwRecentAlignmentToFrame;
    int m_nRecentRowIndex;
    CQVTPBaseControlBar* m_pRecentDockBar;
    void* m_pRecentDockBarRow;
    int m_nRecentTabNumber;
    HWND m_hRecentDefaultSlider;
    HWND m_hRecentMiniFrame;
    CQVTPRecentContainerInfo m_recentSliderInfo;
    CQVTPRecentContainerInfo m_recentMiniFrameInfo;
    CQVTPBaseControlBar* m_pBar;

private:
    const CQVTPRecentContainerInfo& Place(BOOL bDocked) const
    {
        return bDocked ? m_recentSliderInfo : m_recentMiniFrameInfo;
    }
    CQVTPRecentContainerInfo& Place(BOOL bDocked) { return bDocked ? m_recentSliderInfo : m_recentMiniFrameInfo; }
    CQVTPRecentDockInfo(const CQVTPRecentDockInfo&) = delete;
};

#endif  // VORNA_TOOLKIT_QVTPRECENTDOCKINFO_H

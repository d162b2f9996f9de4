// The tile board: a full-screen launcher of tiles in groups under a caption strip with a
// title and caption buttons. Tiles show a name, a header, wrapping text, an image (which
// may fade in), a badge and a border in three sizes; clicking one tells the owner window or
// opens a view window in place of the tiles with a back button in the strip. The board
// scrolls along one axis with its own scroll bar, takes the keyboard, lets tiles be
// reordered by dragging, and answers screen readers with its items as children.
#ifndef VORNA_TOOLKIT_QVTPWINUITILES_H
#define VORNA_TOOLKIT_QVTPWINUITILES_H

#include "QVTPBaseVisualObject.h"
#include "QVTPVisualScrollBar.h"

class CQVTPWinUITiles;

// Anything the board places: tiles, group captions and caption buttons.
class CQVTPWinUIBaseObject : public CObject
{
    DECLARE_DYNAMIC(CQVTPWinUIBaseObject)
public:
    CQVTPWinUIBaseObject();
    virtual ~CQVTPWinUIBaseObject() {}

    virtual void OnDraw(CQVTPWinUITiles* pBoard, CQVTPGraphicsManager* pGM, BOOL bFlag1, BOOL bFlag2) = 0;
    virtual void OnPosChanged(const CQVTPRect& /*rectOld*/) {}
    // The view window of the item, created over the board's tile area (null without one).
    virtual CWnd* CreateView(CQVTPWinUITiles* pBoard);
    virtual BOOL IsWide() const { return FALSE; }
    virtual BOOL IsLarge() const { return FALSE; }
    virtual CString GetAccName() const { return m_strName; }
    virtual CString GetAccValue() const { return CString(); }
    virtual CString GetAccDescription() const { return CString(); }
    virtual int GetAccRole() const { return ROLE_SYSTEM_PUSHBUTTON; }
    virtual CString GetAccDefaultAction() const { return L"Open"; }
    virtual int GetAccState() const { return 0; }
    // Hooks of the saved customisation; nothing here.
    virtual void GetCustomProps(CString& /*strProps*/) {}
    virtual void SetCustomProps(const CString& /*strProps*/) {}
    virtual void OnAfterLoad() {}

    void SetName(const CString& str) { m_strName = str; }
    void SetToolTip(const CString& str) { m_strToolTip = str; }
    void SetDescription(const CString& str) { m_strDescription = str; }
    // A null caption stores an empty one.
    void SetView(CRuntimeClass* pViewClass, UINT nViewResID = 0, LPCTSTR lpszViewCaption = NULL);
    // Hiding empties the rectangle; the owner lays out again.
    void SetVisible(BOOL bSet);

    CQVTPWinUITiles* GetOwner() const { return m_pOwner; }
    const CString& GetName() const { return m_strName; }
    BOOL IsVisible() const { return m_bIsVisible; }
    const CQVTPRect& GetRect() const { return m_rect; }
    void SetRect(const CQVTPRect& rect) { m_rect = rect; }
    const CQVTPColor& GetTextColor() const { return m_clrText; }
    void SetTextColor(const CQVTPColor& clr) { m_clrText = clr; }
    const CString& GetToolTip() const { return m_strToolTip; }
    const CString& GetDescription() const { return m_strDescription; }
    CRuntimeClass* GetViewClass() const { return m_pViewClass; }
    UINT GetViewResID() const { return m_nViewResID; }
    const CString& GetViewCaption() const { return m_strViewCaption; }

protected:
    friend class CQVTPWinUITiles;

    CQVTPWinUITiles* m_pOwner;
    CString m_strName;
    BOOL m_bIsVisible;
    CQVTPRect m_rect;
    CQVTPColor m_clrText;
    CString m_strToolTip;
    CString m_strDescription;
    CRuntimeClass* m_pViewClass;
    UINT m_nViewResID;
    CString m_strViewCaption;
};

class CQVTPWinUITile : public CQVTPWinUIBaseObject
{
    DECLARE_DYNCREATE(CQVTPWinUITile)
    friend class CQVTPVisualConstructor;
    friend class CQVTPVisualCollector;
public:
    enum { TILE_REGULAR = 0, TILE_WIDE = 1, TILE_LARGE = 2 };
    // Cell size of a badge glyph in its strip.
    enum { BADGE_GLYPH_SIZE = 15 };

    CQVTPWinUITile();
    CQVTPWinUITile(const CString& strName, int nType, const CQVTPColor& clrText = CQVTPColor(),
                   const CQVTPBrush& brFill = CQVTPBrush(), const CQVTPColor& clrBorder = CQVTPColor());
    ~CQVTPWinUITile() override;

    void OnDraw(CQVTPWinUITiles* pBoard, CQVTPGraphicsManager* pGM, BOOL bFocused, BOOL bHot) override;
    BOOL IsWide() const override { return m_nType == TILE_WIDE || m_nType == TILE_LARGE; }
    BOOL IsLarge() const override { return m_nType == TILE_LARGE; }

    virtual void OnDrawName(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPTextFormat& tf,
                            const CQVTPColor& clr);
    virtual CQVTPSize GetNameSize(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, double dblWidth);
    virtual void OnDrawBadge(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPTextFormat& tf,
                             const CQVTPColor& clr);
    virtual CQVTPSize GetBadgeSize(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf);
    virtual void OnDrawHeader(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPTextFormat& tf,
                              const CQVTPColor& clr);
    virtual CQVTPSize GetHeaderSize(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, double dblWidth);
    virtual void OnDrawText(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, const CQVTPTextFormat& tf,
                            const CQVTPColor& clr);
    virtual CQVTPSize GetTextSize(CQVTPGraphicsManager* pGM, const CQVTPTextFormat& tf, double dblWidth);
    virtual void OnDrawImage(CQVTPGraphicsManager* pGM, const CQVTPRect& rect);
    virtual CQVTPSize GetImageSize(CQVTPGraphicsManager* pGM);
    // One fade-in step; TRUE when the image is fully shown.
    virtual BOOL OnAnimationStep();

    // The cell the layout gives the tile (the square size, doubled as the kind asks).
    CQVTPSize GetSize() const;

    void SetHeader(const CString& str) { m_strHeader = str; }
    void SetText(const CString& str) { m_strText = str; }
    // Setting one badge to a valid value resets the other two.
    void SetBadgeNumber(int nNumber);
    void SetBadgeGlyph(int nIndex);
    void SetCustomBadgeGlyph(int nIndex);
    void SetGroup(int nGroup, BOOL bRedraw = FALSE);
    void SetImportance(int nImportance) { m_nImportance = nImportance; }
    // The focus border is the colour darkened for light colours, paled for dark ones.
    void SetBorderColor(const CQVTPColor& clr);
    void SetBorderWidth(double dbl) { m_dblBorderWidth = dbl; }
    // With bFadeIn (and an owner) the image fades in over the time in 50 ms ticks.
    void SetImage(const CQVTPImage& image, BOOL bFadeIn = FALSE, int nTime = 1000, BOOL bStretch = FALSE);
    void StopFadeAnimation();

    int GetType() const { return m_nType; }
    int GetGroup() const { return m_nGroup; }
    int GetImportance() const { return m_nImportance; }
    int GetBadgeNumber() const { return m_nBadgeNumber; }
    int GetBadgeGlyph() const { return m_nBadgeGlyph; }
    int GetCustomBadgeGlyph() const { return m_nCustomBadgeGlyph; }
    const CString& GetHeader() const { return m_strHeader; }
    const CString& GetText() const { return m_strText; }
    const CQVTPImage& GetImage() const { return m_Image; }
    double GetImageOpacity() const { return m_dblImageOpacity; }
    double GetOpacityStep() const { return m_dblOpacityStep; }
    UINT_PTR GetFadeTimerID() const { return m_nFadeTimerID; }
    const CQVTPBrush& GetFillBrush() const { return m_brFill; }
    const CQVTPBrush& GetHotFillBrush() const { return m_brFillHot; }
    const CQVTPColor& GetBorderColor() const { return m_clrBorder; }
    const CQVTPColor& GetFocusBorderColor() const { return m_clrBorderFocus; }

    // The fade timers' procedure (thread timers without a window, one map for all boards).
    static void CALLBACK FadeTimerProc(HWND hWnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
    static CQVTPWinUITile* FindByFadeTimer(UINT_PTR idEvent);

    double m_dblHorzInnerMargin;
    double m_dblVertInnerMargin;

protected:
    friend class CQVTPWinUITiles;

    int m_nBadgeNumber;
    int m_nBadgeGlyph;
    int m_nCustomBadgeGlyph;
    CString m_strHeader;
    CString m_strText;
    CQVTPImage m_Image;
    BOOL m_bStretchImage;
    double m_dblImageOpacity;
    double m_dblOpacityStep;
    int m_nGroup;
    int m_nImportance;
    int m_nType;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brFillHot;
    CQVTPColor m_clrBorder;
    CQVTPColor m_clrBorderFocus;
    double m_dblBorderWidth;
    UINT_PTR m_nFadeTimerID;
};

class CQVTPWinUITilesGroupCaption : public CQVTPWinUIBaseObject
{
    DECLARE_DYNCREATE(CQVTPWinUITilesGroupCaption)
public:
    explicit CQVTPWinUITilesGroupCaption(int nGroup = -1);

    void OnDraw(CQVTPWinUITiles* pBoard, CQVTPGraphicsManager* pGM, BOOL bPressed, BOOL bHot) override;
    int GetAccRole() const override { return ROLE_SYSTEM_GROUPING; }

    int GetGroup() const { return m_nGroup; }
    BOOL IsClickable() const { return m_bIsClickable; }
    const CQVTPRect& GetGroupRect() const { return m_rectGroup; }

    int m_nGroup;
    BOOL m_bIsClickable;
    CQVTPRect m_rectGroup;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brOutline;
};

class CQVTPWinUITilesCaptionButton : public CQVTPWinUIBaseObject
{
    DECLARE_DYNCREATE(CQVTPWinUITilesCaptionButton)
    friend class CQVTPVisualConstructor;
    friend class CQVTPVisualCollector;
public:
    explicit CQVTPWinUITilesCaptionButton(UINT nCommandID = 0);

    void OnDraw(CQVTPWinUITiles* pBoard, CQVTPGraphicsManager* pGM, BOOL bPressed, BOOL bHot) override;
    virtual CQVTPSize GetSize(CQVTPGraphicsManager* pGM);
    virtual BOOL IsRightAligned() const { return TRUE; }

    void SetTextDescription(const CString& str) { m_strTextDescription = str; }
    void SetImage(const CQVTPImage& image) { m_Image = image; }
    UINT GetCommandID() const { return m_nCommandID; }
    const CString& GetTextDescription() const { return m_strTextDescription; }

protected:
    UINT m_nCommandID;
    CQVTPImage m_Image;
    CString m_strTextDescription;
    double m_dblNameHeight;
    double m_dblTextBlockHeight;
};

// The back button: the second cell of the navigation image, at the left of the strip.
class CQVTPWinUITilesNavigationButton : public CQVTPWinUITilesCaptionButton
{
    DECLARE_DYNCREATE(CQVTPWinUITilesNavigationButton)
public:
    CQVTPWinUITilesNavigationButton() {}

    void OnDraw(CQVTPWinUITiles* pBoard, CQVTPGraphicsManager* pGM, BOOL bPressed, BOOL bHot) override;
    CQVTPSize GetSize(CQVTPGraphicsManager*) override { return CQVTPSize(34.0, 34.0); }
    BOOL IsRightAligned() const override { return FALSE; }
};

class CQVTPWinUITiles : public CQVTPBaseVisualObject
{
    DECLARE_DYNCREATE(CQVTPWinUITiles)
    friend class CQVTPVisualConstructor;
    friend class CQVTPVisualCollector;
public:
    // Resources: the standard badge glyphs (15 x 15 cells) and the navigation image
    // (32 x 32 cells, the second one drawn).
    enum { IDB_BADGE_GLYPHS = 17278, IDB_NAVIGATION = 17286, IDS_BACK = 17020 };

    explicit CQVTPWinUITiles(CQVTPVisualContainer* pContainer = NULL);
    ~CQVTPWinUITiles() override;

    // ---- accessibility (child 0 the board, then the view window, then the items) ----
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    // ---- visual object ----
    void SetRect(const CQVTPRect& rect, BOOL bRedraw = FALSE) override;
    void OnDraw(CQVTPGraphicsManager* pGM, const CQVTPRect& rectClip, DWORD dwFlags = DRAW_ALL) override;
    BOOL OnMouseDown(int nButton, const CQVTPPoint& pt) override;
    void OnMouseUp(int nButton, const CQVTPPoint& pt) override;
    void OnMouseMove(const CQVTPPoint& pt) override;
    void OnMouseLeave() override;
    BOOL OnMouseWheel(const CQVTPPoint& pt, short zDelta) override;
    BOOL OnSetMouseCursor(const CQVTPPoint& pt) override;
    void OnCancelMode() override;
    BOOL OnGetToolTip(const CQVTPPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL GetGestureConfig(CQVTPGestureConfig& config) override;
    BOOL OnGesturePan(const CQVTPPoint& ptFrom, const CQVTPPoint& ptTo, CQVTPSize& sizeOverPan) override;
    BOOL OnKeyboardDown(UINT nChar, BOOL bShift, BOOL bCtrl) override;
    void OnScaleRatioChanged(const CQVTPSize& sizeScaleRatioOld) override;
    void OnAutoRepeat(UINT nID, const CQVTPPoint& pt) override;
    void OnScroll(CQVTPVisualScrollBar* pScrollBar, double dblDelta) override;

    // ---- the board's own slots ----
    virtual void CloseView();
    // The board's description as the value "CustomizationData" under GetStateKey. LoadState
    // answers FALSE and changes nothing when the value is missing, empty or not a board's
    // whole description; the back button is not kept. SaveState answers 0 in all cases.
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual void OnDrawGroup(CQVTPGraphicsManager* pGM, const CQVTPRect& rect, CQVTPWinUITilesGroupCaption* pCaption);
    virtual void OnDrawCaption(CQVTPGraphicsManager* pGM, const CQVTPRect& rect);
    virtual void OnDrawGroupCaption(CQVTPGraphicsManager* pGM, CQVTPWinUITilesGroupCaption* pCaption, BOOL bHot,
                                    BOOL bPressed);
    virtual void OnDrawCaptionButton(CQVTPGraphicsManager* pGM, CQVTPWinUITilesCaptionButton* pButton, BOOL bHot,
                                     BOOL bPressed);
    virtual double GetCaptionHeight(CQVTPGraphicsManager* pGM);
    virtual BOOL OnClickItem(CQVTPWinUIBaseObject* pItem);
    virtual void OnClickTile(CQVTPWinUITile* pTile);
    virtual void OnClickGroupCaption(CQVTPWinUITilesGroupCaption* pCaption);
    virtual void OnClickCaptionButton(CQVTPWinUITilesCaptionButton* pButton);
    virtual CQVTPSize GetGroupCaptionSize(CQVTPGraphicsManager* pGM, int nGroup);
    virtual CQVTPWinUITilesGroupCaption* CreateGroupCaption(int nGroup);
    virtual BOOL OpenView(CQVTPWinUIBaseObject* pItem);
    // A view window of a class the board does not know; nothing is created here.
    virtual BOOL OnCreateCustomView(CWnd* /*pWndView*/, CQVTPWinUIBaseObject* /*pItem*/) { return FALSE; }
    virtual void NotifyAccessibleFocus(CQVTPWinUIBaseObject* pItem);

    // ---- model ----
    void AddTile(CQVTPWinUITile* pTile, int nGroup = 0);
    void AddCaptionButton(CQVTPWinUITilesCaptionButton* pButton);
    // A null name deletes the group's caption and answers null.
    CQVTPWinUITilesGroupCaption* SetGroupCaption(int nGroup, LPCTSTR lpszName, const CQVTPColor& clrText = CQVTPColor(),
                                                 BOOL bIsClickable = FALSE, const CQVTPBrush& brFill = CQVTPBrush(),
                                                 const CQVTPBrush& brOutline = CQVTPBrush());
    CQVTPWinUITilesGroupCaption* FindGroupCaption(int nGroup) const;
    // A class that does not make navigation buttons gives the standard back button.
    void ShowBackButton(BOOL bShow = TRUE, CRuntimeClass* pNavButtonClass = NULL);
    BOOL IsBackButtonShown() const { return m_bShowBackButton; }
    void SetCaption(const CString& strCaption, double dblExtraHeight = 0.0);
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaptionForegroundColor(const CQVTPColor& clr, BOOL bRedraw = FALSE);
    void SetFillBrush(const CQVTPBrush& brush, BOOL bRedraw = FALSE);
    void SetCustomBadgeGlyphs(const CQVTPImage& image) { m_CustomBadgeGlyphs = image; }
    void SetHorizontalLayout(BOOL bSet = TRUE);
    BOOL IsHorizontalLayout() const { return m_bIsHorizontalLayout; }
    void SetRoundedShapes(BOOL bSet = TRUE) { m_bRoundedShapes = bSet; }
    BOOL IsRoundedShapes() const { return m_bRoundedShapes; }
    void SetHorzMargin(double dbl);
    void SetVertMargin(double dbl);
    void SetSquareSize(const CQVTPSize& size);
    double GetHorzMargin() const { return m_dblHorzMargin; }
    double GetVertMargin() const { return m_dblVertMargin; }
    const CQVTPSize& GetSquareSize() const { return m_sizeSquare; }
    double GetCornerRadius() const { return m_dblCornerRadius; }
    void SetFocusedItem(CQVTPWinUIBaseObject* pItem);
    void FocusItem(CQVTPWinUIBaseObject* pItem) { SetFocusedItem(pItem); }
    void RemoveAll();
    void EnsureVisible(CQVTPWinUIBaseObject* pItem);
    BOOL IsItemVisible(CQVTPWinUIBaseObject* pItem) const;

    // ---- state ----
    // Lays the board out now with the manager's measures (the drawing does so when dirty).
    void RecalcLayout(CQVTPGraphicsManager* pGM);
    // The item under the point: caption buttons, clickable group captions, then tiles.
    CQVTPWinUIBaseObject* HitTest(const CQVTPPoint& pt) const;
    CQVTPWinUITile* HitTestTile(const CQVTPPoint& pt) const;
    BOOL IsDragging() const { return m_pPressed != NULL && !(m_ptDrag.x == -1.0 && m_ptDrag.y == -1.0 && m_ptDrag.z == 0.0); }
    const CQVTPPoint& GetDragPos() const { return m_ptDrag; }
    int GetTileCount() const { return (int)m_lstTiles.GetSize(); }
    CQVTPWinUITile* GetTile(int i) const { return m_lstTiles[i]; }
    int GetDisplayCount() const { return (int)m_lstDisplay.GetSize(); }
    CQVTPWinUITile* GetDisplayTile(int i) const { return m_lstDisplay[i]; }
    int GetCaptionButtonCount() const { return (int)m_lstCaptionButtons.GetSize(); }
    CQVTPWinUITilesCaptionButton* GetCaptionButton(int i) const { return m_lstCaptionButtons[i]; }
    int GetGroupCaptionCount() const { return (int)m_lstGroupCaptions.GetSize(); }
    CQVTPWinUITilesGroupCaption* GetGroupCaption(int i) const { return m_lstGroupCaptions[i]; }
    int GetAccItemCount() const { return (int)m_lstAccItems.GetSize(); }
    CQVTPWinUIBaseObject* GetAccItem(int i) const { return m_lstAccItems[i]; }
    // The accessible child id of an item: 0 for a hidden or unknown one.
    int GetAccChildId(CQVTPWinUIBaseObject* pItem) const;
    CQVTPWinUIBaseObject* GetHotItem() const { return m_pHot; }
    CQVTPWinUIBaseObject* GetPressedItem() const { return m_pPressed; }
    CQVTPWinUIBaseObject* GetFocusedItem() const { return m_pFocused; }
    CQVTPWinUIBaseObject* GetViewItem() const { return m_pViewItem; }
    CWnd* GetViewWnd() const { return m_pWndView; }
    const CQVTPRect& GetTilesArea() const { return m_rectTiles; }
    const CQVTPRect& GetCaptionArea() const { return m_rectCaption; }
    double GetContentExtent() const { return m_dblContentExtent; }
    CQVTPVisualScrollBar& GetScrollBar() { return m_ScrollBar; }
    // The settings key of the saved customisation.
    CString GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;

    // ---- looks, read by the items while they draw ----
    const CQVTPTextFormat& GetCaptionTextFormat() const { return m_tfCaption; }
    const CQVTPTextFormat& GetGroupCaptionTextFormat() const { return m_tfGroupCaption; }
    const CQVTPTextFormat& GetCaptionButtonTextFormat() const { return m_tfCaptionButton; }
    const CQVTPTextFormat& GetTileHeaderTextFormat() const { return m_tfTileHeader; }
    const CQVTPTextFormat& GetTileNameTextFormat() const { return m_tfTileName; }
    const CQVTPTextFormat& GetBadgeTextFormat() const { return m_tfBadge; }
    const CQVTPTextFormat& GetTileTextFormat() const { return m_tfTileText; }
    const CQVTPBrush& GetFillBrush() const { return m_brFill; }
    const CQVTPBrush& GetFocusBrush() const { return m_brFocus; }
    const CQVTPStrokeStyle& GetFocusStrokeStyle() const { return m_FocusStrokeStyle; }
    const CQVTPBrush& GetCaptionTextBrush() const { return m_brCaptionText; }
    const CQVTPBrush& GetTileFillBrush() const { return m_brTileFill; }
    const CQVTPBrush& GetTileHotFillBrush() const { return m_brTileFillHot; }
    const CQVTPColor& GetDefaultTextColor() const { return m_clrText; }
    const CQVTPImage& GetBadgeGlyphs() const { return m_BadgeGlyphs; }
    const CQVTPImage& GetCustomBadgeGlyphs() const { return m_CustomBadgeGlyphs; }
    // The navigation strip with its transparent backdrop keyed out.
    const CQVTPImage& GetNavigationImage();

    // Set by the loader of the customisation; lets tiles be reordered by dragging.
    BOOL m_bTilesDragAndDrop;

protected:
    void RedrawItem(CQVTPWinUIBaseObject* pItem);
    void UpdateScrollBar(double dblCaptionHeight);
    void EndDrag(BOOL bCommit);
    CWnd* GetMessageTarget() const;
    void PostToTarget(UINT nMessage, LPARAM lParam);
    void SendToTarget(UINT nMessage, LPARAM lParam);
    CQVTPWinUIBaseObject* ItemFromChild(const VARIANT& varChild) const;
    int FirstItemChild() const { return m_pWndView != NULL ? 2 : 1; }
    CQVTPWinUITile* FirstVisibleTile(BOOL bNonEmpty = FALSE, int nGroup = INT_MIN) const;
    CQVTPWinUITile* LastVisibleTile() const;
    CQVTPWinUIBaseObject* ProbeTile(double x, double y) const;
    void ScrollLines(BOOL bForward, int nLines);
    BOOL IsItemVisibleOnAxis(const CQVTPRect& rect) const;
    void DestroyViewWindow();
    BOOL IsLayoutUpToDate() const { return !m_bIsDirty; }
    // Lays out with the host window's own manager when it has one.
    void RecalcLayoutFromHost();

    BOOL m_bIsHorizontalLayout;
    BOOL m_bRoundedShapes;
    CArray<CQVTPWinUITile*, CQVTPWinUITile*> m_lstTiles;
    CArray<CQVTPWinUITile*, CQVTPWinUITile*> m_lstDisplay;
    CQVTPWinUIBaseObject* m_pHot;
    CQVTPWinUIBaseObject* m_pPressed;
    CQVTPWinUIBaseObject* m_pFocused;
    CQVTPWinUIBaseObject* m_pViewItem;
    BOOL m_bViewFromFocused;
    CQVTPPoint m_ptDrag;
    CQVTPPoint m_ptDragOffset;
    BOOL m_bMovedDuringDrag;
    CArray<CQVTPWinUITilesGroupCaption*, CQVTPWinUITilesGroupCaption*> m_lstGroupCaptions;
    CArray<CQVTPWinUITilesCaptionButton*, CQVTPWinUITilesCaptionButton*> m_lstCaptionButtons;
    CArray<CQVTPWinUIBaseObject*, CQVTPWinUIBaseObject*> m_lstAccItems;
    BOOL m_bShowBackButton;
    double m_dblHorzMargin, m_dblHorzMarginOriginal;
    double m_dblVertMargin, m_dblVertMarginOriginal;
    double m_dblCornerRadius, m_dblCornerRadiusOriginal;
    CQVTPSize m_sizeSquare, m_sizeSquareOriginal;
    CQVTPRect m_rectTiles;
    CQVTPRect m_rectCaption;
    double m_dblCaptionExtraHeight;
    double m_dblCaptionTextRight;
    double m_dblCaptionTextLeft;
    CString m_strCaption;
    CQVTPBrush m_brFill;
    CQVTPBrush m_brFocus;
    CQVTPStrokeStyle m_FocusStrokeStyle;
    CQVTPBrush m_brCaptionText;
    CQVTPBrush m_brTileFill;
    CQVTPBrush m_brTileFillHot;
    CQVTPColor m_clrText;
    CQVTPTextFormat m_tfCaption;
    CQVTPTextFormat m_tfGroupCaption;
    CQVTPTextFormat m_tfCaptionButton;
    CQVTPTextFormat m_tfTileHeader;
    CQVTPTextFormat m_tfTileName;
    CQVTPTextFormat m_tfBadge;
    CQVTPTextFormat m_tfTileText;
    double m_dblContentExtent;
    CQVTPVisualScrollBar m_ScrollBar;
    CQVTPImage m_BadgeGlyphs;
    CQVTPImage m_CustomBadgeGlyphs;
    CQVTPImage m_NavigationImage;
    CQVTPImage m_NavigationImageKeyed;
    HBITMAP m_hbmNavigationKeyed;
    CWnd* m_pWndView;
    CString m_strSavedCaption;
};

#endif  // VORNA_TOOLKIT_QVTPWINUITILES_H

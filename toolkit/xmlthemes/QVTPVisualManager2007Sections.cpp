// The Office 2007 look's section readers for the controls (EDIT, COMBO, TASK, TABS, HEADER,
// PLANNER, GRID, OUTLOOK, POPUP, SLIDER, CALCULATOR) and for the ribbon.
#include "QVTPVisualManager2007.h"

#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPStyleReader.h"
#include "QVTPXmlThemeSupport.h"

// Like the other section readers here, returns FALSE only for empty text; a section with some or
// all keys missing still gives TRUE. The readers rely on GetColorElement leaving its target alone
// when the key is absent, so a value set beforehand acts as the default.
BOOL CQVTPVisualManager2007::ReadEditSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    tm.GetColorElement(_T("BorderNormal"), ColorEditBorder);
    tm.GetColorElement(_T("BorderHighlighted"), ColorEditBorderHighlighted);
    tm.GetColorElement(_T("BorderDisabled"), ColorEditBorderDisabled);
    tm.GetColorElement(_T("Selection"), ColorEditSelection);
    return TRUE;
}

BOOL CQVTPVisualManager2007::ReadComboSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    tm.GetColorElement(_T("BorderNormal"), ColorComboBorder);
    tm.GetColorElement(_T("BorderHighlighted"), ColorComboBorderHighlighted);
    tm.GetColorElement(_T("BorderDisabled"), ColorComboBorderDisabled);
    // The pressed border follows the highlighted one unless the section has its own BorderPressed.
    // The copy has to come after BorderHighlighted is read, or it would pick up the old colour.
    ColorComboBorderPressed = ColorComboBorderHighlighted;
    tm.GetColorElement(_T("BorderPressed"), ColorComboBorderPressed);
    tm.GetColorElement(_T("Selection"), ColorComboSelection);
    CString str;
    if (tm.TakeElement(_T("BUTTON"), str))
    {
        CQVTPStyleReader t(str);
        t.GetColorElement(_T("GradientStartNormal"), ColorComboBtnStart);
        t.GetColorElement(_T("GradientFinishNormal"), ColorComboBtnFinish);
        t.GetColorElement(_T("BtnBorderNormal"), ColorComboBtnBorder);
        // With an image the button is drawn from it and the state colours keep their defaults.
        if (!ReadRenderer(t, _T("IMAGE"), CtrlComboBoxBtn, _T("COMBOBOX_BTN")))
        {
            t.GetColorElement(_T("GradientStartHighlighted"), ColorComboBtnStartHighlighted);
            t.GetColorElement(_T("GradientFinishHighlighted"), ColorComboBtnFinishHighlighted);
            t.GetColorElement(_T("GradientStartDisabled"), ColorComboBtnStartDisabled);
            t.GetColorElement(_T("GradientFinishDisabled"), ColorComboBtnFinishDisabled);
            t.GetColorElement(_T("GradientStartPressed"), ColorComboBtnStartPressed);
            t.GetColorElement(_T("GradientFinishPressed"), ColorComboBtnFinishPressed);
            t.GetColorElement(_T("BtnBorderHighlighted"), ColorComboBtnBorderHighlighted);
            t.GetColorElement(_T("BtnBorderDisabled"), ColorComboBtnBorderDisabled);
            ColorComboBtnBorderPressed = ColorComboBtnBorderHighlighted;
            t.GetColorElement(_T("BtnBorderPressed"), ColorComboBtnBorderPressed);
        }
    }
    return TRUE;
}

// Reads the pane's own gradient, then runs one loop over the two kinds of group, each described by
// a row of target pointers. A missing tag leaves its colours as they were, and the other kind is
// still read.
BOOL CQVTPVisualManager2007::ReadTaskSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    tm.GetColorElement(_T("GradientDark"), ColorTaskPaneGradientDark);
    tm.GetColorElement(_T("GradientLight"), ColorTaskPaneGradientLight);
    CString strGroup;
    if (tm.TakeElement(_T("GROUP"), strGroup))
    {
        CQVTPStyleReader g(strGroup);
        // One row per kind of group: the tag to look for and where its eight colours go. The keys
        // speak of dark and light while some targets speak of sides: for NORMAL the dark caption
        // colour goes to the right and the light one to the left, and in the area dark is the
        // bottom and light the top.
        struct Kind
        {
            LPCTSTR lpszTag;
            COLORREF *pCaptionDark, *pCaptionLight, *pDarkHi, *pLightHi, *pText, *pTextHi, *pAreaDark, *pAreaLight;
        } kinds[] = {
            {_T("NORMAL"), &ColorTaskPaneGroupCaptionRight, &ColorTaskPaneGroupCaptionLeft,
             &ColorTaskCaptionDarkHighlighted, &ColorTaskCaptionLightHighlighted, &ColorTaskCaptionText,
             &ColorTaskCaptionTextHighlighted, &ColorTaskPaneGroupAreaBottom, &ColorTaskPaneGroupAreaTop},
            {_T("SPECIAL"), &ColorTaskPaneGroupCaptionSpecRight, &ColorTaskPaneGroupCaptionSpecLeft,
             &ColorTaskSpecialCaptionDarkHighlighted, &ColorTaskSpecialCaptionLightHighlighted,
             &ColorTaskSpecialCaptionText, &ColorTaskSpecialCaptionTextHighlighted, &ColorTaskGroupAreaSpecialDark,
             &ColorTaskGroupAreaSpecialLight},
        };
        for (const Kind& k : kinds)
        {
            CString strKind;
            if (!g.TakeElement(k.lpszTag, strKind))
                continue;
            CQVTPStyleReader t(strKind);
            CString str;
            if (t.TakeElement(_T("CAPTION"), str))
            {
                CQVTPStyleReader c(str);
                c.GetColorElement(_T("DarkNormal"), *k.pCaptionDark);
                c.GetColorElement(_T("LightNormal"), *k.pCaptionLight);
                c.GetColorElement(_T("DarkHighlighted"), *k.pDarkHi);
                c.GetColorElement(_T("LightHighlighted"), *k.pLightHi);
                c.GetColorElement(_T("TextNormal"), *k.pText);
                c.GetColorElement(_T("TextHighlighted"), *k.pTextHi);
            }
            if (t.TakeElement(_T("AREA"), str))
            {
                CQVTPStyleReader a(str);
                a.GetColorElement(_T("DarkNormal"), *k.pAreaDark);
                a.GetColorElement(_T("LightNormal"), *k.pAreaLight);
            }
        }
        // The pen holds its own copy of the colour, so it is rebuilt whenever BORDER is found;
        // without the key both pen and colour keep their earlier state.
        if (g.GetColorElement(_T("BORDER"), ColorTaskPaneGroupBorder))
            QVTPRebuildPen(PenTaskPaneGroupBorder, ColorTaskPaneGroupBorder);
    }
    // Looked up in the TASK reader, not the GROUP one, so it is read even when the section has no
    // GROUP.
    ReadRenderer(tm, _T("SCROLL_BUTTON"), CtrlTaskScrollBtn, _T("TASKPANE_SCROLL_BTN"));
    return TRUE;
}

// Reads three text colours for the section as a whole, then the 3D and flat tabs through one
// table. The general text colours are not copied into the per-kind ones, so a style that wants
// both has to give both sets of keys.
BOOL CQVTPVisualManager2007::ReadTabsSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    tm.GetColorElement(_T("TextColorActive"), ColorTabTextActive);
    tm.GetColorElement(_T("TextColorInactive"), ColorTabTextInactive);
    tm.GetColorElement(_T("TextColorHighlighted"), ColorTabTextHighlighted);

    // pCtrls points to two renderers and pColors to six colours, which the loop below indexes
    // without a check; a new row needs arrays of at least those sizes.
    struct Kind
    {
        LPCTSTR lpszTag, lpszImage;
        CQVTPControlRenderer* pCtrls;
        COLORREF* pColors;
        COLORREF *pActive, *pInactive, *pHighlighted;
        BOOL bFlat;
    } kinds[] = {
        {_T("3D"), _T("TAB_3D"), CtrlTab3D, ColorTab3D, &ColorTab3DTextActive, &ColorTab3DTextInactive,
         &ColorTab3DTextHighlighted, FALSE},
        {_T("FLAT"), _T("TAB_FLAT"), CtrlTabFlat, ColorTabFlat, &ColorTabFlatTextActive, &ColorTabFlatTextInactive,
         &ColorTabFlatTextHighlighted, TRUE},
    };
    // The position of a key is the index its colour gets in ColorTab3D and ColorTabFlat, for
    // instance Dark in entry 2, so a key must not be moved without changing the code that reads
    // those arrays.
    static LPCTSTR const kFrameKeys[6] = {_T("Face"), _T("Black"), _T("Dark"), _T("DarkShadow"), _T("Light"),
                                          _T("Highlight")};
    for (const Kind& k : kinds)
    {
        CString str;
        if (!tm.TakeElement(k.lpszTag, str))
            continue;
        CQVTPStyleReader t(str);
        // One parameter set, the second renderer mirrored top to bottom for tabs at the bottom.
        CQVTPControlRendererParams params(MakeResourceID(k.lpszImage));
        if (t.GetControlRendererParamsElement(_T("BUTTON"), params))
        {
            k.pCtrls[0].Create(params);
            k.pCtrls[1].Create(params, TRUE);
        }
        for (int i = 0; i < 6; i++)
            t.GetColorElement(kFrameKeys[i], k.pColors[i]);
        if (k.bFlat)
        {
            // One scratch variable serves four pens. That works because a pen is rebuilt only
            // after its own key was found, so a colour left over from the key before is never
            // used. Entry 0 is the normal border, entry 1 the active one.
            COLORREF clr = 0;
            if (t.GetColorElement(_T("BorderInnerNormal"), clr))
                QVTPRebuildPen(PenTabFlatInner[0], clr);
            if (t.GetColorElement(_T("BorderInnerActive"), clr))
                QVTPRebuildPen(PenTabFlatInner[1], clr);
            if (t.GetColorElement(_T("BorderOuterNormal"), clr))
                QVTPRebuildPen(PenTabFlatOuter[0], clr);
            if (t.GetColorElement(_T("BorderOuterActive"), clr))
                QVTPRebuildPen(PenTabFlatOuter[1], clr);
        }
        t.GetColorElement(_T("TextActive"), *k.pActive);
        t.GetColorElement(_T("TextInactive"), *k.pInactive);
        t.GetColorElement(_T("TextHighlighted"), *k.pHighlighted);
    }
    return TRUE;
}

// Reads twelve optional colours through a table of key and target. ReadGridSection takes
// ColorHeaderPressedBorder as a default, so a new value reaches the grid only if this section is
// read first.
BOOL CQVTPVisualManager2007::ReadHeaderSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    // Holds addresses of this object's members, so it must not be made static: a static table
    // would be filled once and keep pointing into the first manager.
    const struct
    {
        LPCTSTR lpszTag;
        COLORREF* pColor;
    } keys[] = {{_T("NormalStart"), &ColorHeaderNormalStart},
                {_T("NormalFinish"), &ColorHeaderNormalFinish},
                {_T("NormalBorder"), &ColorHeaderNormalBorder},
                {_T("TextNormal"), &ColorHeaderText},
                {_T("HighlightedStart"), &ColorHeaderHighlightedStart},
                {_T("HighlightedFinish"), &ColorHeaderHighlightedFinish},
                {_T("HighlightedBorder"), &ColorHeaderHighlightedBorder},
                {_T("TextHighlighted"), &ColorHeaderTextHighlighted},
                {_T("PressedStart"), &ColorHeaderPressedStart},
                {_T("PressedFinish"), &ColorHeaderPressedFinish},
                {_T("PressedBorder"), &ColorHeaderPressedBorder},
                {_T("TextPressed"), &ColorHeaderTextPressed}};
    for (const auto& k : keys)
        tm.GetColorElement(k.lpszTag, *k.pColor);
    return TRUE;
}

BOOL CQVTPVisualManager2007::ReadPlannerSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    if (tm.GetColorElement(_T("WorkColor"), PlannerWorkingColor))
    {
        // The old brush has to be deleted first: CreateSolidBrush attaches a new handle, and the
        // wrapper may hold only one. The brush is touched only when WorkColor was found, which
        // keeps it in step with PlannerWorkingColor.
        BrushPlannerWork.DeleteObject();
        BrushPlannerWork.CreateSolidBrush(PlannerWorkingColor);
    }
    tm.GetColorElement(_T("NcAreaColor"), ColorPlannerNcArea);
    tm.GetColorElement(_T("NcLineColor"), ColorPlannerNcLine);
    tm.GetColorElement(_T("NcTextColor"), ColorPlannerNcText);
    CString str;
    if (tm.TakeElement(_T("TODAY"), str))
    {
        CQVTPStyleReader t(str);
        t.GetColorElement(_T("Caption1Start"), ColorPlannerTodayCaption1Start);
        t.GetColorElement(_T("Caption1Finish"), ColorPlannerTodayCaption1Finish);
        t.GetColorElement(_T("Caption2Start"), ColorPlannerTodayCaption2Start);
        t.GetColorElement(_T("Caption2Finish"), ColorPlannerTodayCaption2Finish);
        t.GetColorElement(_T("BorderColor"), ColorPlannerTodayBorder);
    }
    return TRUE;
}

// Builds the grid's colours in layers: each group starts from colours already known, and keys from
// the section then replace them one by one. The starting values include header, toolbar and ribbon
// edit colours as they stand at that moment, so those have to be loaded earlier for the grid to
// follow a new style.
BOOL CQVTPVisualManager2007::ReadGridSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    CQVTPGlobalData& G = qvtpGlobalData;
    // H and A are the member arrays themselves, not copies. H holds start, finish and border,
    // first normal in 0 to 2 and then pressed in 3 to 5. A holds pairs: normal and pressed
    // background in 0 to 3, normal and pressed border in 4 to 7, normal and pressed sign in 8 to
    // 11.
    COLORREF* H = ColorGridHeader;
    COLORREF* A = ColorGridHeaderAllArea;
    CString str;
    if (tm.TakeElement(_T("HEADER"), str))
    {
        CQVTPStyleReader h(str);
        h.GetColorElement(_T("NormalStart"), H[0]);
        h.GetColorElement(_T("NormalFinish"), H[1]);
        h.GetColorElement(_T("NormalBorder"), H[2]);
        // The pressed header starts as the normal one with its gradient turned round: white to
        // grey becomes grey to white, with the same border. This must follow the three normal keys
        // and precede the pressed ones.
        H[3] = H[1], H[4] = H[0], H[5] = H[2];
        h.GetColorElement(_T("PressedStart"), H[3]);
        h.GetColorElement(_T("PressedFinish"), H[4]);
        h.GetColorElement(_T("PressedBorder"), H[5]);

        // Defaults for ALL_AREA, set even when that element is missing. The normal background is
        // flat, mixed from the header's start and border colours; the pressed one comes from the
        // HEADER section's pressed border, not from H[5].
        A[0] = A[1] = CQVTPDrawManager::InterpolateColors(H[0], H[2], 0.5);
        A[2] = A[3] = ColorHeaderPressedBorder;
        // Runs for 4, 6, 8 and 10, so each border and sign pair gets the header's start colour in
        // its even entry and the finish colour in its odd one.
        for (int i = 4; i < 12; i += 2)
            A[i] = H[0], A[i + 1] = H[1];

        CString strAll;
        if (h.TakeElement(_T("ALL_AREA"), strAll))
        {
            CQVTPStyleReader a(strAll);
            a.GetColorElement(_T("NormalBackStart"), A[0]);
            A[1] = A[0];
            a.GetColorElement(_T("NormalBackFinish"), A[1]);
            A[2] = A[0], A[3] = A[1];
            a.GetColorElement(_T("PressedBackStart"), A[2]);
            A[3] = A[2];
            a.GetColorElement(_T("PressedBackFinish"), A[3]);
            a.GetColorElement(_T("NormalBorderHighlighted"), A[4]);
            A[5] = A[4];
            a.GetColorElement(_T("NormalBorderShadow"), A[5]);
            A[6] = A[4], A[7] = A[5];
            a.GetColorElement(_T("PressedBorderHighlighted"), A[6]);
            A[7] = A[6];
            a.GetColorElement(_T("PressedBorderShadow"), A[7]);
            BOOL bSign = FALSE;
            // Unlike the background, the finish is replaced only if the start key was found, so
            // signs without keys keep the header's gradient. The comma joins both assignments into
            // the one statement under the if.
            if (a.GetColorElement(_T("NormalSignStart"), A[8]))
                A[9] = A[8], bSign = TRUE;
            // |= evaluates its right side every time, so the finish is read even if bSign is
            // already TRUE; a short-circuiting || would skip the key.
            bSign |= a.GetColorElement(_T("NormalSignFinish"), A[9]);
            // The pressed sign starts as a copy of the normal one: NormalSignStart alone, set to
            // X, ends up in all four entries 8 to 11.
            A[10] = A[8], A[11] = A[9];
            if (a.GetColorElement(_T("PressedSignStart"), A[10]))
                A[11] = A[10], bSign = TRUE;
            bSign |= a.GetColorElement(_T("PressedSignFinish"), A[11]);
            // TRUE if at least one of the four sign keys was present. Without ALL_AREA the flag is
            // not written and keeps its earlier value.
            GridSignFromStyle = bSign;
        }
        COLORREF clr = 0;
        if (h.GetColorElement(_T("Separator"), clr))
            QVTPRebuildPen(PenGridHeaderSeparator, clr);
    }
    COLORREF clrLight = G.ColorBtnLight, clrDark = G.ColorBtnShadow;
    if (tm.GetColorElement(_T("ExpandBoxLight"), clrLight))
        QVTPRebuildPen(PenGridExpandBoxLight, clrLight);
    if (tm.GetColorElement(_T("ExpandBoxDark"), clrDark))
        QVTPRebuildPen(PenGridExpandBoxDark, clrDark);
    tm.GetColorElement(_T("LeftOffset"), ColorGridLeftOffset);
    tm.GetColorElement(_T("GroupLine"), ColorGridGroupLine);
    // Sub-group lines follow GroupLine unless GroupSubLine is given, even when GroupLine itself
    // was absent and holds an older colour.
    ColorGridGroupSubLine = ColorGridGroupLine;
    tm.GetColorElement(_T("GroupSubLine"), ColorGridGroupSubLine);

    // Without a COLORS element the grid gets a palette made from toolbar and ribbon edit colours:
    // light even rows, dark odd rows, and group rows that pair the dark colour with the light one
    // as gradient. Fields this block does not name, such as the text colour in m_SelColors, are
    // not set by it.
    if (!tm.GetGridColorsElement(_T("COLORS"), GridColors))
    {
        CQVTPGridColors& C = GridColors;
        C.m_EvenColors.m_clrBackground = ColorToolBarGradientLight;
        C.m_EvenColors.m_clrText = ColorToolBarText;
        C.m_OddColors.m_clrBackground = ColorToolBarGradientDark;
        C.m_OddColors.m_clrText = ColorToolBarText;
        C.m_GroupColors.m_clrBackground = ColorToolBarGradientDark;
        C.m_GroupColors.m_clrText = ColorToolBarText;
        C.m_GroupColors.m_clrGradient = ColorToolBarGradientLight;
        // The ribbon edit button's highlighted colours mark a selection. ReadRibbonSection skips
        // reading them when the button has an image, and then whatever they held before ends up
        // here.
        C.m_GroupSelColors.m_clrBackground = ColorRibbonEditBtnStartHighlighted;
        C.m_GroupSelColors.m_clrGradient = ColorRibbonEditBtnFinishHighlighted;
        C.m_SelColors.m_clrBackground = ColorRibbonEditBtnFinishHighlighted;
        C.m_HeaderSelColors.m_clrBackground = ColorRibbonEditBtnStartHighlighted;
        C.m_HeaderSelColors.m_clrGradient = ColorRibbonEditBtnFinishHighlighted;
        C.m_HeaderSelColors.m_clrBorder = ColorRibbonEditBtnBorderHighlighted;
        C.m_LeftOffsetColors.m_clrBackground = ColorToolBarGradientDark;
        C.m_LeftOffsetColors.m_clrBorder = ColorToolBarGradientDark;
        C.m_clrHorzLine = ColorToolBarGradientDark;
        C.m_clrVertLine = ColorToolBarBottomLine;
    }
    return TRUE;
}

// Each part has its own optional element, and str is reused for one after another; every block
// parses it before the next TakeElement can overwrite it.
BOOL CQVTPVisualManager2007::ReadOutlookSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    CString str;
    if (tm.TakeElement(_T("CAPTION"), str))
        CQVTPStyleReader(str).GetColorElement(_T("TextNormal"), ColorOutlookCaptionText);
    if (tm.TakeElement(_T("PAGEBUTTON"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("BACK"), CtrlOutlookPageButton, _T("OUTLOOK_BTN_PAGE"));
        t.GetColorElement(_T("TextNormal"), ColorOutlookPageText);
        t.GetColorElement(_T("TextHighlighted"), ColorOutlookPageTextHighlighted);
        t.GetColorElement(_T("TextPressed"), ColorOutlookPageTextPressed);
    }
    if (tm.TakeElement(_T("SPLITTER"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("BACK"), CtrlOutlookSplitter, _T("OUTLOOK_SPLITTER"));
    }
    if (tm.TakeElement(_T("BAR"), str))
    {
        CQVTPStyleReader t(str);
        ReadRenderer(t, _T("BACK"), CtrlOutlookBarBack, _T("OUTLOOK_BAR_BACK"));
    }
    return TRUE;
}

BOOL CQVTPVisualManager2007::ReadPopupSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    tm.GetColorElement(_T("GradientFillLight"), ColorPopupGradientLight);
    tm.GetColorElement(_T("GradientFillDark"), ColorPopupGradientDark);
    return TRUE;
}

BOOL CQVTPVisualManager2007::ReadSliderSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    // The letter is added to both the tag and the image name, and its position is the index in
    // CtrlSliderThumb: R is read from THUMB_R into entry 3 with SLIDER_THUMB_R. The ribbon
    // slider's list has no B, so the same letter has another index there.
    static LPCTSTR const kKeys[6] = {_T("B"), _T("H"), _T("T"), _T("R"), _T("V"), _T("L")};
    for (int i = 0; i < 6; i++)
        ReadRenderer(tm, CString(_T("THUMB_")) + kKeys[i], CtrlSliderThumb[i],
                     CString(_T("SLIDER_THUMB_")) + kKeys[i]);
    return TRUE;
}

BOOL CQVTPVisualManager2007::ReadCalculatorSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    ReadRenderer(tm, _T("BUTTON"), CtrlCalculatorBtn, _T("CALC_BTN"));
    // Goes from the general key to the special one. With TextNumber X and TextExtended Y the
    // number is X, and both extended and user text are Y until TextUser says otherwise. In another
    // order a general key would wipe out a special one.
    if (tm.GetColorElement(_T("TextNumber"), ColorCalculatorTextNumber))
        ColorCalculatorTextExtended = ColorCalculatorTextUser = ColorCalculatorTextNumber;
    if (tm.GetColorElement(_T("TextExtended"), ColorCalculatorTextExtended))
        ColorCalculatorTextUser = ColorCalculatorTextExtended;
    tm.GetColorElement(_T("TextUser"), ColorCalculatorTextUser);
    return TRUE;
}

// ---- RIBBON ----------------------------------------------------------------------------------

void CQVTPVisualManager2007::CreateContextRenderer(CQVTPControlRenderer& ctrl, const CQVTPControlRendererParams& params,
                                                   const CString& strName)
{
    // Emptied first, so a context set left from an earlier style does not survive when the new one
    // has no parameters for it.
    ctrl.CleanUp();
    // A set whose parameters were missing stays empty and draws nothing.
    if (params.m_rectImage.IsRectEmpty())
        return;
    // params is shared by all seven context colours, so the image name goes into a copy.
    CQVTPControlRendererParams named(params);
    named.SetResourceName(strName);
    ctrl.Create(named);
}

// Empty in this look. ReadRibbonSection calls it with the CATEGORY reader, after the tab separator
// and before the page buttons.
void CQVTPVisualManager2007::ReadRibbonCategoryTail(CQVTPStyleReader&)
{
}

void CQVTPVisualManager2007::ReadRibbonPanelBack(CQVTPStyleReader& tm)
{
    ReadRenderer(tm, _T("TOP"), CtrlRibbonPanelBackTop, _T("RB_PNL_BACK_T"));
    ReadRenderer(tm, _T("BOTTOM"), CtrlRibbonPanelBackBottom, _T("RB_PNL_BACK_B"));
}

void CQVTPVisualManager2007::ReadRibbonPanelButtonsTail(CQVTPStyleReader& tm)
{
    tm.GetColorElement(_T("TextNormal"), ColorRibbonBtnText);
    tm.GetColorElement(_T("TextHighlighted"), ColorRibbonBtnTextHighlighted);
    tm.GetColorElement(_T("TextDisabled"), ColorRibbonBtnTextDisabled);
}

// Nothing to add in this look, which is why the parameters have no names. The call comes once for
// each context colour, with its index from 0 to 6, the start of its image names, and the glow,
// separator and panel parameters.
void CQVTPVisualManager2007::CreateRibbonContextExtras(int, const CString&, const CQVTPControlRendererParams&,
                                                       const CQVTPControlRendererParams&,
                                                       const CQVTPControlRendererParams&)
{
}

// Empty here too; it gets the reader of the whole RIBBON section, between the MAIN and CAPTION
// elements.
void CQVTPVisualManager2007::ReadRibbonAfterMain(CQVTPStyleReader&)
{
}

// Walks through the RIBBON elements in a fixed order, and some steps need earlier ones: the
// context colours start from those of CATEGORY and PANEL, and the vertical progress parts may be
// built from the horizontal ones. A missing element is skipped and the rest are still read.
BOOL CQVTPVisualManager2007::ReadRibbonSection(const CString& strSection)
{
    if (strSection.IsEmpty())
        return FALSE;
    CQVTPStyleReader tm(strSection);
    const double dScale = qvtpGlobalData.GetImageScaleFactor();
    CString str;

    if (tm.TakeElement(_T("CATEGORY"), str))
    {
        CQVTPStyleReader c(str);
        ReadRenderer(c, _T("BACK"), CtrlRibbonCategoryBack, _T("RB_CAT_BACK"));
        CString strTab;
        if (c.TakeElement(_T("TAB"), strTab))
        {
            CQVTPStyleReader t(strTab);
            ReadRenderer(t, _T("BUTTON"), CtrlRibbonCategoryTab, _T("RB_CAT_TAB"));
            t.GetColorElement(_T("TextNormal"), ColorRibbonCategoryText);
            t.GetColorElement(_T("TextHighlighted"), ColorRibbonCategoryTextHighlighted);
            t.GetColorElement(_T("TextActive"), ColorRibbonCategoryTextActive);
            t.GetColorElement(_T("TextDisabled"), ColorRibbonCategoryTextDisabled);
        }
        ReadRenderer(c, _T("TAB_SEPARATOR"), CtrlRibbonCategoryTabSep, _T("RB_CAT_TAB_SEP"));
        ReadRibbonCategoryTail(c);
        ReadRenderer(c, _T("BUTTON_PAGE_L"), CtrlRibbonBtnPage[0], _T("RB_BTN_PAGE_L"));
        ReadRenderer(c, _T("BUTTON_PAGE_R"), CtrlRibbonBtnPage[1], _T("RB_BTN_PAGE_R"));
    }

    if (tm.TakeElement(_T("PANEL"), str))
    {
        CQVTPStyleReader p(str);
        CString sub;
        if (p.TakeElement(_T("BACK"), sub))
        {
            CQVTPStyleReader b(sub);
            ReadRibbonPanelBack(b);
        }
        if (p.TakeElement(_T("CAPTION"), sub))
        {
            CQVTPStyleReader c(sub);
            ReadRenderer(c, _T("LAUNCH_BTN"), CtrlRibbonBtnLaunch, _T("RB_BTN_LAUNCH"));
            ReadStrip(c, _T("LAUNCH_ICON"), ImagesRibbonBtnLaunch, _T("RB_BTN_LAUNCH_ICON"));
            c.GetColorElement(_T("TextNormal"), ColorRibbonPanelCaptionText);
            c.GetColorElement(_T("TextHighlighted"), ColorRibbonPanelCaptionTextHighlighted);
            // Enlarged only after ReadStrip has had its turn, and only above a factor of 1.0;
            // otherwise the icons keep their own size.
            if (dScale > 1.0)
                ImagesRibbonBtnLaunch.ResampleStrip(dScale);
        }
        ReadStrip(p, _T("SEPARATOR"), ImagesRibbonPanelSeparator, _T("RB_PNL_SEPARATOR"));
        ReadRenderer(p, _T("QAT"), CtrlRibbonPanelQAT, _T("RB_PNL_QAT"));
        if (p.TakeElement(_T("BUTTONS"), sub))
        {
            CQVTPStyleReader b(sub);
            ReadRenderer(b, _T("BUTTON_GROUP_F"), CtrlRibbonBtnGroupF, _T("RB_BTN_GRP_F"));
            ReadRenderer(b, _T("BUTTON_GROUP_M"), CtrlRibbonBtnGroupM, _T("RB_BTN_GRP_M"));
            ReadRenderer(b, _T("BUTTON_GROUP_L"), CtrlRibbonBtnGroupL, _T("RB_BTN_GRP_L"));
            ReadRenderer(b, _T("BUTTON_GROUP_S"), CtrlRibbonBtnGroupS, _T("RB_BTN_GRP_S"));
            // In the GROUPMENU and MENU pairs the _C image goes to entry 0 and the _M image to
            // entry 1; swapping them would exchange the two images wherever the arrays are used.
            ReadRenderer(b, _T("BUTTON_GROUPMENU_F_C"), CtrlRibbonBtnGroupMenuF[0], _T("RB_BTN_GRPMENU_F_C"));
            ReadRenderer(b, _T("BUTTON_GROUPMENU_F_M"), CtrlRibbonBtnGroupMenuF[1], _T("RB_BTN_GRPMENU_F_M"));
            ReadRenderer(b, _T("BUTTON_GROUPMENU_M_C"), CtrlRibbonBtnGroupMenuM[0], _T("RB_BTN_GRPMENU_M_C"));
            ReadRenderer(b, _T("BUTTON_GROUPMENU_M_M"), CtrlRibbonBtnGroupMenuM[1], _T("RB_BTN_GRPMENU_M_M"));
            ReadRenderer(b, _T("BUTTON_GROUPMENU_L_C"), CtrlRibbonBtnGroupMenuL[0], _T("RB_BTN_GRPMENU_L_C"));
            ReadRenderer(b, _T("BUTTON_GROUPMENU_L_M"), CtrlRibbonBtnGroupMenuL[1], _T("RB_BTN_GRPMENU_L_M"));
            ReadRenderer(b, _T("BUTTON_NORMAL_S"), CtrlRibbonBtnNormal[0], _T("RB_BTN_NORMAL_S"));
            ReadRenderer(b, _T("BUTTON_NORMAL_B"), CtrlRibbonBtnNormal[1], _T("RB_BTN_NORMAL_B"));
            ReadRenderer(b, _T("BUTTON_DEFAULT"), CtrlRibbonBtnDefault, _T("RB_BTN_DEF"));
            ReadRenderer(b, _T("BUTTON_DEFAULT_ICON"), CtrlRibbonBtnDefaultIcon, _T("RB_BTN_DEF_ICON"));
            ReadStrip(b, _T("BUTTON_DEFAULT_IMAGE"), ImagesRibbonBtnDefaultImage, _T("RB_BTN_DEF_IMAGE"));
            ReadRenderer(b, _T("BUTTON_DEFAULT_QAT"), CtrlRibbonBtnDefaultQAT, _T("RB_BTN_DEF_QAT"));
            // The icon is read only if no BUTTON_DEFAULT_QAT image is loaded, so this test has to
            // come after that read.
            if (!HasImage(CtrlRibbonBtnDefaultQAT))
                ReadRenderer(b, _T("BUTTON_DEFAULT_QAT_ICON"), CtrlRibbonBtnDefaultQATIcon, _T("RB_BTN_DEF_QAT_ICON"));
            ReadRenderer(b, _T("BUTTON_MENU_H_C"), CtrlRibbonBtnMenuH[0], _T("RB_BTN_MENU_H_C"));
            ReadRenderer(b, _T("BUTTON_MENU_H_M"), CtrlRibbonBtnMenuH[1], _T("RB_BTN_MENU_H_M"));
            ReadRenderer(b, _T("BUTTON_MENU_V_C"), CtrlRibbonBtnMenuV[0], _T("RB_BTN_MENU_V_C"));
            ReadRenderer(b, _T("BUTTON_MENU_V_M"), CtrlRibbonBtnMenuV[1], _T("RB_BTN_MENU_V_M"));
            ReadRenderer(b, _T("BUTTON_CHECK"), CtrlRibbonBtnCheck, _T("RB_BTN_CHECK"));
            ReadRenderer(b, _T("BUTTON_RADIO"), CtrlRibbonBtnRadio, _T("RB_BTN_RADIO"));
            ReadRenderer(b, _T("BUTTON_PUSH"), CtrlRibbonBtnPush, _T("RB_BTN_PUSH"));
            ReadRenderer(b, _T("BUTTON_GROUP"), CtrlRibbonBtnGroup, _T("RB_BTN_GRP"));
            CtrlRibbonBtnCheck.ScaleByDPI(dScale);
            CtrlRibbonBtnRadio.ScaleByDPI(dScale);
            ReadRenderer(b, _T("BUTTON_PNL_T"), CtrlRibbonBtnPalette[0], _T("RB_BTN_PALETTE_T"));
            ReadRenderer(b, _T("BUTTON_PNL_M"), CtrlRibbonBtnPalette[1], _T("RB_BTN_PALETTE_M"));
            ReadRenderer(b, _T("BUTTON_PNL_B"), CtrlRibbonBtnPalette[2], _T("RB_BTN_PALETTE_B"));
            ReadRibbonPanelButtonsTail(b);
        }
        if (p.TakeElement(_T("EDIT"), sub))
        {
            CQVTPStyleReader e(sub);
            e.GetColorElement(_T("Normal"), ColorRibbonEdit);
            e.GetColorElement(_T("Highlighted"), ColorRibbonEditHighlighted);
            e.GetColorElement(_T("Disabled"), ColorRibbonEditDisabled);
            e.GetColorElement(_T("Pressed"), ColorRibbonEditPressed);
            e.GetColorElement(_T("BorderNormal"), ColorRibbonEditBorder);
            e.GetColorElement(_T("BorderHighlighted"), ColorRibbonEditBorderHighlighted);
            e.GetColorElement(_T("BorderDisabled"), ColorRibbonEditBorderDisabled);
            e.GetColorElement(_T("BorderPressed"), ColorRibbonEditBorderPressed);
            e.GetColorElement(_T("Selection"), ColorRibbonEditSelection);
            CString strButton;
            if (e.TakeElement(_T("BUTTON"), strButton))
            {
                CQVTPStyleReader b(strButton);
                b.GetColorElement(_T("GradientStartNormal"), ColorRibbonEditBtnStart);
                b.GetColorElement(_T("GradientFinishNormal"), ColorRibbonEditBtnFinish);
                b.GetColorElement(_T("BtnBorderNormal"), ColorRibbonEditBtnBorder);
                // The same choice as in ReadComboSection, with the same image name but a separate
                // renderer: once an image is read, the highlighted, disabled and pressed colours
                // keep their earlier values.
                if (!ReadRenderer(b, _T("IMAGE"), CtrlRibbonComboBoxBtn, _T("COMBOBOX_BTN")))
                {
                    b.GetColorElement(_T("GradientStartHighlighted"), ColorRibbonEditBtnStartHighlighted);
                    b.GetColorElement(_T("GradientFinishHighlighted"), ColorRibbonEditBtnFinishHighlighted);
                    b.GetColorElement(_T("GradientStartDisabled"), ColorRibbonEditBtnStartDisabled);
                    b.GetColorElement(_T("GradientFinishDisabled"), ColorRibbonEditBtnFinishDisabled);
                    b.GetColorElement(_T("GradientStartPressed"), ColorRibbonEditBtnStartPressed);
                    b.GetColorElement(_T("GradientFinishPressed"), ColorRibbonEditBtnFinishPressed);
                    b.GetColorElement(_T("BtnBorderHighlighted"), ColorRibbonEditBtnBorderHighlighted);
                    b.GetColorElement(_T("BtnBorderDisabled"), ColorRibbonEditBtnBorderDisabled);
                    ColorRibbonEditBtnBorderPressed = ColorRibbonEditBtnBorderHighlighted;
                    b.GetColorElement(_T("BtnBorderPressed"), ColorRibbonEditBtnBorderPressed);
                }
            }
        }
        p.GetColorElement(_T("TextNormal"), ColorRibbonPanelText);
        p.GetColorElement(_T("TextHighlighted"), ColorRibbonPanelTextHighlighted);
    }

    // Copied outside the PANEL block, so the context panels follow the normal ones even if PANEL
    // is absent. CONTEXT below can then override each colour; copying after it would undo that.
    ColorRibbonContextPanelText = ColorRibbonPanelText;
    ColorRibbonContextPanelTextHighlighted = ColorRibbonPanelTextHighlighted;
    ColorRibbonContextPanelCaptionText = ColorRibbonPanelCaptionText;
    ColorRibbonContextPanelCaptionTextHighlighted = ColorRibbonPanelCaptionTextHighlighted;

    if (tm.TakeElement(_T("CONTEXT"), str))
    {
        CQVTPStyleReader x(str);
        CString sub;
        if (x.TakeElement(_T("CATEGORY"), sub))
        {
            CQVTPStyleReader c(sub);
            // A set whose element is missing keeps its initial state; CreateContextRenderer then
            // recognises it by its empty image rectangle.
            CQVTPControlRendererParams paramsBack, paramsTab, paramsCaption, paramsDefault;
            CQVTPControlRendererParams paramsGlow, paramsSeparator, paramsPanel; // read by the 2010 look only
            // Context tabs start from the normal tab's text colours, and the caption from the
            // normal tab text as well, so a style need give only what differs.
            COLORREF clrTab = ColorRibbonCategoryText, clrTabHi = ColorRibbonCategoryTextHighlighted,
                     clrTabActive = ColorRibbonCategoryTextActive, clrCaption = ColorRibbonCategoryText;
            c.GetControlRendererParamsElement(_T("BACK"), paramsBack);
            CString s;
            if (c.TakeElement(_T("TAB"), s))
            {
                CQVTPStyleReader t(s);
                t.GetControlRendererParamsElement(_T("BUTTON"), paramsTab);
                t.GetControlRendererParamsElement(_T("GLOW"), paramsGlow);
                t.GetColorElement(_T("TextNormal"), clrTab);
                t.GetColorElement(_T("TextHighlighted"), clrTabHi);
                t.GetColorElement(_T("TextActive"), clrTabActive);
            }
            if (c.TakeElement(_T("CAPTION"), s))
            {
                CQVTPStyleReader t(s);
                t.GetControlRendererParamsElement(_T("BACK"), paramsCaption);
                t.GetColorElement(_T("TextNormal"), clrCaption);
            }
            c.GetControlRendererParamsElement(_T("BUTTON_DEFAULT"), paramsDefault);
            c.GetControlRendererParamsElement(_T("SEPARATOR"), paramsSeparator);
            c.GetControlRendererParamsElement(_T("PANEL"), paramsPanel);

            // The position of a letter is the index in RibbonContextSet, so the order must match
            // whatever picks a set by number.
            static LPCTSTR const kLetters[7] = {_T("R"), _T("O"), _T("Y"), _T("G"), _T("B"), _T("I"), _T("V")};
            for (int i = 0; i < 7; i++)
            {
                // Each colour has images of its own under a common naming scheme: for entry 3 the
                // tab image is MakeResourceID of RB_CTX_G_ followed by CAT_TAB. The suffix is
                // added after MakeResourceID has run.
                const CString strStem = MakeResourceID(CString(_T("RB_CTX_")) + kLetters[i] + _T("_"));
                RibbonContextColorSet& set = RibbonContextSet[i];
                const struct
                {
                    CQVTPControlRenderer* pCtrl;
                    CQVTPControlRendererParams* pParams;
                    LPCTSTR lpszSuffix;
                } parts[] = {{&set.CtrlCaption, &paramsCaption, _T("CAT_CAPTION")},
                             {&set.CtrlBack, &paramsBack, _T("CAT_BACK")},
                             {&set.CtrlTab, &paramsTab, _T("CAT_TAB")},
                             {&set.CtrlBtnDefault, &paramsDefault, _T("BTN_DEF")}};
                for (const auto& part : parts)
                    CreateContextRenderer(*part.pCtrl, *part.pParams, strStem + part.lpszSuffix);
                CreateRibbonContextExtras(i, strStem, paramsGlow, paramsSeparator, paramsPanel);
                // The style gives one set of text colours for the context tabs, and all seven
                // entries receive the same four values.
                set.ColorCaption = clrCaption;
                set.ColorTab = clrTab;
                set.ColorTabHighlighted = clrTabHi;
                set.ColorTabActive = clrTabActive;
            }
        }
        if (x.TakeElement(_T("PANEL"), sub))
        {
            CQVTPStyleReader p(sub);
            CString s;
            if (p.TakeElement(_T("BACK"), s))
            {
                CQVTPStyleReader b(s);
                ReadRenderer(b, _T("TOP"), CtrlRibbonContextPanelBackTop, _T("RB_CTX_PNL_BACK_T"));
                ReadRenderer(b, _T("BOTTOM"), CtrlRibbonContextPanelBackBottom, _T("RB_CTX_PNL_BACK_B"));
            }
            if (p.TakeElement(_T("CAPTION"), s))
            {
                CQVTPStyleReader c(s);
                c.GetColorElement(_T("TextNormal"), ColorRibbonContextPanelCaptionText);
                c.GetColorElement(_T("TextHighlighted"), ColorRibbonContextPanelCaptionTextHighlighted);
            }
            p.GetColorElement(_T("TextNormal"), ColorRibbonContextPanelText);
            p.GetColorElement(_T("TextHighlighted"), ColorRibbonContextPanelTextHighlighted);
        }
        ReadRenderer(x, _T("SEPARATOR"), CtrlRibbonContextSeparator, _T("RB_CTX_SEPARATOR"));
    }

    // Scaled only if ReadRenderer succeeded and an image is really there; && keeps HasImage from
    // being asked after a failed read.
    if (ReadRenderer(tm, _T("MAIN_BUTTON"), CtrlRibbonBtnMain, _T("RB_BTN_MAIN")) && HasImage(CtrlRibbonBtnMain))
        CtrlRibbonBtnMain.ScaleByDPI(dScale);

    if (tm.TakeElement(_T("MAIN"), str))
    {
        CQVTPStyleReader m(str);
        m.GetColorElement(_T("Bkgnd"), ColorRibbonMainBkgnd);
        // GetRibbonPopupBorderSize returns the left side width of this renderer for a main panel
        // with the new look, so BACK also decides that popup's border.
        ReadRenderer(m, _T("BACK"), CtrlRibbonMainBack, _T("RB_PNL_MAIN"));
        ReadRenderer(m, _T("BORDER"), CtrlRibbonMainBorder, _T("RB_PNL_MAIN_BRD"));
        ReadRenderer(m, _T("BUTTON"), CtrlRibbonMainBtn, _T("RB_BTN_PNL_MAIN"));
    }
    ReadRibbonAfterMain(tm);

    if (tm.TakeElement(_T("CAPTION"), str))
    {
        CQVTPStyleReader c(str);
        ReadRenderer(c, _T("QA"), CtrlRibbonCaptionQA, _T("RB_CAPTION_QA"));
        ReadRenderer(c, _T("QA_GLASS"), CtrlRibbonCaptionQAGlass, _T("RB_CAPTION_QA_GLASS"));
    }

    if (tm.TakeElement(_T("STATUS"), str))
    {
        CQVTPStyleReader s(str);
        ReadRenderer(s, _T("PANE_BUTTON"), CtrlRibbonBtnStatusPane, _T("RB_BTN_STATUS_PANE"));
        CString sub;
        if (s.TakeElement(_T("SLIDER"), sub))
        {
            CQVTPStyleReader t(sub);
            ReadRenderer(t, _T("THUMB"), CtrlRibbonSliderThumb, _T("RB_SLIDER_THUMB"));
            // OnDrawRibbonSliderThumb picks by this order: entries 0 and 1 for horizontal sliders,
            // 2 to 4 for vertical ones. A change here has to be made there too.
            static LPCTSTR const kThumbs[5] = {_T("H"), _T("T"), _T("R"), _T("V"), _T("L")};
            for (int i = 0; i < 5; i++)
                ReadRenderer(t, CString(_T("THUMB_")) + kThumbs[i], CtrlRibbonSliderThumbA[i],
                             CString(_T("RB_SLIDER_THUMB_")) + kThumbs[i]);
            ReadRenderer(t, _T("PLUS"), CtrlRibbonSliderBtnPlus, _T("RB_SLIDER_BTN_PLUS"));
            ReadRenderer(t, _T("MINUS"), CtrlRibbonSliderBtnMinus, _T("RB_SLIDER_BTN_MINUS"));
            CtrlRibbonSliderThumb.ScaleByDPI(dScale);
            for (CQVTPControlRenderer& r : CtrlRibbonSliderThumbA)
                r.ScaleByDPI(dScale);
            CtrlRibbonSliderBtnPlus.ScaleByDPI(dScale);
            CtrlRibbonSliderBtnMinus.ScaleByDPI(dScale);
        }
        if (s.TakeElement(_T("PROGRESS"), sub))
        {
            CQVTPStyleReader t(sub);
            ReadRenderer(t, _T("BACK"), CtrlRibbonProgressBack, _T("RB_PROGRESS_BACK"));
            ReadRenderer(t, _T("NORMAL"), CtrlRibbonProgressNormal, _T("RB_PROGRESS_NORMAL"));
            ReadRenderer(t, _T("NORMAL_EXT"), CtrlRibbonProgressNormalExt, _T("RB_PROGRESS_NORMAL_EXT"));
            // The number of images here sets how finely the marquee moves, since
            // OnDrawRibbonProgressBar spreads the range over GetStateCount images.
            ReadRenderer(t, _T("INFINITY"), CtrlRibbonProgressInfinity, _T("RB_PROGRESS_INFINITY"));
            // Pairs each vertical part with the horizontal one it can be built from, so the four
            // horizontal reads above must come first.
            const struct
            {
                LPCTSTR lpszTag, lpszImage;
                CQVTPControlRenderer *pVert, *pHorz;
            } verticals[] = {
                {_T("BACK_V"), _T("RB_PROGRESS_BACK_V"), &CtrlRibbonProgressBackV, &CtrlRibbonProgressBack},
                {_T("NORMAL_V"), _T("RB_PROGRESS_NORMAL_V"), &CtrlRibbonProgressNormalV, &CtrlRibbonProgressNormal},
                {_T("NORMAL_EXT_V"), _T("RB_PROGRESS_NORMAL_EXT_V"), &CtrlRibbonProgressNormalExtV,
                 &CtrlRibbonProgressNormalExt},
                {_T("INFINITY_V"), _T("RB_PROGRESS_INFINITY_V"), &CtrlRibbonProgressInfinityV,
                 &CtrlRibbonProgressInfinity},
            };
            for (const auto& v : verticals)
            {
                ReadRenderer(t, v.lpszTag, *v.pVert, v.lpszImage);
                // A vertical part the style does not draw is its horizontal partner turned.
                if (!HasImage(*v.pVert) && HasImage(*v.pHorz))
                {
                    // The partner's parameters are taken over whole, side widths included, and
                    // only the new vertical renderer has smooth resizing turned off; the
                    // horizontal one is not changed.
                    v.pVert->Create(v.pHorz->GetParams());
                    v.pVert->SmoothResize(FALSE);
                }
            }
        }
    }

    if (tm.TakeElement(_T("BORDERS"), str))
    {
        CQVTPStyleReader b(str);
        // These images also set widths: GetRibbonPopupBorderSize reads their left sides, and a
        // missing one gives 0 or the general size, depending on the popup. The QAT image is the
        // background of the ribbon menu frame as well.
        ReadRenderer(b, _T("QAT"), CtrlRibbonBorderQAT, _T("RB_BRD_QAT"));
        ReadRenderer(b, _T("FLOATY"), CtrlRibbonBorderFloaty, _T("RB_BRD_FLOATY"));
        ReadRenderer(b, _T("PANEL"), CtrlRibbonBorderPanel, _T("RB_BRD_PNL"));
    }

    if (tm.TakeElement(_T("KEYTIP"), str))
    {
        CQVTPStyleReader k(str);
        ReadRenderer(k, _T("BACK"), CtrlRibbonKeyTip, _T("RB_KEYTIP_BACK"));
        k.GetColorElement(_T("TextNormal"), ColorRibbonKeyTipText);
        BOOL bSystemText = FALSE;
        // kNone after the read means that no colour has been set. The tool tip text colour is
        // tried next, then the system's COLOR_INFOTEXT; bSystemText remembers the last case for
        // the disabled colour below.
        if (ColorRibbonKeyTipText == kNone)
        {
            if (HasToolTipSettings && ToolTipSettings.m_clrText != kNone)
                ColorRibbonKeyTipText = ToolTipSettings.m_clrText;
            else
            {
                ColorRibbonKeyTipText = ::GetSysColor(COLOR_INFOTEXT);
                bSystemText = TRUE;
            }
        }
        k.GetColorElement(_T("TextDisabled"), ColorRibbonKeyTipTextDisabled);
        // Only an unset colour is derived, and the text colour must be settled first. System text
        // pairs with the grey from qvtpGlobalData; any other text colour is blended with the bar's
        // window colour at 50, which keeps it related to the style.
        if (ColorRibbonKeyTipTextDisabled == kNone)
            ColorRibbonKeyTipTextDisabled =
                bSystemText ? qvtpGlobalData.ColorGrayText
                            : CQVTPDrawManager::BlendColors(ColorRibbonKeyTipText, qvtpGlobalData.ColorBarWindow, 50);
    }

    if (tm.TakeElement(_T("HYPERLINK"), str))
    {
        CQVTPStyleReader h(str);
        // Separate pairs for links in the status bar and elsewhere; neither is derived from the
        // other, so a style must give both to change both.
        h.GetColorElement(_T("Inactive"), ColorHyperlinkInactive);
        h.GetColorElement(_T("Active"), ColorHyperlinkActive);
        h.GetColorElement(_T("StatusbarInactive"), ColorHyperlinkStatusBarInactive);
        h.GetColorElement(_T("StatusbarActive"), ColorHyperlinkStatusBarActive);
    }
    return TRUE;
}

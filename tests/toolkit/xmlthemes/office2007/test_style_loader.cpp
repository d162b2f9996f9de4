// Reading style documents: the value forms, element taking, VERSION, the defaults the loader
// derives between sections, image scaling, and malformed input.
#include "styles_fixture.h"

#include "QVTPDrawManager.h"
#include "QVTPStyleReader.h"

namespace {

// The loader's section driver over a document given as text.
BOOL LoadText(CQVTPVisualManager2007* p, LPCTSTR lpszStyle)
{
    // The result is FALSE when the VERSION section refuses the document, but TRUE even if a later
    // section lacks its end tag. A caller that wants to know what was really read has to look at
    // the fields as well.
    CQVTPTagManager tm(lpszStyle);
    return p->LoadStyleSections(tm);
}

} // namespace

TEST_F(StylesTest, ValueForms)
{
    // A fourth number lands in the top byte: 128 is 0x80, hence 0x80000000 on top of the colour. A
    // single number is the whole COLORREF, so 16777215 is 0xFFFFFF and -16777216 is 0xFF000000. An
    // empty element counts as a valid 0, while two numbers are refused.
    const struct
    {
        LPCTSTR text;
        BOOL ok;
        COLORREF clr;
    } colours[] = {
        {_T("<C>255, 0, 0</C>"), TRUE, RGB(255, 0, 0)},
        {_T("<C>1, 2, 3, 128</C>"), TRUE, RGB(1, 2, 3) | 0x80000000},
        {_T("<C>16777215</C>"), TRUE, RGB(255, 255, 255)},
        {_T("<C>-16777216</C>"), TRUE, 0xFF000000},
        {_T("<C></C>"), TRUE, 0},
        {_T("<C>255, 0</C>"), FALSE, 0x123456},
        {_T("<C><R>10</R><G>20</G><B>30</B></C>"), TRUE, RGB(10, 20, 30)},
    };
    for (const auto& c : colours)
    {
        CQVTPStyleReader tm(c.text);
        // A value that no accepted row yields, so a refused element can be seen to leave the
        // caller's variable alone.
        COLORREF clr = 0x123456;
        EXPECT_EQ(tm.GetColorElement(_T("C"), clr), c.ok) << CStringA(c.text).GetString();
        EXPECT_EQ(clr, c.ok ? c.clr : (COLORREF)0x123456) << CStringA(c.text).GetString();
    }

    CSize size(-1, -1);
    EXPECT_TRUE(CQVTPTagManager(_T("<S>20, 30</S>")).GetSizeElement(_T("S"), size));
    EXPECT_EQ(size, CSize(20, 30));
    // The same element may give its sides as children instead of a list.
    EXPECT_TRUE(CQVTPTagManager(_T("<S><WIDTH>5</WIDTH><HEIGHT>6</HEIGHT></S>")).GetSizeElement(_T("S"), size));
    EXPECT_EQ(size, CSize(5, 6));
    // Three numbers are no size. The check after it relies on the 5, 6 left by the previous read,
    // so these steps must stay in this order.
    EXPECT_FALSE(CQVTPTagManager(_T("<S>1, 2, 3</S>")).GetSizeElement(_T("S"), size));
    EXPECT_EQ(size, CSize(5, 6));

    CRect rect;
    EXPECT_TRUE(CQVTPTagManager(_T("<R>1, 2, 3, 4</R>")).GetRectElement(_T("R"), rect));
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    // SIZE is added to OFFSET: right is 5 + 10 = 15 and bottom is 6 + 20 = 26.
    EXPECT_TRUE(CQVTPTagManager(_T("<R><OFFSET>5, 6</OFFSET><SIZE>10, 20</SIZE></R>")).GetRectElement(_T("R"), rect));
    EXPECT_EQ(rect, CRect(5, 6, 15, 26));
    // The two corners are read independently of each other, so one may use X and Y children while
    // the other uses a list.
    EXPECT_TRUE(CQVTPTagManager(_T("<R><LEFTTOP><X>1</X><Y>2</Y></LEFTTOP><RIGHTBOTTOM>7, 8</RIGHTBOTTOM></R>"))
                    .GetRectElement(_T("R"), rect));
    EXPECT_EQ(rect, CRect(1, 2, 7, 8));

    // The word is accepted in upper and lower case. Any number is not a synonym for it: "1" is
    // read successfully, but as FALSE. An empty element fails, unlike an empty colour, and leaves
    // the 2, which is neither TRUE nor FALSE, in place.
    const struct
    {
        LPCTSTR text;
        BOOL ok, value;
    } bools[] = {{_T("<B>TRUE</B>"), TRUE, TRUE}, {_T("<B>true</B>"), TRUE, TRUE}, {_T("<B>1</B>"), TRUE, FALSE},
                 {_T("<B></B>"), FALSE, 2}};
    for (const auto& b : bools)
    {
        BOOL value = 2;
        EXPECT_EQ(CQVTPTagManager(b.text).GetBoolElement(_T("B"), value), b.ok) << CStringA(b.text).GetString();
        EXPECT_EQ(value, b.value) << CStringA(b.text).GetString();
    }
}

TEST_F(StylesTest, VersionDecidesWhetherAnythingIsRead)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF clrMark = RGB(1, 2, 3);
    // The result tells whether the document was accepted, type is the StyleType expected
    // afterwards, and read tells whether GLOBALS got through. TYPE 3 is stored as 30, while 25
    // stays 25. A VERSION without a NUMBER is refused, but a document with no VERSION at all is
    // read and leaves StyleType as it was.
    const struct
    {
        const char* name;
        LPCTSTR text;
        BOOL result;
        int type;
        BOOL read;
    } rows[] = {
        {"2010 in a 2007 style", _T("<VERSION><NUMBER>2010</NUMBER></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"),
         FALSE, 77, FALSE},
        {"empty VERSION", _T("<VERSION></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"), FALSE, 77, FALSE},
        {"no NUMBER", _T("<VERSION><TYPE>3</TYPE></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"), FALSE,
         77, FALSE},
        {"TYPE 3", _T("<VERSION><NUMBER>2007</NUMBER><TYPE>3</TYPE></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"),
         TRUE, 30, TRUE},
        {"TYPE 25", _T("<VERSION><NUMBER>2007</NUMBER><TYPE>25</TYPE></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"),
         TRUE, 25, TRUE},
        {"no VERSION", _T("<GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>"), TRUE, 77, TRUE},
    };
    for (const auto& r : rows)
    {
        // Both marks are set again for each row because the manager and the global data outlive
        // it. Otherwise the 9, 9, 9 taken by the "TYPE 3" row would still be there for the rows
        // after it, and they could pass without reading anything.
        p->StyleType = 77;
        qvtpGlobalData.ColorBarText = clrMark;
        EXPECT_EQ(LoadText(p, r.text), r.result) << r.name;
        EXPECT_EQ(p->StyleType, r.type) << r.name;
        EXPECT_EQ(qvtpGlobalData.ColorBarText, r.read ? RGB(9, 9, 9) : clrMark) << r.name;
    }
}

TEST_F(StylesTest, IdPrefixIsTrimmedAndKeptWhenAbsent)
{
    CQVTPVisualManager2007* p = Install(0);
    // Spaces on both sides and the line break at the end must go, as the prefix is put directly in
    // front of the image name. A blank left inside would make a resource name that matches no
    // image.
    EXPECT_TRUE(p->ReadVersionSection(_T("<NUMBER>2007</NUMBER><ID_PREFIX>  SILVER_ \r\n</ID_PREFIX>")));
    EXPECT_EQ(CQVTPVisualManager2007::MakeResourceID(_T("TB_BTN")), CString(_T("SILVER_TB_BTN")));
    // A second VERSION without ID_PREFIX does not clear the prefix. It is held by the class, not
    // by one manager, so it also carries over from one document to the next.
    EXPECT_TRUE(p->ReadVersionSection(_T("<NUMBER>2007</NUMBER>")));
    EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), CString(_T("SILVER_")));
}

// A prefix is a few characters; a document whose prefix is longer than any image name of a
// style module is damaged and refused before anything of it is taken (a prefix of a megabyte
// once cost seconds a load: every image was looked up under a copy of it).
TEST_F(StylesTest, AnOverlongIdPrefixRefusesTheDocument)
{
    CQVTPVisualManager2007* p = Install(0);
    const COLORREF clrMark = RGB(4, 5, 6);
    const struct
    {
        const char* name;
        int length;
        BOOL taken;
    } rows[] = {{"256 characters", 256, TRUE}, {"257 characters", 257, FALSE}, {"a megabyte", 1 << 20, FALSE}};
    for (const auto& r : rows)
    {
        // Puts a known prefix back before each row, since the accepted 256-character row replaces
        // it. The refused rows then have BLUE_ to keep.
        ASSERT_TRUE(p->ReadVersionSection(_T("<NUMBER>2007</NUMBER><ID_PREFIX>BLUE_</ID_PREFIX>")));
        p->StyleType = 77;
        qvtpGlobalData.ColorBarText = clrMark;
        const CString strPrefix(_T('W'), r.length);
        // The blanks around the prefix make the raw text two characters longer, 258 in the
        // accepted row, so the limit of 256 has to be applied after trimming. TYPE stands before
        // ID_PREFIX here, yet a refusal must leave StyleType at 77: the prefix is checked before
        // the type is stored.
        const CString strText = _T("<VERSION><NUMBER>2007</NUMBER><TYPE>3</TYPE><ID_PREFIX> ") + strPrefix +
                                _T(" </ID_PREFIX></VERSION><GLOBALS><BarText>9, 9, 9</BarText></GLOBALS>");
        EXPECT_EQ(LoadText(p, strText), r.taken) << r.name;
        EXPECT_EQ(CQVTPVisualManager2007::GetIdPrefix(), r.taken ? strPrefix : CString(_T("BLUE_"))) << r.name;
        EXPECT_EQ(p->StyleType, r.taken ? 30 : 77) << r.name;
        EXPECT_EQ(qvtpGlobalData.ColorBarText, r.taken ? RGB(9, 9, 9) : clrMark) << r.name;
    }
}

TEST_F(StylesTest, CaptionIsTakenBeforeTheSectionsBorder)
{
    CQVTPVisualManager2007* p = Install(0);
    // The section's own BORDER stands first; CAPTION holds a BORDER of its own.
    for (LPCTSTR text : {_T("<BORDER><RECT>0, 0, 12, 12</RECT></BORDER><CAPTION><BORDER><RECT>0, 0, 40, 30</RECT>")
                         _T("</BORDER></CAPTION>"),
                         _T("<CAPTION><BORDER><RECT>0, 0, 40, 30</RECT></BORDER></CAPTION><BORDER><RECT>0, 0, 12, ")
                         _T("12</RECT></BORDER>")})
    {
        // Both orders must give the same result. In the second text the first BORDER met is the
        // caption's, so a reader that looked for BORDER before removing CAPTION would give the
        // main border the 40 x 30 rectangle.
        EXPECT_TRUE(p->ReadMainWndSection(text));
        EXPECT_EQ(p->CtrlMainBorder.GetParams().m_rectImage, CRect(0, 0, 12, 12));
        EXPECT_EQ(p->CtrlMainBorderCaption.GetParams().m_rectImage, CRect(0, 0, 40, 30));
        // APP_BORDER is missing: the application caption copies the caption border.
        EXPECT_EQ(p->CtrlMainBorderAppCaption.GetParams().m_rectImage, CRect(0, 0, 40, 30));
        // The copy has to bring the picture along; parameters alone would leave the application
        // caption with nothing to draw.
        EXPECT_TRUE(p->CtrlMainBorderAppCaption.GetImages().GetImageWell() != NULL);
    }
}

TEST_F(StylesTest, SectionDefaults)
{
    CQVTPVisualManager2007* p = Install(0);
    CQVTPGlobalData& G = qvtpGlobalData;

    // GLOBALS: Highlight alone changes nothing; no FloatToolBarBorder keeps the brush.
    G.ColorHilite = RGB(1, 1, 1);
    HGDIOBJ hFloat = p->BrushFloatingBorder.GetSafeHandle();
    // The brush is compared by its handle, so a brush made anew would show up even if it had the
    // same colour.
    EXPECT_TRUE(p->ReadGlobalsSection(_T("<Highlight>200, 0, 0</Highlight>")));
    EXPECT_EQ(G.ColorHilite, RGB(1, 1, 1));
    EXPECT_EQ(p->BrushFloatingBorder.GetSafeHandle(), hFloat);

    // MAINWND without CAPTION: the caption buttons keep their size.
    p->CaptionButtonSize[0] = CSize(5, 6);
    EXPECT_TRUE(p->ReadMainWndSection(_T("<MainClientArea>1, 2, 3</MainClientArea>")));
    EXPECT_EQ(p->CaptionButtonSize[0], CSize(5, 6));
    EXPECT_EQ(p->ColorMainClientArea, RGB(1, 2, 3));

    // COMBO with an image: the pressed gradient stays the pressed-button gradient.
    p->ColorComboBtnStartPressed = RGB(7, 7, 7);
    // The text does give a GradientStartPressed, but beside an IMAGE it is not taken: the 9, 9, 9
    // must not replace the 7, 7, 7 set above.
    EXPECT_TRUE(p->ReadComboSection(_T("<BorderHighlighted>4, 5, 6</BorderHighlighted><BUTTON><IMAGE><RECT>0, 0, ")
                                    _T("14, 20</RECT></IMAGE><GradientStartPressed>9, 9, 9</GradientStartPressed>")
                                    _T("</BUTTON>")));
    EXPECT_EQ(p->ColorComboBtnStartPressed, RGB(7, 7, 7));
    EXPECT_EQ(p->ColorComboBorderPressed, RGB(4, 5, 6)); // no BorderPressed: the highlighted border

    // CALCULATOR with TextNumber alone colours all three texts.
    EXPECT_TRUE(p->ReadCalculatorSection(_T("<TextNumber>11, 22, 33</TextNumber>")));
    EXPECT_EQ(p->ColorCalculatorTextExtended, RGB(11, 22, 33));
    EXPECT_EQ(p->ColorCalculatorTextUser, RGB(11, 22, 33));

    // GRID without HEADER: the select-all back is halfway between header start and border.
    p->ColorHeaderNormalStart = RGB(100, 100, 100);
    p->ColorHeaderNormalBorder = RGB(200, 0, 50);
    EXPECT_TRUE(LoadText(p, _T("<GRID><GroupLine>1, 1, 1</GroupLine></GRID>")));
    // Each channel is averaged on its own: (100 + 200) / 2 = 150, (100 + 0) / 2 = 50 and (100 +
    // 50) / 2 = 75.
    EXPECT_EQ(p->ColorGridHeaderAllArea[0], RGB(150, 50, 75));
    EXPECT_EQ(p->ColorGridHeaderAllArea[1], RGB(150, 50, 75));
    // GroupLine also serves as the sub-line colour when the section gives none for it.
    EXPECT_EQ(p->ColorGridGroupSubLine, RGB(1, 1, 1));

    // GRID/HEADER/ALL_AREA with only NormalSignStart: all four sign colours.
    EXPECT_TRUE(p->ReadGridSection(_T("<HEADER><ALL_AREA><NormalSignStart>3, 4, 5</NormalSignStart></ALL_AREA>")
                                   _T("</HEADER>")));
    // Entries 8 to 11 of the array hold the sign colours.
    for (int i = 8; i < 12; i++)
        EXPECT_EQ(p->ColorGridHeaderAllArea[i], RGB(3, 4, 5)) << i;

    // TABS: the tab text defaults follow the menu bar when the style gives none.
    p->ReleaseStyleResources();
    // The document has no TABS section and its MENUBAR is empty, so the tab colours can come only
    // from the two TOOLBAR texts.
    EXPECT_TRUE(LoadText(p, _T("<BARS><TOOLBAR><TextNormal>1, 0, 0</TextNormal><TextHighlighted>2, 0, 0")
                            _T("</TextHighlighted></TOOLBAR><MENUBAR></MENUBAR></BARS>")));
    EXPECT_EQ(p->ColorTab3DTextInactive, RGB(1, 0, 0));
    EXPECT_EQ(p->ColorTab3DTextActive, RGB(2, 0, 0));
    // The flat inactive tab takes the highlighted text, unlike the inactive 3D tab, which takes
    // the normal one.
    EXPECT_EQ(p->ColorTabFlatTextInactive, RGB(2, 0, 0));
}

TEST_F(StylesTest, KeyTipTextDefaults)
{
    CQVTPVisualManager2007* p = Install(0);
    // Drops what the installed style set, so that no tooltip colour of its own feeds the key tip
    // defaults.
    p->ReleaseStyleResources();
    EXPECT_TRUE(p->ReadRibbonSection(_T("<KEYTIP><BACK><RECT>0, 0, 16, 16</RECT></BACK></KEYTIP>")));
    EXPECT_EQ(p->ColorRibbonKeyTipText, ::GetSysColor(COLOR_INFOTEXT));
    EXPECT_EQ(p->ColorRibbonKeyTipTextDisabled, qvtpGlobalData.ColorGrayText);

    p->ReleaseStyleResources();
    qvtpGlobalData.ColorBarWindow = RGB(255, 255, 255);
    // GLOBALS is read before the ribbon section, because the key tip text falls back on the
    // tooltip text colour while KEYTIP is being read.
    EXPECT_TRUE(p->ReadGlobalsSection(_T("<TOOLTIP><COLOR_TEXT>0, 100, 200</COLOR_TEXT></TOOLTIP>")));
    EXPECT_TRUE(p->ReadRibbonSection(_T("<KEYTIP><BACK><RECT>0, 0, 16, 16</RECT></BACK></KEYTIP>")));
    EXPECT_EQ(p->ColorRibbonKeyTipText, RGB(0, 100, 200));
    // (0 + 255) / 2 = 127, (100 + 255) / 2 = 177 and (200 + 255) / 2 = 227.
    EXPECT_EQ(p->ColorRibbonKeyTipTextDisabled, RGB(127, 177, 227)); // half of each channel with white, truncated
}

TEST_F(StylesTest, ContextCategoriesShareParametersAndTakeTheirOwnImages)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ReleaseStyleResources();
    // Only TAB: seven tab renderers from one parameter set; the others stay empty. (The
    // ribbon's own CATEGORY comes first, as the reader takes it first.)
    EXPECT_TRUE(p->ReadRibbonSection(_T("<CATEGORY></CATEGORY><CONTEXT><CATEGORY><TAB><BUTTON><RECT>0, 0, 30, 22</RECT></BUTTON>")
                                     _T("</TAB></CATEGORY></CONTEXT>")));
    for (int i = 0; i < 7; i++)
    {
        EXPECT_EQ(p->RibbonContextSet[i].CtrlTab.GetParams().m_rectImage, CRect(0, 0, 30, 22)) << i;
        EXPECT_TRUE(p->RibbonContextSet[i].CtrlTab.GetImages().GetImageWell() != NULL) << i;
        EXPECT_TRUE(p->RibbonContextSet[i].CtrlBack.GetImages().GetImageWell() == NULL) << i;
    }
    // The shared parameter set must not share its resource name: each context entry needs its own,
    // or the categories would all show one picture. The first and the last entry are checked.
    EXPECT_EQ(CString(p->RibbonContextSet[0].CtrlTab.GetParams().GetResourceName()), CString(_T("BLUE_RB_CTX_R_CAT_TAB")));
    EXPECT_EQ(CString(p->RibbonContextSet[6].CtrlTab.GetParams().GetResourceName()), CString(_T("BLUE_RB_CTX_V_CAT_TAB")));
}

TEST_F(StylesTest, VerticalProgressPartsAreTheHorizontalOnesTurned)
{
    CQVTPVisualManager2007* p = Install(0);
    p->ReleaseStyleResources();
    EXPECT_TRUE(p->ReadRibbonSection(_T("<STATUS><PROGRESS><BACK><RECT>0, 0, 20, 14</RECT></BACK></PROGRESS></STATUS>")));
    ASSERT_TRUE(p->CtrlRibbonProgressBackV.GetImages().GetImageWell() != NULL);
    // The style describes the horizontal part alone; a quarter turn makes its 20 x 14 rectangle 14
    // x 20.
    EXPECT_EQ(p->CtrlRibbonProgressBackV.GetParams().m_rectImage.Size(), CSize(14, 20));
}

TEST_F(StylesTest, ImageScaleEnlargesOncePerLoad)
{
    CQVTPVisualManager2007* p = Install(0);
    // The unscaled size the next figures build on: 15 * 1.5 = 22.5, rounded up to 23.
    ASSERT_EQ(p->CtrlRibbonBtnCheck.GetParams().m_rectImage.Size(), CSize(15, 15));
    qvtpGlobalData.ImageScale = 1.5;
    for (int load = 0; load < 2; load++)
    {
        // The second pass must start again from the document's sizes. Scaling the 23 already
        // reached would give about 35.
        p->OnUpdateSystemColors();
        EXPECT_EQ(p->CtrlRibbonBtnCheck.GetParams().m_rectImage.Size(), CSize(23, 23)) << load;
        EXPECT_EQ(p->CtrlRibbonBtnMain.GetParams().m_rectImage.Size(), CSize(57, 57)) << load;
        EXPECT_EQ(p->CtrlRibbonSliderThumb.GetParams().m_rectImage.Size(), CSize(17, 24)) << load;
    }
}

TEST_F(StylesTest, ReleaseResetsTheStyle)
{
    CQVTPVisualManager2007* p = Install(1);
    // Without a loaded style the checks below could pass on values that were never set.
    ASSERT_TRUE(p->StyleLoaded);
    p->ReleaseStyleResources();
    EXPECT_FALSE(p->StyleLoaded);
    EXPECT_TRUE(p->CtrlToolBarBtn.GetImages().GetImageWell() == NULL);
    EXPECT_EQ(p->ImagesGripper.GetCount(), 0);
    // The reset values differ between fields: this one goes to 0xFFFFFFFF, the next two to
    // 0xFF000000. A test for a colour the style did not give must compare with the value of that
    // very field.
    EXPECT_EQ(p->ColorComboBtnStart, (COLORREF)-1);
    EXPECT_EQ(p->ColorTab3D[0], (COLORREF)0xFF000000);
    EXPECT_EQ(p->ColorRibbonMainBkgnd, (COLORREF)0xFF000000);
    EXPECT_EQ(p->ColorPlannerTodayBorder, RGB(238, 147, 17));
    EXPECT_EQ(p->ColorCaptionBarText, qvtpGlobalData.ColorBarWindow);
    EXPECT_FALSE(p->HasToolTipSettings);
    EXPECT_EQ(p->GridColors.m_EvenColors.m_clrBackground, (COLORREF)-1);
    EXPECT_EQ(p->GridColors.m_EvenColors.m_nGradientAngle, 90);
    EXPECT_TRUE(p->FontCaption.GetSafeHandle() == NULL);
}

TEST_F(StylesTest, MalformedInputIsReadAsFarAsItGoes)
{
    CQVTPVisualManager2007* p = Install(0);
    // A section without its end tag is not there; what precedes it is read.
    qvtpGlobalData.ColorBarText = RGB(1, 1, 1);
    // BarText is complete in itself, but its GLOBALS never ends, so it is not reached. The load
    // still reports TRUE.
    EXPECT_TRUE(LoadText(p, _T("<MENU><TextNormal>4, 4, 4</TextNormal></MENU><GLOBALS><BarText>9, 9, 9</BarText>")));
    EXPECT_EQ(qvtpGlobalData.ColorBarText, RGB(1, 1, 1));
    EXPECT_EQ(p->ColorMenuText, RGB(4, 4, 4));

    // An element nested deeper than any reader goes is not taken; shallow nesting is.
    CString deep, shallow;
    // Each turn wraps the text once more, giving 70 elements inside one another.
    for (int i = 0; i < 70; i++)
        deep = _T("<A>") + deep + _T("</A>");
    for (int i = 0; i < 10; i++)
        shallow = _T("<A>") + shallow + _T("</A>");
    CString value;
    CQVTPTagManager tmDeep(deep);
    EXPECT_FALSE(tmDeep.TakeElement(_T("A"), value));
    // A refused element is also not cut out of the buffer; the text stays whole.
    EXPECT_EQ(tmDeep.GetBuffer(), deep);
    EXPECT_TRUE(CQVTPTagManager(shallow).TakeElement(_T("A"), value));

    // A strip SIZE with one side of 0 or less is taken as absent: the strip keeps its own
    // size. 0 by 0 makes the whole picture (four 16 x 16 pins) one image.
    const struct
    {
        // The picture is 64 x 16, so the count is 64 divided by the image width: 4 at 16, 2 at 32
        // and 1 at 64.
        LPCTSTR size;
        CSize image;
        int count;
    } sizes[] = {{_T("-4, 4"), CSize(16, 16), 4}, {_T("16, 0"), CSize(16, 16), 4}, {_T("0, -1"), CSize(16, 16), 4},
                 {_T("0, 0"), CSize(64, 16), 1}, {_T("32, 16"), CSize(32, 16), 2}};
    for (const auto& r : sizes)
    {
        CQVTPToolBarImages strip;
        // This is the strip's own size, which the refused rows fall back to. It has to be set
        // before the text is read.
        strip.SetImageSize(CSize(16, 16));
        CString text;
        text.Format(_T("<SIZE>%s</SIZE>"), r.size);
        // A SIZE that is ignored does not make the read fail, so the result is TRUE in every row.
        EXPECT_TRUE(CQVTPTagManager::ToolBarImagesFromText(text, strip, _T("BLUE_MENU_ITEM_PIN")));
        EXPECT_EQ(strip.GetImageSize(), r.image) << CStringA(r.size).GetString();
        EXPECT_EQ(strip.GetCount(), r.count) << CStringA(r.size).GetString();
    }
}

TEST_F(StylesTest, DocumentsEndAtTheirResourceEnd)
{
    // The generated documents carry no terminating zero: the text ends with the resource.
    CQVTPTagManager tm;
    ASSERT_TRUE(tm.LoadFromResource(_T("BLUE_IDX_QVT_OFFICE2007_STYLE"), _T("STYLE_XML")));
    HRSRC hRes = ::FindResource(AfxGetResourceHandle(), _T("BLUE_IDX_QVT_OFFICE2007_STYLE"), _T("STYLE_XML"));
    ASSERT_TRUE(hRes != NULL);
    // Characters are compared with bytes, which holds while every byte of the document becomes one
    // character. Reading past the end or dropping the last byte would make the two differ.
    EXPECT_EQ((DWORD)tm.GetBuffer().GetLength(), ::SizeofResource(AfxGetResourceHandle(), hRes));
    // Eight characters of end tag and one line feed make the nine.
    EXPECT_EQ(tm.GetBuffer().Right(9), CString(_T("</STYLE>\n")));
}

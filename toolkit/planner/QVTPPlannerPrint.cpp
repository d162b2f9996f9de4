// The printout base: one page with header, footer and the area between; fonts scaled to the
// printer; fixed colours (white, two greys, black) and the appointments' own.
#include "QVTPPlannerPrint.h"

#include "QVTPAppointment.h"
#include "QVTPPlannerManagerCtrl.h"
#include "QVTPPlannerView.h"
#include "QVTPPlannerDates.h"

#include <afxprint.h>

#include <cmath>

using namespace QVTPPlannerDates;

// Prints a planner range on one page: a header, a footer, and between them the area where
// appointments are placed. OnBeginPrinting takes dates, options, appointments and fonts from the
// planner, using no more than the printer's densities. The first OnPrint after it knows the page
// rectangle, so it runs PrepareLayout once and then draws header and footer. Layout leaves its
// results in the day rectangles, the caption format and the appointments' own print rectangles,
// which the drawing methods read. Sizes are multiples of m_nUnitX and m_nUnitY, the printer pixels
// per screen pixel, so proportions match the screen.
IMPLEMENT_DYNCREATE(CQVTPPlannerPrint, CObject)
IMPLEMENT_DYNCREATE(CQVTPPlannerPrintDay, CQVTPPlannerPrint)
IMPLEMENT_DYNCREATE(CQVTPPlannerPrintWeek, CQVTPPlannerPrint)
IMPLEMENT_DYNCREATE(CQVTPPlannerPrintMonth, CQVTPPlannerPrint)
IMPLEMENT_DYNCREATE(CQVTPPlannerPrintDual, CQVTPPlannerPrint)

namespace
{
// The screen's densities come from a DC for the whole screen, which has to be released again with
// the same NULL window.
void ReadDeviceDensities(CDC* pPrinterDC, CSize& printer, CSize& screen)
{
    printer = CSize(pPrinterDC->GetDeviceCaps(LOGPIXELSX), pPrinterDC->GetDeviceCaps(LOGPIXELSY));
    HDC hScreen = ::GetDC(NULL);
    screen = CSize(::GetDeviceCaps(hScreen, LOGPIXELSX), ::GetDeviceCaps(hScreen, LOGPIXELSY));
    ::ReleaseDC(NULL, hScreen);
}

// A function-level static is built on first use, so the slot is ready whatever the order of
// start-up. It is shared by all printouts in the program.
CQVTPPlannerPrint::DensityReader& DensityReaderSlot()
{
    static CQVTPPlannerPrint::DensityReader reader;
    return reader;
}

// Printer pixels per screen pixel, rounded half up.
int UnitOf(int nPrinter, int nScreen)
{
    if (nScreen <= 0)
        return 1;
    // A 600 dpi printer and a 96 dpi screen give 6.25, so 6; 144 to 96 gives 1.5, so 2.
    return CQVTPPlannerView::RoundHalfUp((double)nPrinter / nScreen);
}
} // namespace

// Units, row height and rectangles stay zero until printing begins. The pending flag starts set so
// that the first page cannot be drawn without a layout.
CQVTPPlannerPrint::CQVTPPlannerPrint()
    : m_rectPage(0, 0, 0, 0), m_nRowHeight(0), m_dtCurrent(0.0), m_dtFirst(0.0), m_dtLast(0.0),
      m_clrOutline(RGB(0, 0, 0)), m_clrText(RGB(0, 0, 0)), m_nUnitX(0), m_nUnitY(0), m_rectHeader(0, 0, 0, 0),
      m_rectFooter(0, 0, 0, 0), m_bDrawPageHeader(TRUE), m_bDrawPageFooter(TRUE), m_dtPrintTime(0.0),
      m_nPageNumber(0), m_bLayoutPending(TRUE), m_dwDrawFlags(0), m_dFirstHour(0.0), m_dLastHour(23.0)
{
    m_brushWhite.CreateSolidBrush(RGB(255, 255, 255));
    m_brushCaption.CreateSolidBrush(RGB(228, 228, 228));
    m_brushDarkCaption.CreateSolidBrush(RGB(192, 192, 192));
    // Width 0 gives a line one device pixel wide, whatever the mapping mode.
    m_penOutline.CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
}

// The stored pointers are still used here, so the storage's appointments have to outlive the
// printout.
CQVTPPlannerPrint::~CQVTPPlannerPrint()
{
    // Occurrences the query made are ours; the storage's appointments only lose their
    // printed parts, so the views start clean.
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
    {
        CQVTPAppointment* pApp = m_arAppointments[i];
        if (pApp == NULL)
            continue;
        if (pApp->IsOccurrence())
            delete pApp;
        else
            pApp->ResetPrintRects();
    }
    m_arAppointments.RemoveAll();
}

// ---- the density seam -----------------------------------------------------------------------

void CQVTPPlannerPrint::SetDensityReader(DensityReader reader)
{
    // Replaces the reader for all printouts, not just this one. An empty reader brings back the
    // reading from the device.
    DensityReaderSlot() = std::move(reader);
}

void CQVTPPlannerPrint::ReadDensities(CDC* pPrinterDC, CSize& printer, CSize& screen)
{
    if (DensityReaderSlot())
        DensityReaderSlot()(pPrinterDC, printer, screen);
    else
        ReadDeviceDensities(pPrinterDC, printer, screen);
}

// ---- helpers --------------------------------------------------------------------------------

CString CQVTPPlannerPrint::FormatDate(const COleDateTime& date, LPCTSTR lpszFormat, DWORD dwFlags)
{
    // A date that is not valid has no calendar day: nothing to print rather than a day made
    // up from an unset system time.
    SYSTEMTIME st = {};
    if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(st))
        return CString();
    TCHAR szText[256] = {};
    // The flags matter just with a NULL format: the footer passes NULL with DATE_SHORTDATE, the
    // captions pass a picture string. A text too long for the buffer makes the call return 0 and
    // so prints nothing.
    if (::GetDateFormat(LOCALE_USER_DEFAULT, dwFlags, &st, lpszFormat, szText, _countof(szText)) == 0)
        return CString();
    return szText;
}

CString CQVTPPlannerPrint::FormatTimeOfDay(const COleDateTime& date)
{
    SYSTEMTIME st = {};
    if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(st))
        return CString();
    TCHAR szText[128] = {};
    // With a NULL picture the time follows the user's regional settings, without seconds.
    if (::GetTimeFormat(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, NULL, szText, _countof(szText)) == 0)
        return CString();
    return szText;
}

// Counts both end days. Monday 00:00 to Sunday 23:59:59 is just under 7 days apart, which floors
// to 6 and gives 7; the same moment twice gives 1. The half second keeps a difference a hair below
// a whole number from losing a day. With end before start the result can be zero or negative, and
// loops over it do not run.
int CQVTPPlannerPrint::CountDays(const COleDateTime& start, const COleDateTime& end)
{
    const double d = ContinuousDays(end.m_dt) - ContinuousDays(start.m_dt);
    const double dWhole = d >= 0 ? floor(d + kHalfSecond) : ceil(d - kHalfSecond);
    return (int)dWhole + 1;
}

// Decides between the two ways of drawing: a long appointment becomes a framed banner, the others
// show their times. NULL counts as not long.
BOOL CQVTPPlannerPrint::IsLong(const CQVTPAppointment* pApp)
{
    return pApp != NULL && (pApp->IsAllDay() || pApp->IsLongAppointment());
}

// A bad index throws instead of returning NULL. An entry inside the range may still be NULL, so
// callers have to test it.
CQVTPAppointment* CQVTPPlannerPrint::GetAppointment(INT_PTR i) const
{
    if (i < 0 || i >= m_arAppointments.GetSize())
        AfxThrowInvalidArgException();
    return m_arAppointments[i];
}

// The reference points into the array's own buffer, so it must not be kept across PrepareLayout,
// which empties the array.
const CRect& CQVTPPlannerPrint::GetDayRect(INT_PTR i) const
{
    if (i < 0 || i >= m_arDayRects.GetSize())
        AfxThrowInvalidArgException();
    return m_arDayRects.GetData()[i];
}

// ---- the printing steps ---------------------------------------------------------------------

void CQVTPPlannerPrint::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo == NULL)
        return;
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(1);
    // With a single page there is nothing to choose, so the dialog's selection and page range
    // options are disabled. A CPrintInfo may come without a dialog.
    if (pInfo->m_pPD != NULL)
        pInfo->m_pPD->m_pd.Flags |= PD_NOSELECTION | PD_NOPAGENUMS;
}

// Collects what can be known before a page exists. It may run again on the same object: the old
// occurrences are freed, the fonts rebuilt and the layout marked as due.
void CQVTPPlannerPrint::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo, CQVTPPlannerManagerCtrl* pPlanner)
{
    // A preview's DC has only its printer (attribute) handle when printing begins; that is
    // all the fonts and densities need.
    if (pPlanner == NULL || pPlanner->GetSafeHwnd() == NULL || pInfo == NULL || pDC == NULL ||
        (pDC->GetSafeHdc() == NULL && pDC->m_hAttribDC == NULL))
        return;
    CQVTPPlannerView* pView = pPlanner->GetCurrentView();
    m_dwDrawFlags = pPlanner->GetDrawFlags();
    // The page rectangle arrives with OnPrint, so a layout from an earlier run must not be reused.
    m_bLayoutPending = TRUE;
    if (pView != NULL)
    {
        m_dtCurrent = pView->GetDate();
        m_dtFirst = pView->GetDateStart();
        m_dtLast = pView->GetDateEnd();
    }
    // The cast through int drops a fraction, leaving whole hours.
    m_dFirstHour = (double)(int)pPlanner->GetFirstPrintHour();
    m_dLastHour = (double)(int)pPlanner->GetLastPrintHour();
    // The weekend option first: the month printout's week start depends on it, and a range
    // computed without it would not match the columns.
    SetWeekendInOneColumn(pView != NULL && pView->IsWeekendInOneColumn());
    // Has to come before the query below, which uses m_dtFirst and m_dtLast as they stand after
    // this call.
    CalculateDates(m_dtCurrent);

    // RemoveAll drops just the pointers, so the occurrences of an earlier run have to be deleted
    // first.
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
        if (m_arAppointments[i] != NULL && m_arAppointments[i]->IsOccurrence())
            delete m_arAppointments[i];
    m_arAppointments.RemoveAll();
    pPlanner->QueryRange(m_arAppointments, m_dtFirst, m_dtLast);

    // Fonts: the control's, scaled from the screen's density to the printer's.
    LOGFONT lf = {};
    CFont* pFont = pPlanner->GetFont();
    // Without a usable control font the system's default GUI font serves as the base for the
    // scaling.
    if (pFont == NULL || pFont->GetLogFont(&lf) == 0)
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    CSize printer, screen;
    ReadDensities(pDC, printer, screen);
    // MulDiv keeps the sign, which tells GDI whether the height means characters or cells: -12 at
    // 96 dpi becomes -75 at 600 dpi. A width of 0 stays 0, so GDI goes on choosing it from the
    // height.
    if (screen.cy > 0)
        lf.lfHeight = ::MulDiv(lf.lfHeight, printer.cy, screen.cy);
    if (screen.cx > 0)
        lf.lfWidth = ::MulDiv(lf.lfWidth, printer.cx, screen.cx);
    m_nUnitX = UnitOf(printer.cx, screen.cx);
    m_nUnitY = UnitOf(printer.cy, screen.cy);

    // The old font has to go before a new one is created in the same CFont, which can hold one
    // handle at a time.
    m_fontRegular.DeleteObject();
    m_fontRegular.CreateFontIndirect(&lf);
    LOGFONT lfBold = lf;
    lfBold.lfWeight = FW_BOLD;
    m_fontBold.DeleteObject();
    m_fontBold.CreateFontIndirect(&lfBold);
    LOGFONT lfVertical = lf;
    // GDI counts angles in tenths of a degree, so 900 turns the text by 90 degrees to read
    // upwards.
    lfVertical.lfEscapement = lfVertical.lfOrientation = 900;
    m_fontVertical.DeleteObject();
    m_fontVertical.CreateFontIndirect(&lfVertical);

    // Header and footer are drawn whenever their rectangles are not empty, so ones left from an
    // earlier run would still print after being switched off.
    m_rectPage.SetRectEmpty();
    m_rectHeader.SetRectEmpty();
    m_rectFooter.SetRectEmpty();
    // Read once per run, so a page drawn again shows the same time.
    m_dtPrintTime = CQVTPPlannerManagerCtrl::Now();
    m_nPageNumber = 0;
}

void CQVTPPlannerPrint::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pInfo == NULL)
        return;
    // Done for the first page drawn after OnBeginPrinting; later calls reuse the rectangles.
    if (m_bLayoutPending)
    {
        PrepareLayout(pDC, pInfo);
        m_bLayoutPending = FALSE;
    }
    // The footer prints this number, so it has to be set before the footer is drawn.
    m_nPageNumber = (int)pInfo->m_nCurPage;
    OnDrawPageHeader(pDC);
    OnDrawPageFooter(pDC);
}

// ---- layout ---------------------------------------------------------------------------------

void CQVTPPlannerPrint::PrepareLayout(CDC* pDC, CPrintInfo* pInfo)
{
    // Header and footer are cut from this rectangle first; what remains is the area for days and
    // appointments.
    m_rectPage = pInfo->m_rectDraw;
    if (m_bDrawPageHeader)
    {
        CalcPageHeaderRect(pDC);
        // If the header font could not be made the rectangle is still empty, and the area keeps
        // its full height.
        if (!m_rectHeader.IsRectEmpty())
            m_rectPage.top = m_rectHeader.bottom + 6 * m_nUnitY;
    }
    if (m_bDrawPageFooter)
    {
        CalcPageFooterRect(pDC);
        if (!m_rectFooter.IsRectEmpty())
            m_rectPage.bottom = m_rectFooter.top - 6 * m_nUnitY;
    }
    // The bold font stays selected through the steps below, because the row height and the caption
    // widths are measured with whatever font the DC holds.
    CFont* pOldFont = pDC->SelectObject(&m_fontBold);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // With a text height of 100 and a unit of 6 a row is 100 + 24 = 124 pixels high.
    m_nRowHeight = tm.tmHeight + 4 * m_nUnitY;
    m_rectPage.DeflateRect(m_nUnitX, m_nUnitY);

    AdjustLayout(pDC, m_rectPage);
    // The order matters: the old rectangles go before AdjustRects, and AdjustCaptionFormat then
    // needs one rectangle per day, since GetDayRect throws on a missing one.
    m_arDayRects.RemoveAll();
    AdjustRects();
    AdjustCaptionFormat(pDC);
    AdjustAppointments();
    pDC->SelectObject(pOldFont);
}

void CQVTPPlannerPrint::CalcPageHeaderRect(CDC* pDC)
{
    LOGFONT lf = {};
    if (m_fontRegular.GetSafeHandle() == NULL || m_fontRegular.GetLogFont(&lf) == 0)
        return;
    // The header uses the regular font at three times its size and in bold. The sign of the height
    // survives the multiplication.
    lf.lfHeight *= 3;
    lf.lfWeight = FW_BOLD;
    m_fontHeader.DeleteObject();
    m_fontHeader.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&m_fontHeader);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    pDC->SelectObject(pOldFont);
    m_rectHeader = m_rectPage;
    // Room for two lines: with a text height of 300 and a unit of 6 that is 2 * (300 + 12) = 624
    // pixels.
    m_rectHeader.bottom = m_rectHeader.top + 2 * (tm.tmHeight + 2 * m_nUnitY);
}

void CQVTPPlannerPrint::CalcPageFooterRect(CDC* pDC)
{
    LOGFONT lf = {};
    if (m_fontRegular.GetSafeHandle() == NULL || m_fontRegular.GetLogFont(&lf) == 0)
        return;
    m_fontFooter.DeleteObject();
    m_fontFooter.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&m_fontFooter);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    pDC->SelectObject(pOldFont);
    m_rectFooter = m_rectPage;
    // Measured upwards from the bottom edge, so it does not matter that the header has already
    // lowered the top.
    m_rectFooter.top = m_rectFooter.bottom - tm.tmHeight - 4 * m_nUnitY;
}

// Tries the formats in their given order and stops at the first that fits for all days. The format
// is stored before it is tested, so if none fits the last one remains; a list should therefore run
// from long to short. An empty list leaves the present format alone.
void CQVTPPlannerPrint::AdjustCaptionFormat(CDC* pDC)
{
    CStringArray formats;
    GetCaptionFormats(formats);
    if (formats.GetSize() == 0)
        return;
    const int nDays = CountDays(m_dtFirst, m_dtLast);
    for (INT_PTR f = 0; f < formats.GetSize(); f++)
    {
        m_strCaptionFormat = formats[f];
        BOOL bFits = TRUE;
        COleDateTime day = m_dtFirst;
        // The days are measured one by one because the names of days and months differ in width;
        // the first that is too wide ends the test for this format.
        for (int i = 0; i < nDays && bFits; i++, day = AddDays(day, 1.0))
        {
            const CString strText = FormatDate(day, m_strCaptionFormat);
            CSize size(0, 0);
            ::GetTextExtentPoint32(pDC->GetSafeHdc(), strText, strText.GetLength(), &size);
            if (GetDayRect(i).Width() < size.cx)
                bFits = FALSE;
        }
        if (bFits)
            return;
    }
}

// Stores in the appointments whether they show inside the clip rectangle; OnDrawAppointments reads
// those flags later. A zero date stands for no particular day and takes in all appointments.
void CQVTPPlannerPrint::CheckVisibleAppointments(const COleDateTime& date, const CRect& rectClip, BOOL bWholeOnly)
{
    const BOOL bAnyDay = CQVTPPlannerView::IsZeroDate(date);
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
    {
        CQVTPAppointment* pApp = m_arAppointments[i];
        if (pApp == NULL || (!bAnyDay && !CQVTPPlannerView::IsAppointmentOnDate(pApp, date)))
            continue;
        const CRect rect = pApp->GetPrintRect(date);
        CRect rectInter;
        rectInter.IntersectRect(rect, rectClip);
        BOOL bVisible;
        // Whole means uncut and ending strictly above the clip's bottom: a box from 100 to 120 is
        // hidden with a clip bottom of 120 and shown with 121. Otherwise more than one pixel row
        // of overlap is enough.
        if (bWholeOnly)
            bVisible = rectInter.Height() == rect.Height() && rectInter.bottom < rectClip.bottom;
        else
            bVisible = rectInter.Height() > 1;
        pApp->SetPrintVisible(bVisible, date);
    }
}

// ---- drawing --------------------------------------------------------------------------------

void CQVTPPlannerPrint::OnDrawPageHeader(CDC* pDC)
{
    if (m_rectHeader.IsRectEmpty() || pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    CBrush* pOldBrush = pDC->SelectObject(&m_brushCaption);
    CPen* pOldPen = pDC->SelectObject(&m_penOutline);
    pDC->Rectangle(m_rectHeader);
    // The old objects go back into the DC, because a pen or brush cannot be deleted properly while
    // it is selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    const CString strText = GetPageHeaderText();
    if (!strText.IsEmpty())
    {
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF clrOld = pDC->SetTextColor(m_clrText);
        CFont* pOldFont = pDC->SelectObject(&m_fontHeader);
        CRect rectText = m_rectHeader;
        rectText.DeflateRect(4 * m_nUnitX, m_nUnitY);
        // No single-line flag here, so a line break in the text is kept; the box is two lines
        // high.
        pDC->DrawText(strText, rectText, DT_LEFT | DT_TOP | DT_NOPREFIX);
        pDC->SelectObject(pOldFont);
        pDC->SetTextColor(clrOld);
        pDC->SetBkMode(nOldMode);
    }
    pDC->Draw3dRect(m_rectHeader, m_clrOutline, m_clrOutline);
}

void CQVTPPlannerPrint::OnDrawPageFooter(CDC* pDC)
{
    if (m_rectFooter.IsRectEmpty() || pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(m_clrText);
    CFont* pOldFont = pDC->SelectObject(&m_fontFooter);
    CRect rect = m_rectFooter;
    rect.DeflateRect(0, m_nUnitY);

    // A print time that could not be read prints nothing rather than a made-up date.
    CString strTime;
    const CString strDate = FormatDate(m_dtPrintTime, NULL, DATE_SHORTDATE);
    if (!strDate.IsEmpty())
        strTime = strDate + _T(" ") + FormatTimeOfDay(m_dtPrintTime);
    // Both texts share one rectangle: the time sits at the right edge and the page number in the
    // centre.
    pDC->DrawText(strTime, rect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    CString strPage;
    strPage.Format(_T("%d"), m_nPageNumber);
    pDC->DrawText(strPage, rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);

    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// Draws the appointments in one of two forms: as the separate pieces the layout made, or as one
// rectangle if there are none. With a real date, those not on that day or marked as not visible
// are passed over.
void CQVTPPlannerPrint::OnDrawAppointments(CDC* pDC, const CRect& /*rectClip*/, const COleDateTime& date)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    const BOOL bAnyDay = CQVTPPlannerView::IsZeroDate(date);
    for (INT_PTR i = 0; i < m_arAppointments.GetSize(); i++)
    {
        CQVTPAppointment* pApp = m_arAppointments[i];
        if (pApp == NULL)
            continue;
        if (!bAnyDay && (!CQVTPPlannerView::IsAppointmentOnDate(pApp, date) || !pApp->IsPrintVisible(date)))
            continue;
        const CQVTPAppointmentDSMap& pieces = pApp->GetPrintPieces();
        if (pieces.IsEmpty())
        {
            // One rectangle for the whole appointment: it holds both ends.
            const CRect rect = pApp->GetPrintRect(CQVTPPlannerView::ZeroDate());
            if (rect.IsRectEmpty() || !pApp->IsPrintVisible(CQVTPPlannerView::ZeroDate()))
                continue;
            // This structure lives on the stack for one call, so OnDrawAppointment must not keep
            // the pointer.
            CQVTPAppointmentDrawStruct ds;
            ds.m_rect = rect;
            ds.m_nBorder = CQVTPAppointmentDrawStruct::BorderBoth;
            ds.m_bVisible = TRUE;
            OnDrawAppointment(pDC, pApp, &ds);
            continue;
        }
        for (INT_PTR p = 0; p < pieces.GetCount(); p++)
        {
            // A piece brings its own rectangle, borders and visibility, which the layout has set.
            CQVTPAppointmentDrawStruct* pDS = pieces.GetAt(p).m_pDS;
            if (pDS != NULL && pDS->m_bVisible)
                OnDrawAppointment(pDC, pApp, pDS);
        }
    }
}

void CQVTPPlannerPrint::OnFillCaptionBackground(CDC* pDC, const CRect& rect, int /*nColumnWidth*/)
{
    if (pDC != NULL && pDC->GetSafeHdc() != NULL)
        pDC->FillRect(rect, &m_brushCaption);
}

// Uses the format that AdjustCaptionFormat settled on. An invalid date gives an empty text, but
// background and line are still drawn.
void CQVTPPlannerPrint::OnDrawCaption(CDC* pDC, const CRect& rect, const COleDateTime& date, BOOL bCentered,
                                      BOOL bBottomLine, CBrush* pBrush)
{
    OnDrawCaptionText(pDC, rect, FormatDate(date, m_strCaptionFormat), bCentered, bBottomLine, pBrush);
}

// The font and background mode are those the caller has selected. A NULL brush leaves the
// background as it is.
void CQVTPPlannerPrint::OnDrawCaptionText(CDC* pDC, const CRect& rect, const CString& strText, BOOL bCentered,
                                          BOOL bBottomLine, CBrush* pBrush)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    if (pBrush != NULL)
        pDC->FillRect(rect, pBrush);
    CRect rectText = rect;
    rectText.DeflateRect(2 * m_nUnitX, 0);
    const COLORREF clrOld = pDC->SetTextColor(m_clrText);
    const UINT nLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    // With this flag bCentered has no effect: the part before a line break goes to the left and
    // the rest to the centre, both on the same line.
    if (m_dwDrawFlags & 0x800)
    {
        const int nBreak = strText.Find(_T('\n'));
        if (nBreak >= 0)
        {
            pDC->DrawText(strText.Left(nBreak), rectText, nLine | DT_LEFT);
            pDC->DrawText(strText.Mid(nBreak + 1), rectText, nLine | DT_CENTER);
        }
        else
            pDC->DrawText(strText, rectText, nLine | DT_LEFT);
    }
    else
        pDC->DrawText(strText, rectText, nLine | (bCentered ? DT_CENTER : DT_RIGHT));
    pDC->SetTextColor(clrOld);
    if (bBottomLine)
    {
        CPen* pOldPen = pDC->SelectObject(&m_penOutline);
        // FillRect leaves out the bottom row, so this line lies directly below the filled area.
        pDC->MoveTo(rect.left, rect.bottom);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->SelectObject(pOldPen);
    }
}

// Draws one piece: background first, then times or a banner frame, then the description in the
// space left. Text is measured and drawn with the font the caller has selected.
void CQVTPPlannerPrint::OnDrawAppointment(CDC* pDC, CQVTPAppointment* pApp, CQVTPAppointmentDrawStruct* pDS)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pApp == NULL || pDS == NULL)
        return;
    CRect rect = pDS->m_rect;
    CString strStart = pApp->GetStartText();
    CString strFinish = pApp->GetFinishText();
    const BOOL bLong = IsLong(pApp);
    const BOOL bSame = IsSameMoment(pApp->GetStart(), pApp->GetFinish()) && !bLong;

    if (!bLong && !CQVTPPlannerView::IsSameDay(pApp->GetStart(), pApp->GetFinish()))
    {
        // A part of an appointment over midnight shows midnight at its open end.
        CString strMidnight;
        CQVTPAppointment::FormatTime(strMidnight, MidnightOf(pApp->GetFinish()), TIME_NOSECONDS, FALSE);
        // An appointment from 22:00 to 02:00 prints as 22:00 to midnight in its first piece and
        // midnight to 02:00 in its second.
        if (pDS->m_nBorder == CQVTPAppointmentDrawStruct::BorderStart)
            strFinish = strMidnight;
        else if (pDS->m_nBorder == CQVTPAppointmentDrawStruct::BorderFinish)
            strStart = strMidnight;
    }
    rect.DeflateRect((bLong ? 3 : 5) * m_nUnitX, 0);

    const COLORREF clrBack = pApp->GetBackgroundColor();
    // A short appointment without a colour lets the page show through; a long one is filled with
    // white instead.
    if (clrBack != (COLORREF)CQVTPAppointment::NoColor || bLong)
    {
        CBrush brush(clrBack != (COLORREF)CQVTPAppointment::NoColor ? clrBack : RGB(255, 255, 255));
        pDC->FillRect(rect, &brush);
    }
    const COLORREF clrText = pApp->GetTextColor() != (COLORREF)CQVTPAppointment::NoColor ? pApp->GetTextColor() : m_clrText;
    const COLORREF clrOldText = pDC->SetTextColor(clrText);

    if (!bLong)
    {
        // The width of a sample time serves for both times, so they line up from one appointment
        // to the next. The day in it does not matter.
        const COleDateTime sample(2005, 1, 1, 23, 59, 0);
        const CString strSample = sample.Format(CQVTPPlannerView::Is24HourClock() ? _T("%H:%M") : _T("%H:%M%p"));
        const int nSpace = pDC->GetTextExtent(_T(" ")).cx;
        const int nTime = pDC->GetTextExtent(strSample).cx;
        if (!strStart.IsEmpty() && rect.Width() >= 2 * nTime)
        {
            CRect rectTime(rect.left, rect.top + m_nUnitY, rect.left + nTime, rect.bottom);
            pDC->DrawText(strStart, rectTime, DT_RIGHT | DT_NOPREFIX);
            rect.left = rectTime.right + nSpace;
            // With a time width of 100 and a space of 10, a box of 400 leaves 290 after the start
            // time, too little for the finish; a box of 410 leaves 300 and shows both.
            if (rect.Width() >= 3 * nTime)
            {
                if (!bSame)
                {
                    rectTime = CRect(rect.left, rect.top + m_nUnitY, rect.left + nTime, rect.bottom);
                    pDC->DrawText(strFinish, rectTime, DT_RIGHT | DT_NOPREFIX);
                    rect.left = rectTime.right + nSpace;
                }
            }
        }
    }
    else
    {
        CPen pen(PS_SOLID, 0, m_clrOutline);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (pDS->m_nBorder == CQVTPAppointmentDrawStruct::BorderBoth)
        {
            // Rectangle also fills, so the null brush is needed to keep the background painted
            // above.
            CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(rect);
            pDC->SelectObject(pOldBrush);
        }
        else
        {
            // A banner open where the appointment goes on on another day.
            pDC->MoveTo(rect.left, rect.top);
            pDC->LineTo(rect.right, rect.top);
            // The bottom edge of a rectangle lies just outside it, so the line is drawn one unit
            // higher to stay within the banner.
            pDC->MoveTo(rect.left, rect.bottom - m_nUnitY);
            pDC->LineTo(rect.right, rect.bottom - m_nUnitY);
            // The border value is tested bit by bit: a side is closed where the appointment really
            // starts or ends, and a middle piece has neither.
            if (pDS->m_nBorder & CQVTPAppointmentDrawStruct::BorderStart)
            {
                pDC->MoveTo(rect.left, rect.top);
                pDC->LineTo(rect.left, rect.bottom);
            }
            if (pDS->m_nBorder & CQVTPAppointmentDrawStruct::BorderFinish)
            {
                pDC->MoveTo(rect.right - m_nUnitX, rect.top);
                pDC->LineTo(rect.right - m_nUnitX, rect.bottom);
            }
        }
        // The local pen is destroyed at the end of this block, so it has to leave the DC first.
        pDC->SelectObject(pOldPen);
    }

    const CString strDescription = pApp->GetDescription();
    if (!strDescription.IsEmpty())
    {
        CRect rectText(rect.left + 4 * m_nUnitX, rect.top + m_nUnitY, rect.right - m_nUnitX, rect.bottom);
        if (bLong)
        {
            const int nWidth = pDC->GetTextExtent(strDescription).cx;
            // A text 300 wide in a space of 500 moves right by 100. One that does not fit starts
            // at the left edge and is cut by DrawText.
            if (nWidth < rectText.Width())
                rectText.left += (rectText.Width() - nWidth) / 2;
        }
        pDC->DrawText(strDescription, rectText, DT_LEFT | DT_TOP | DT_NOPREFIX);
    }
    pDC->SetTextColor(clrOldText);
}

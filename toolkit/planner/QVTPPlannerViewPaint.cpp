// The painter of one appointment piece that the week and month views share: the piece's shape
// and fill, its frame, the start and finish times as texts or clock icons, the appointment's
// icons and its description; the piece keeps where its editor opens and its text lies.
#include "QVTPPlannerView.h"

#include "QVTPAppointment.h"
#include "QVTPDrawManager.h"
#include "QVTPGlobalData.h"
#include "QVTPPlannerTimeTexts.h"
#include "QVTPVisualManager.h"

#include <vector>

using QVTPPlannerTimeTexts::HasTimeOfDay;
using QVTPPlannerTimeTexts::TimeColumnWidth;
using QVTPPlannerTimeTexts::ShortTimeText;

namespace
{
// Draw flags of the control that this painter reads.
enum : DWORD
{
    kGradientFill = 0x1,
    kRoundedPieces = 0x2,
    kFlatSelection = 0x4,
    kLongTimesAsText = 0x8,
    kNoImages = 0x40,
    kNoRecurrenceIcon = 0x80,
};

const UINT kTimeFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

void AddToRegion(CRgn& rgn, const CRect& rect)
{
    CRgn rgnPart;
    rgnPart.CreateRectRgnIndirect(rect);
    rgn.CombineRgn(&rgn, &rgnPart, RGN_OR);
}

void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}
} // namespace

void CQVTPPlannerView::DrawAppointment(CDC* pDC, CQVTPAppointment* pApp, CQVTPAppointmentDrawStruct* pDS)
{
    // On this early return the fields of pDS stay as the caller left them, m_bTruncated included.
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pApp == NULL || pDS == NULL)
        return;
    const DWORD F = GetDrawFlags();
    const BOOL bLong = pApp->IsAllDay() || pApp->IsLongAppointment();
    const BOOL bSelected = pApp->IsSelected();
    // Bit 1 marks a piece that holds the appointment's start and bit 2 one that holds its finish,
    // so 3 is a whole appointment and 0 a middle piece. A side whose bit is missing is drawn open,
    // since the appointment goes on there.
    const int nBorder = pDS->m_nBorder;
    const CRect P = pDS->m_rect;
    // R is the room still free. Each step below cuts off what it has used, so the steps cannot
    // change places, while P keeps the full piece for the editor's rectangle.
    CRect R = P;

    // 1.-2. A timed appointment over midnight shows on each piece the times of that day only.
    const BOOL bShadow = HasTimeScale() && bSelected;
    COleDateTime start = pApp->GetStart(), finish = pApp->GetFinish();
    CString strStart = pApp->GetStartText(), strFinish = pApp->GetFinishText();
    // Taken from the appointment's own times, before the split at midnight replaces one of them.
    const BOOL bSameTime = !bLong && IsSameDate(start, finish);
    const BOOL bWhole = bLong && nBorder == 3;
    // An appointment from 22:00 to 02:00 shows 22:00 and 00:00 on its first piece and 00:00 and
    // 02:00 on its last. Only the local copies change, not the appointment.
    if (!bLong && !IsSameDay(start, finish))
    {
        if (nBorder == 1)
        {
            finish = DayOf(finish);
            strFinish = ShortTimeText(finish);
        }
        else if (nBorder == 2)
        {
            start = DayOf(finish);
            strStart = ShortTimeText(start);
        }
    }

    // 3. Shape: rounded pieces clip to their outline, square where the appointment goes on.
    const BOOL bRounded = (F & kRoundedPieces) != 0;
    const BOOL bFlat = (F & kFlatSelection) != 0;
    CRgn rgnShape;
    int nSavedDC = 0;
    if (bRounded)
    {
        int nLeftInset = 3, nRightInset = 3;
        if (bLong)
        {
            if (!bWhole)
            {
                // An open side gets no inset, so the piece reaches the edge where its neighbour
                // continues.
                nLeftInset = (nBorder & 1) ? 3 : 0;
                nRightInset = (nBorder & 2) ? 3 : 0;
            }
            // The extra row above and below goes into the outline only. R gives it back after the
            // clip is set, which leaves room for the thicker selection frame outside the content.
            if (bSelected)
                R.InflateRect(0, 1);
        }
        else if (bSelected)
        {
            if (bFlat)
                R.InflateRect(0, 1);
            else
                nLeftInset = nRightInset = 0;
        }
        R.left += nLeftInset;
        R.right -= nRightInset;
        // The region leaves out its right and bottom edges, hence the added pixel on both.
        rgnShape.CreateRoundRectRgn(R.left, R.top, R.right + 1, R.bottom + 1, 5, 5);
        if (bLong && !bWhole)
        {
            // The strips fill up the two rounded corners of an open side, which makes that side
            // square.
            if (!(nBorder & 1))
                AddToRegion(rgnShape, CRect(R.left - 1, R.top, R.left + 3, R.bottom));
            if (!(nBorder & 2))
                AddToRegion(rgnShape, CRect(R.right - 4, R.top, R.right + 1, R.bottom));
        }
        // Within whatever clip the view set; that clip is given back at the end.
        nSavedDC = pDC->SaveDC();
        // The clip works on a copy of the region, so rgnShape remains usable for the frame in step
        // 8.
        pDC->SelectClipRgn(&rgnShape, RGN_AND);
        if (bSelected && (bLong || bFlat))
            R.DeflateRect(0, 1);
    }
    else if (bLong || bFlat)
        R.DeflateRect(3, 0);
    else if (!bSelected)
        R.DeflateRect(5, 0);

    // 4. Colours.
    COLORREF clrFill = pApp->GetBackgroundColor(), clrFill2 = clrFill, clrText = pApp->GetTextColor();
    COLORREF clrBorder = qvtpGlobalData.ColorWindowFrame, clrBorder2 = clrBorder;
    CQVTPVisualManager* pManager = CQVTPVisualManager::GetInstance();
    // This has to come before the first fill, because the fill, the frame and the text below take
    // their colours from these variables.
    pManager->GetPlannerAppointmentColors(this, bSelected, !bLong, F, clrFill, clrFill2, clrBorder, clrBorder2, clrText);

    // 5. Fill: a timed appointment without a colour of its own stays on the cell's ground.
    if (bSelected && !bFlat)
    {
        // 0xFF000000 is treated as no colour. RGB values have a zero high byte, so the test cannot
        // mistake a real colour, black included, for it.
        if (clrFill != 0xFF000000)
            pDC->FillSolidRect(R, clrFill);
        // The selected fill uses the full width. The inset follows only now, and it equals the one
        // an unselected piece got in step 3, so times and text do not jump sideways when the
        // selection changes.
        if (!bLong)
            R.DeflateRect(bRounded ? 3 : 5, 0);
    }
    else if ((F & kGradientFill) && clrFill != 0xFF000000)
    {
        CQVTPDrawManager dm(*pDC);
        // Without a second colour both ends of the gradient are equal and the result is an even
        // fill.
        dm.FillLinearGradient(R, clrFill, clrFill2 != 0xFF000000 ? clrFill2 : clrFill, TRUE);
    }
    else if ((pApp->GetBackgroundColor() != 0xFF000000 || bLong) && clrFill != 0xFF000000)
        pDC->FillSolidRect(R, clrFill);

    // 6. Shadow.
    if (bShadow)
    {
        CQVTPDrawManager dm(*pDC);
        dm.DrawDropShadow(CRect(R.left, R.top, R.right, R.bottom + 1), 5, 100, 75, NULL, NULL, (COLORREF)-1, TRUE);
    }

    // 7. Text colour.
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    const int nOldBkMode = pDC->SetBkMode(TRANSPARENT);

    // 8. Frame.
    if (bRounded)
    {
        // An unselected timed piece gets no frame here, and neither does a selected one without
        // the flat style.
        if (bLong || (bSelected && bFlat))
        {
            CBrush brush(clrBorder2);
            const int nWidth = bSelected ? 2 : 1;
            pDC->FrameRgn(&rgnShape, &brush, nWidth, nWidth);
        }
        R.DeflateRect(bLong ? 1 : 3, 0);
    }
    else if (bLong)
    {
        CPen pen(PS_SOLID, 0, clrBorder2);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (bWhole)
            pDC->Draw3dRect(R, clrBorder2, clrBorder2);
        else
        {
            // LineTo leaves out its end point, so the exclusive R.right and R.bottom can be passed
            // as they are. The last row inside the rectangle is R.bottom - 1.
            DrawLine(pDC, R.left, R.top, R.right, R.top);
            DrawLine(pDC, R.left, R.bottom - 1, R.right, R.bottom - 1);
            if (nBorder & 1)
                DrawLine(pDC, R.left, R.top, R.left, R.bottom);
            if (nBorder & 2)
                DrawLine(pDC, R.right - 1, R.top, R.right - 1, R.bottom);
        }
        if (bSelected)
        {
            // Selection doubles the top and bottom lines just outside R. On an open side they run
            // one pixel further than the piece itself.
            const int nLeft = (nBorder & 1) ? R.left : R.left - 1;
            const int nRight = (nBorder & 2) ? R.right : R.right + 1;
            DrawLine(pDC, nLeft, R.top - 1, nRight, R.top - 1);
            DrawLine(pDC, nLeft, R.bottom, nRight, R.bottom);
        }
        // The pen must leave the device context before its destructor deletes it.
        pDC->SelectObject(pOldPen);
    }
    else if (bSelected && bFlat)
    {
        // Two nested rectangles make a frame two pixels thick. The outer one keeps to the rows of
        // R but lies one column outside it on the left and right.
        CRect rectFrame = R;
        rectFrame.DeflateRect(0, 1);
        pDC->Draw3dRect(rectFrame, clrBorder2, clrBorder2);
        rectFrame.InflateRect(1, 1);
        pDC->Draw3dRect(rectFrame, clrBorder2, clrBorder2);
    }
    if (bFlat)
        R.DeflateRect(bLong ? 1 : 2, 0);

    // 9. Times, not for all-day appointments: clock icons, or texts in a column as wide as the
    // widest time of the locale.
    BOOL bTruncated = FALSE;
    if (!pApp->IsAllDay())
    {
        const CSize sizeClock = GetClockIconSize();
        // A clock size of zero falls through to the texts.
        const BOOL bClocks =
            (IsTimeAsClockIcons() || (bLong && !(F & kLongTimesAsText))) && sizeClock.cx > 0 && sizeClock.cy > 0;
        const int yClock = R.top + (R.Height() - sizeClock.cy) / 2;
        if (bClocks && bLong)
        {
            // Each end's clock belongs only to the piece that holds that end, and only when the
            // time has a time of day. The finish clock sits at the right edge, so the description
            // lies between the two.
            if ((nBorder & 1) && HasTimeOfDay(start))
            {
                DrawClockIcon(pDC, CPoint(R.left + 1, yClock), start);
                R.left += sizeClock.cx + 3;
            }
            if ((nBorder & 2) && HasTimeOfDay(finish))
            {
                DrawClockIcon(pDC, CPoint(R.right - sizeClock.cx - 1, yClock), finish);
                R.right -= sizeClock.cx + 3;
            }
        }
        else if (bClocks)
        {
            // With clocks 16 pixels wide the start needs 48 pixels. It takes 19 of them, and the
            // finish needs 64 of what is left, so both appear from a width of 83.
            if (R.Width() >= 3 * sizeClock.cx)
            {
                DrawClockIcon(pDC, CPoint(R.left + 1, yClock), start);
                R.left += sizeClock.cx + 3;
                if (R.Width() >= 4 * sizeClock.cx && IsShowFinishTime())
                {
                    DrawClockIcon(pDC, CPoint(R.left + 1, yClock), finish);
                    R.left += sizeClock.cx + 3;
                }
            }
            // An icon tells its time only in a tooltip.
            bTruncated = TRUE;
        }
        else if (!strStart.IsEmpty())
        {
            const COLORREF clrTimes = pManager->GetPlannerAppointmentDurationColor(this, pApp, !bLong, (int)F);
            if (clrTimes != 0xFF000000)
                pDC->SetTextColor(clrTimes);
            const int nSample = TimeColumnWidth(pDC);
            const int nSpace = pDC->GetTextExtent(_T(" ")).cx;
            if (!bLong)
            {
                // With a column of 40 pixels and a space of 4, the start needs 88 pixels and takes
                // 44. The finish needs 120 more, so both appear from 164. If the finish is left
                // out, for lack of room or by setting, the piece counts as truncated.
                if (R.Width() >= 2 * (nSpace + nSample))
                {
                    CRect rectTime(R.left, R.top, R.left + nSample, R.bottom - 1);
                    pDC->DrawText(strStart, rectTime, kTimeFormat);
                    R.left = rectTime.right + nSpace;
                    if (IsShowFinishTime() && R.Width() >= 3 * nSample)
                    {
                        rectTime = CRect(R.left, R.top, R.left + nSample, R.bottom - 1);
                        // With equal times the finish column stays blank but keeps its width, so
                        // descriptions still line up with those of the pieces around.
                        if (!bSameTime)
                            pDC->DrawText(strFinish, rectTime, kTimeFormat);
                        R.left = rectTime.right + nSpace;
                    }
                    else
                        bTruncated = TRUE;
                }
                else
                    bTruncated = TRUE;
            }
            else if (R.Width() >= 3 * (nSpace + nSample))
            {
                // The width was checked once for both ends. In the same example 132 pixels are
                // required, the start takes 46 and the finish 47, which leaves at least 39 for the
                // rest.
                if ((nBorder & 1) && HasTimeOfDay(start))
                {
                    CRect rectTime(R.left + 2, R.top, R.left + 2 + nSample, R.bottom - 1);
                    pDC->DrawText(strStart, rectTime, kTimeFormat);
                    R.left = rectTime.right + nSpace;
                }
                if ((nBorder & 2) && HasTimeOfDay(finish))
                {
                    CRect rectTime(R.right - 3 - nSample, R.top, R.right - 3, R.bottom - 1);
                    pDC->DrawText(strFinish, rectTime, kTimeFormat);
                    R.right = rectTime.left - nSpace;
                }
            }
            else
                bTruncated = TRUE;
            // The times may have had a colour of their own; the description is drawn in the normal
            // one.
            pDC->SetTextColor(clrText);
        }
    }

    // 10. Where the editor opens and where the text lies.
    CRect T(R.left, R.top, P.right, R.bottom);
    if (!bLong && bFlat)
        T.right -= 4;
    if (bLong && !bRounded)
        T.right -= 3;
    // T begins after the times but runs to the right edge of the whole piece, whatever a finish
    // time took from R. In a long piece the editor differs from it: it begins at the piece's left
    // edge and covers the times too.
    CRect E = T;
    if (bLong && bRounded)
    {
        // For a piece from 100 to 300 that holds only the start, this gives 104 to 300, and 105 to
        // 299 after the common deflation below.
        E = CRect(P.left + ((nBorder & 1) ? 4 : 0), T.top, (nBorder & 2) ? T.right - 4 : P.right, T.bottom);
    }
    else if (bLong)
    {
        E = CRect(P.left + 3, T.top - 1, T.right, T.bottom + 1);
        if (!(nBorder & 1))
            E.left -= 1;
        if (!(nBorder & 2))
            E.right += 1;
    }
    E.DeflateRect(1, 1);
    T.DeflateRect(1, 1);
    // Only the extended draw structure can keep the rectangles and the truncation flag. For a
    // plain one pEx is NULL and the results are dropped.
    auto* pEx = dynamic_cast<CQVTPAppointmentDrawStructEx*>(pDS);
    if (pEx != NULL)
    {
        pEx->m_rectEdit = E;
        pEx->m_rectText = T;
    }

    // 11. Icons that fit: the series mark, then the appointment's own images.
    CQVTPPlannerManagerCtrl::InitImages();
    const CSize sizeImage = CQVTPPlannerManagerCtrl::GetImageSize();
    // The icons are only collected here, because step 12 must know their total width before it can
    // centre them.
    std::vector<int> icons;
    BOOL bImageCut = FALSE;
    if (sizeImage.cx > 0 && sizeImage.cy > 0)
    {
        int x = R.left + 1;
        // The series mark asks for more than one and a half image widths, so at 16 pixels it needs
        // over 24. If it does not fit it is left out without setting bImageCut.
        if (pApp->IsRecurring() && !(F & kNoRecurrenceIcon) && R.right - x > 1.5 * sizeImage.cx)
        {
            icons.push_back(pApp->IsException() ? 1 : 0);
            x += sizeImage.cx;
        }
        if (!(F & kNoImages))
        {
            for (POSITION pos = pApp->GetImages().GetHeadPosition(); pos != NULL;)
            {
                const int nImage = pApp->GetImages().GetNext(pos);
                // The first image that does not fit ends the row; later ones are not tried.
                if (R.right - x <= sizeImage.cx)
                {
                    bImageCut = TRUE;
                    break;
                }
                icons.push_back(nImage);
                x += sizeImage.cx;
            }
        }
    }

    // 12. The icons, then the description (centred in a long piece without icons).
    const CString strDescription = pApp->GetDescription();
    const CSize sizeText = pDC->GetTextExtent(strDescription);
    if (!icons.empty())
    {
        int x = R.left + 1;
        const int nIconsWidth = (int)icons.size() * sizeImage.cx;
        // In 200 free pixels, two icons of 16 and a text of 100 leave 68, so the group moves right
        // by 34.
        if (bLong && nIconsWidth + sizeText.cx < R.Width())
            x += (R.Width() - nIconsWidth - sizeText.cx) / 2;
        const int y = R.top + (R.Height() - sizeImage.cy) / 2;
        for (int nImage : icons)
        {
            CQVTPPlannerManagerCtrl::DrawImage(pDC, CPoint(x, y), nImage);
            x += sizeImage.cx;
        }
        R.left = x + 1;
    }
    // Once an image was cut there is no room for the description either; it only counts as
    // truncated.
    if (!bImageCut)
    {
        CRect rectText(R.left + 4, R.top, R.right - 1, R.bottom - 1);
        UINT nFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        // Only a text that fits is centred. A longer one stays at the left, so that its beginning
        // can be read.
        if (bLong && icons.empty() && sizeText.cx <= rectText.Width())
            nFormat |= DT_CENTER;
        pDC->DrawText(strDescription, rectText, nFormat);
        if (rectText.Width() < sizeText.cx)
            bTruncated = TRUE;
    }
    else if (!strDescription.IsEmpty())
        bTruncated = TRUE;

    // 13.
    pDC->SetBkMode(nOldBkMode);
    pDC->SetTextColor(clrOldText);
    // nSavedDC is 0 for a square piece and also when SaveDC failed; in both cases there is no
    // saved state to go back to.
    if (nSavedDC != 0)
        pDC->RestoreDC(nSavedDC);
    if (pEx != NULL)
        pEx->m_bTruncated = bTruncated;
}

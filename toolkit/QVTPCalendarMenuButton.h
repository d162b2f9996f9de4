// A toolbar or menu item that drops down a month calendar instead of a menu. It holds the
// selected date of its command; every button, popup and torn-off calendar of one command
// shares that date through a process-wide map.
#ifndef VORNA_TOOLKIT_QVTPCALENDARMENUBUTTON_H
#define VORNA_TOOLKIT_QVTPCALENDARMENUBUTTON_H

#include <afxdisp.h>

#include <map>

#include "QVTPToolbarMenuButton.h"

class CQVTPCalendarMenuButton : public CQVTPToolbarMenuButton
{
    DECLARE_SERIAL(CQVTPCalendarMenuButton)
public:
    CQVTPCalendarMenuButton();
    ~CQVTPCalendarMenuButton() override;

    // Stores the date (button and map); with notify, every other calendar button and every
    // calendar bar of the command takes it too.
    virtual void SetDate(const COleDateTime& date, BOOL bNotify = TRUE);
    const COleDateTime& GetDate() const { return m_Date; }

    // The last date picked per command, shared by buttons, popups and torn-off calendars.
    static std::map<UINT, COleDateTime>& DatesByCommand();

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CQVTPToolbarButton& src) override;
    void DrawButton(CDC* pDC, const CRect& rect, CQVTPToolBarImages* pImages, BOOL bHorz = TRUE,
                    BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                    BOOL bGrayDisabledButtons = TRUE) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void SetParentBar(CWnd* pWndParent) override;
    int DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    CQVTPPopupMenu* CreatePopupMenu() override;
    BOOL OpenPopupWithoutItems() const override { return TRUE; }

    COleDateTime m_Date;
    // Stored and copied with the button; nothing here reads them.
    int m_nLayoutValue1, m_nLayoutValue2, m_nLayoutValue3;
    int m_nLayoutFlag;
};

#endif  // VORNA_TOOLKIT_QVTPCALENDARMENUBUTTON_H

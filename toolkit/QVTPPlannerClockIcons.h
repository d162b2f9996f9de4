// Small clock faces the planner views draw instead of times: 288 images (24 hours in
// five-minute steps) composed once from a faces strip and a hands strip of the toolkit.
#ifndef VORNA_TOOLKIT_QVTPPLANNERCLOCKICONS_H
#define VORNA_TOOLKIT_QVTPPLANNERCLOCKICONS_H

#include <afxwin.h>
#include <afxcmn.h>
#include <afxdisp.h>

class CQVTPPlannerClockIcons : public CObject
{
    DECLARE_DYNCREATE(CQVTPPlannerClockIcons)
public:
    enum { IdFaces = 17060, IdHands = 17061, ImageCount = 288 };

    CQVTPPlannerClockIcons();
    ~CQVTPPlannerClockIcons() override;

    virtual void DrawIcon(CDC* pDC, const CPoint& point, int nHour, int nMinute);
    virtual void DrawTimeIcon(CDC* pDC, const CPoint& point, const COleDateTime& time);
    virtual CSize GetIconSize();
    virtual BOOL Build();

    // The image of a time: minute / 5 + hour * 12; -1 outside the day.
    static int IndexOf(int nHour, int nMinute);

protected:
    CImageList m_images;
    int m_nWidth;
    int m_nHeight;
    BOOL m_bBuilt;
};

#endif  // VORNA_TOOLKIT_QVTPPLANNERCLOCKICONS_H

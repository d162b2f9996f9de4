// A window with two container windows of gauges, for looking at: on the left the GDI back
// end, on the right the factory's default (Direct2D when it starts). Each holds a dial with
// a numeric sub-gauge and a coloured range, an analog clock, a
// horizontal and a vertical linear gauge, a text and a digital numeric indicator, and a
// rounded frame holding a round and a stretched rectangular lamp, two knobs, two switches
// (square with its label, off; pill, on), an image and a text indicator. Below them a
// switch in its own window holds the focus and shows its dashed frame.
// Closes itself after the given number of seconds (default 20).
#include "QVTPAnalogClock.h"
#include "QVTPCircularGauge.h"
#include "QVTPKnob.h"
#include "QVTPLinearGauge.h"
#include "QVTPNumericIndicator.h"
#include "QVTPStaticGauge.h"
#include "QVTPSwitch.h"
#include "QVTPVisualContainerCtrl.h"

#include <cstdlib>

namespace
{

CQVTPColor Rgb(int r, int g, int b) { return CQVTPColor(r / 255.0, g / 255.0, b / 255.0, 1.0); }

void Fill(CQVTPVisualContainer* c)
{
    c->SetFillBrush(CQVTPBrush(Rgb(252, 252, 250)));
    c->SetOutlineBrush(CQVTPBrush(Rgb(120, 120, 120)));

    CQVTPCircularGaugeImpl* pDial = new CQVTPCircularGaugeImpl;
    pDial->SetRect(CQVTPRect(10, 10, 170, 170));
    pDial->AddColoredRange(70, 100, CQVTPBrush(Rgb(220, 60, 60)), CQVTPBrush(), 0, 4, 12);
    pDial->SetValue(62, 0, 0);
    CQVTPNumericIndicatorImpl* pSub = new CQVTPNumericIndicatorImpl(CQVTPNumericIndicatorImpl::STYLE_DIGITAL);
    pSub->SetCells(4);
    pSub->SetDecimals(0);
    pSub->SetIndicatorValue(62);
    pDial->AddSubGauge(pSub, 2, CQVTPSize(44, 18));
    c->Add(pDial);

    CQVTPAnalogClock* pClock = new CQVTPAnalogClock;
    pClock->SetRect(CQVTPRect(180, 10, 340, 170));
    c->Add(pClock);

    CQVTPLinearGaugeImpl* pLinear = new CQVTPLinearGaugeImpl;
    pLinear->SetRect(CQVTPRect(10, 180, 290, 230));
    pLinear->AddColoredRange(60, 100, CQVTPBrush(Rgb(255, 170, 60)), CQVTPBrush(), 0, 3, 3);
    pLinear->AddPointer(CQVTPLinearGaugePointer());
    pLinear->SetValue(35, 0, 0);
    c->Add(pLinear);

    CQVTPLinearGaugeImpl* pVertical = new CQVTPLinearGaugeImpl;
    pVertical->SetRect(CQVTPRect(300, 180, 340, 340));
    pVertical->SetVerticalOrientation(TRUE);
    pVertical->m_nFrameSize = 3;
    pVertical->AddPointer(CQVTPLinearGaugePointer(CQVTPLinearGaugePointer::RECT, 1, 6));
    pVertical->SetValue(70, 0, 0);
    c->Add(pVertical);

    CQVTPNumericIndicatorImpl* pText = new CQVTPNumericIndicatorImpl;
    pText->SetRect(CQVTPRect(10, 245, 150, 275));
    pText->SetDrawDecimalPoint(TRUE);
    pText->SetIndicatorValue(12.5);
    c->Add(pText);

    CQVTPNumericIndicatorImpl* pDigital = new CQVTPNumericIndicatorImpl(CQVTPNumericIndicatorImpl::STYLE_DIGITAL);
    pDigital->SetRect(CQVTPRect(10, 285, 190, 325));
    pDigital->SetDrawDecimalPoint(TRUE);
    pDigital->SetDrawSign(TRUE);
    pDigital->SetIndicatorValue(-3.5);
    c->Add(pDigital);

    CQVTPStaticFrameImpl* pFrame = new CQVTPStaticFrameImpl;
    pFrame->SetRect(CQVTPRect(200, 245, 290, 325));
    pFrame->SetBackBrush(CQVTPBrush(Rgb(235, 240, 250)));
    pFrame->SetCornerRadius(8);
    pFrame->SetFrameWidth(2);
    c->Add(pFrame);

    CQVTPColorIndicatorImpl* pLamp = new CQVTPColorIndicatorImpl;
    pLamp->SetRect(CQVTPRect(215, 255, 275, 285));
    c->Add(pLamp);
    CQVTPColorIndicatorImpl* pRed = new CQVTPColorIndicatorImpl;
    pRed->SetRect(CQVTPRect(215, 290, 275, 315));
    pRed->SetShape(CQVTPColorIndicatorImpl::SHAPE_RECT);
    pRed->SetStretched(TRUE);
    CQVTPColorIndicatorColors red;
    red.m_brFill = CQVTPBrush(Rgb(220, 40, 40), Rgb(255, 255, 255), 12);
    red.m_brOutline = CQVTPBrush(Rgb(150, 20, 20));
    pRed->SetColors(red);
    c->Add(pRed);

    CQVTPKnob* pKnob = new CQVTPKnob;
    pKnob->SetRect(CQVTPRect(10, 335, 130, 455));
    pKnob->SetValue(30, 0, 0);
    c->Add(pKnob);
    CQVTPKnob* pKnob2 = new CQVTPKnob;
    pKnob2->SetRect(CQVTPRect(150, 335, 270, 455));
    pKnob2->SetColorTheme(4);
    pKnob2->SetPointer(CQVTPKnobPointer(CQVTPKnobPointer::POINTED_BAR));
    pKnob2->SetValue(75, 0, 0);
    c->Add(pKnob2);

    CQVTPSwitchImpl* pSwitch = new CQVTPSwitchImpl;
    pSwitch->SetRect(CQVTPRect(10, 470, 80, 496));
    pSwitch->SetDrawLabel(TRUE);
    c->Add(pSwitch);
    CQVTPSwitchImpl* pPill = new CQVTPSwitchImpl;
    pPill->SetRect(CQVTPRect(90, 470, 150, 496));
    pPill->SetStyle(4);
    pPill->SetDrawLabel(TRUE);
    pPill->SetOn(TRUE);
    c->Add(pPill);

    CQVTPImageGaugeImpl* pImage = new CQVTPImageGaugeImpl;
    pImage->SetRect(CQVTPRect(160, 465, 240, 505));
    CQVTPImage icon;
    icon.SetIcon(::LoadIcon(NULL, IDI_INFORMATION), 32, 32, FALSE); // the system icon has a mask, no alpha
    pImage->SetImage(icon);
    pImage->SetImageAlign(CQVTPImageGaugeImpl::ALIGN_CENTER, CQVTPImageGaugeImpl::ALIGN_CENTER);
    pImage->SetBackBrush(CQVTPBrush(Rgb(225, 235, 245)));
    pImage->SetBackOutlineBrush(CQVTPBrush(Rgb(90, 110, 140)));
    c->Add(pImage);

    CQVTPTextGaugeImpl* pText2 = new CQVTPTextGaugeImpl(L"Stand 3 rolling", Rgb(20, 70, 140));
    pText2->SetRect(CQVTPRect(250, 465, 345, 505));
    pText2->SetBackOutlineBrush(CQVTPBrush(Rgb(90, 110, 140)));
    c->Add(pText2);
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                   L"Gauges", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 740, 650), NULL, 0);
    CQVTPVisualContainerCtrl left, right;
    const BOOL bForced = CQVTPGraphicsManager::IsGDIForced();
    CQVTPGraphicsManager::ForceGDI(TRUE);
    Fill(left.GetVisualContainer());
    left.Create(CRect(8, 8, 358, 518), &frame, 1);
    left.GetGraphicsManager(); // made while GDI is forced
    CQVTPGraphicsManager::ForceGDI(bForced);
    right.Create(CRect(368, 8, 718, 518), &frame, 2);
    right.GetGraphicsManager();
    Fill(right.GetVisualContainer());
    right.GetVisualContainer()->InvalidateCache();
    right.RedrawWindow();
    CQVTPSwitchCtrl switchWnd;
    switchWnd.GetSwitch()->SetShowFocus(TRUE);
    switchWnd.GetSwitch()->SetStyle(2);
    switchWnd.GetSwitch()->SetDrawLabel(TRUE);
    switchWnd.Create(CRect(8, 530, 98, 562), &frame, 3);
    frame.SetForegroundWindow();
    switchWnd.SetFocus();
    frame.SetTimer(1, seconds * 1000, NULL);
    MSG msg;
    while (::GetMessage(&msg, NULL, 0, 0) > 0)
    {
        if (msg.message == WM_TIMER && msg.hwnd == frame.GetSafeHwnd())
            break;
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    frame.DestroyWindow();
    return 0;
}

// A window with the graphics layer's shape gallery painted twice, side by side: on the
// left by the GDI back end, on the right by the manager the factory gives for the default
// kind (Direct2D when it starts, else GDI; the panel's caption names what it got). Each
// gallery shows lines of several widths and dash styles, gradient fills of the two-colour
// brush types, a bevelled rectangle and bevel ellipse, rounded rectangles, ellipses and
// arcs, a polygon, a spline and a path with arcs, pie and ring sectors, a flat funnel and
// pyramid, arrow heads, check boxes and radio buttons, plain and turned text, and the
// three-dimensional shapes: an exploded pie, a ring, a funnel slice and a pyramid.
// Closes itself after the given number of seconds (default 20).
#include "QVTPGlobalData.h"
#include "QVTPGraphicsManagerGDI.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{

CQVTPColor Rgb(int r, int g, int b, double a = 1.0)
{
    return CQVTPColor(r / 255.0, g / 255.0, b / 255.0, a);
}

void PaintGallery(CQVTPGraphicsManager& m, const CRect& client)
{
    const CQVTPBrush black(Rgb(0, 0, 0)), steel(Rgb(70, 100, 140)), red(Rgb(200, 40, 40));
    m.FillRectangle(CQVTPRect(client), CQVTPBrush(Rgb(250, 250, 245)));

    CQVTPTextFormat caption(_T("Arial"), 15.0f, 700);
    CString strKind = m.GetType() == 2 ? _T("Direct2D") : _T("GDI");
    m.DrawText(strKind + _T(" back end"), CQVTPRect(10, 6, 300, 26), caption, black);

    // Lines: widths 1, 1.5 (smooth), 2, 3 and the dash styles.
    for (int i = 0; i < 4; i++)
    {
        const double widths[] = {1.0, 1.5, 2.0, 3.0};
        m.DrawLine(CQVTPPoint(10, 36 + i * 8), CQVTPPoint(120, 36 + i * 8), steel, widths[i]);
        m.DrawLine(CQVTPPoint(130, 36 + i * 8), CQVTPPoint(200, 62 + i * 2), red, widths[i]);
    }
    for (int style = 1; style <= 4; style++)
    {
        CQVTPStrokeStyle dashes(0, 0, 0, 0, 10.0f, style, 0.0f);
        m.DrawLine(CQVTPPoint(210, 30 + style * 8), CQVTPPoint(340, 30 + style * 8), black, style == 4 ? 2.0 : 1.0,
                   &dashes);
    }

    // Gradient fills of the brush types 1 to 15, 17 and 18.
    const int types[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 17, 18};
    for (int i = 0; i < 12; i++)
    {
        const CQVTPRect rect(10 + (i % 6) * 55, 80 + (i / 6) * 40, 60 + (i % 6) * 55, 114 + (i / 6) * 40);
        m.FillRectangle(rect, CQVTPBrush(Rgb(30, 90, 170), Rgb(240, 200, 80), types[i]));
        m.DrawRectangle(rect, black);
    }

    // Bevels and rounded shapes.
    m.DrawBeveledRectangle(CQVTPRect(10, 166, 110, 196), CQVTPBrush(Rgb(90, 160, 90)), 3, TRUE);
    m.FillRoundedRectangle(CQVTPRoundedRect(CQVTPRect(120, 166, 220, 196), 8, 8),
                           CQVTPBrush(Rgb(200, 120, 60), Rgb(255, 230, 180), 1));
    m.DrawRoundedRectangle(CQVTPRoundedRect(CQVTPRect(120, 166, 220, 196), 8, 8), black);
    m.FillEllipse(CQVTPEllipse(CQVTPPoint(260, 181), 30, 15), CQVTPBrush(Rgb(120, 80, 180), 16));
    m.DrawEllipse(CQVTPEllipse(CQVTPPoint(320, 181), 22, 15), red, 2.0);
    m.DrawArc(CQVTPEllipse(CQVTPPoint(320, 181), 14, 9), 0, 270, FALSE, steel, 1.0);

    // Polygon, spline and a path with arcs.
    CQVTPPointsArray star;
    for (int k = 0; k < 10; k++)
    {
        const double a = k * 3.141592653589793 / 5, r = k % 2 ? 12 : 28;
        star.Add(CQVTPPoint(40 + r * sin(a), 245 - r * cos(a)));
    }
    m.DrawPolygon(star, CQVTPBrush(Rgb(250, 210, 60)), black);
    CQVTPPointsArray wave;
    for (int k = 0; k <= 6; k++)
        wave.Add(CQVTPPoint(80 + k * 20, 245 + (k % 2 ? -20 : 20)));
    CQVTPSplineGeometry spline(wave);
    m.DrawGeometry(spline, steel, 2.0);
    CQVTPComplexGeometry path(CQVTPPoint(240, 265));
    path.AddLine(CQVTPPoint(240, 225));
    path.AddArc(CQVTPPoint(300, 225), 30, 30, TRUE, FALSE);
    path.AddLine(CQVTPPoint(300, 265));
    path.AddArc(CQVTPPoint(240, 265), 30, 12, TRUE, FALSE);
    m.FillGeometry(path, CQVTPBrush(Rgb(160, 200, 230), Rgb(40, 90, 150), 3));
    m.DrawGeometry(path, black, 1.0);

    // Pie and ring sectors, funnel and pyramid.
    const CQVTPEllipse pie(CQVTPPoint(60, 330), 45, 35);
    const CQVTPColor slices[] = {Rgb(230, 90, 70), Rgb(90, 170, 90), Rgb(70, 120, 210), Rgb(230, 190, 60)};
    const double bounds[] = {0, 70, 160, 250, 360};
    for (int k = 0; k < 4; k++)
        m.DrawPieSector(pie, bounds[k], bounds[k + 1], CQVTPBrush(slices[k]), black, k == 0 ? 6.0 : 0.0);
    const CQVTPEllipse ring(CQVTPPoint(170, 330), 45, 35);
    for (int k = 0; k < 4; k++)
        m.DrawRingSector(ring, 0.55, bounds[k], bounds[k + 1], CQVTPBrush(slices[k], Rgb(255, 255, 255), 1), black);
    m.DrawFunnel(CQVTPRect(230, 295, 290, 365), 20, 14, CQVTPBrush(Rgb(120, 170, 220)), black);
    m.DrawPyramid(CQVTPRect(300, 295, 350, 365), CQVTPBrush(Rgb(220, 170, 120)), black);

    // Arrow heads, check boxes, radio buttons.
    m.DrawLine(CQVTPPoint(10, 395), CQVTPPoint(80, 395), black, 1.0);
    m.DrawArrowHead(CQVTPPoint(10, 395), CQVTPPoint(80, 395), 5, red, black, 30, 0);
    m.DrawQuadArrowHead(CQVTPPoint(10, 415), CQVTPPoint(80, 415), 6, steel, black, 25, 0);
    for (int k = 0; k < 3; k++)
    {
        m.DrawCheckBox(CQVTPRect(110 + k * 26, 385, 130 + k * 26, 405), k, Rgb(20, 20, 20),
                       CQVTPBrush(Rgb(255, 255, 255)));
        m.DrawRadioButton(CQVTPRect(200 + k * 26, 385, 220 + k * 26, 405), k == 1, Rgb(20, 20, 20),
                          CQVTPBrush(Rgb(255, 255, 255)));
    }

    // Text: a wrapped label and a turned line.
    CQVTPTextFormat label(_T("Arial"), 13.0f);
    label.m_bWordWrap = TRUE;
    m.DrawText(_T("Strip thickness along the rolling direction"), CQVTPRect(10, 432, 170, 472), label, black);
    CQVTPTextFormat turned(_T("Arial"), 13.0f);
    turned.SetDrawingAngle(30);
    m.DrawText(_T("Turned 30"), CQVTPRect(200, 410, 345, 478), turned, red);

    // Three-dimensional shapes: back slices first, the exploded one last.
    const CQVTPEllipse pie3d(CQVTPPoint(60, 515), 45, 22);
    const int order[] = {1, 2, 3, 0};
    for (int k : order)
        m.Draw3DPieSector(pie3d, 12, bounds[k], bounds[k + 1], CQVTPBrush(slices[k]),
                          CQVTPBrush(slices[k], Rgb(40, 40, 40), 1), black, k == 0 ? 8.0 : 0.0);
    m.Draw3DRing(CQVTPEllipse(CQVTPPoint(170, 515), 45, 30), 12, 0, 360,
                 CQVTPBrush(Rgb(90, 170, 90), Rgb(220, 240, 220), 1), CQVTPBrush(Rgb(90, 170, 90)), black);
    m.Draw3DFunnel(CQVTPRect(230, 490, 290, 552), 10, 18, 14, CQVTPBrush(Rgb(120, 170, 220)), black, 0, 40, TRUE,
                   CQVTPBrush(Rgb(170, 210, 240)));
    m.Draw3DPyramid(CQVTPRect(300, 490, 352, 552), 10, CQVTPBrush(Rgb(220, 170, 120)),
                    CQVTPBrush(Rgb(180, 130, 90)), black, 0, 0, -1, FALSE, CQVTPBrush());
}

int g_nKinds[2] = {CQVTPGraphicsManager::KIND_GDI, CQVTPGraphicsManager::KIND_DEFAULT};

LRESULT CALLBACK PanelProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT)
    {
        // The panel keeps its manager for its lifetime, as the host windows do.
        CQVTPGraphicsManager* pManager = (CQVTPGraphicsManager*)GetWindowLongPtr(hWnd, GWLP_USERDATA);
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        CDC dc;
        dc.Attach(hdc);
        CRect client;
        GetClientRect(hWnd, &client);
        if (pManager != NULL)
        {
            pManager->AttachDC(&dc, TRUE);
            if (pManager->BeginDraw())
            {
                PaintGallery(*pManager, client);
                pManager->EndDraw();
            }
        }
        dc.Detach();
        EndPaint(hWnd, &ps);
        return 0;
    }
    if (msg == WM_DESTROY)
    {
        delete (CQVTPGraphicsManager*)GetWindowLongPtr(hWnd, GWLP_USERDATA);
        SetWindowLongPtr(hWnd, GWLP_USERDATA, 0);
    }
    return DefWindowProc(hWnd, msg, wp, lp);
}

LRESULT CALLBACK FrameProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg)
    {
    case WM_TIMER:
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hWnd, msg, wp, lp);
}
} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    WNDCLASS wc = {};
    wc.hInstance = GetModuleHandle(NULL);
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = _T("QVTPGraphicsShowcase");
    RegisterClass(&wc);
    wc.lpfnWndProc = PanelProc;
    wc.hbrBackground = NULL;
    wc.lpszClassName = _T("QVTPGraphicsShowcasePanel");
    RegisterClass(&wc);

    HWND hWnd = CreateWindow(_T("QVTPGraphicsShowcase"), _T("Graphics gallery"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10,
                             10, 740, 610, NULL, NULL, wc.hInstance, NULL);
    for (int i = 0; i < 2; i++)
    {
        HWND hPanel = CreateWindow(_T("QVTPGraphicsShowcasePanel"), NULL, WS_CHILD | WS_VISIBLE, 4 + i * 362, 4, 356,
                                   562, hWnd, NULL, wc.hInstance, NULL);
        SetWindowLongPtr(hPanel, GWLP_USERDATA, (LONG_PTR)CQVTPGraphicsManager::Create(g_nKinds[i], TRUE, NULL));
        InvalidateRect(hPanel, NULL, TRUE);
    }
    SetTimer(hWnd, 1, seconds * 1000, NULL);
    MSG msg;
    while (GetMessage(&msg, NULL, 0, 0) > 0)
    {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    qvtpGlobalData.CleanUp();
    return 0;
}

// A window with a diagram for looking at: the nine shapes with texts (and shadows where the
// back end draws with transparency: Direct2D), a table with a caption band, an image object,
// and connectors with the eight arrow heads, an elbow and a shelf route; one connector is
// selected so that its end handles show.
// Closes itself after the given number of seconds (default 20); drawn by GDI, or by the
// default back end with "d2d" as the second argument.
#include "QVTPDiagramShape.h"
#include "QVTPDiagramVisualContainer.h"
#include "QVTPGlobalData.h"
#include "QVTPVisualContainerCtrl.h"

#include <cstdlib>
#include <cstring>

namespace
{

CQVTPColor Rgb(int r, int g, int b) { return CQVTPColor(r / 255.0, g / 255.0, b / 255.0, 1.0); }

class CDiagramCtrl : public CQVTPVisualContainerCtrl
{
public:
    // The container is made on the first call and kept in the inherited m_pContainer. It needs no
    // window for that (it is built with NULL), so main can fill the diagram before the control is
    // created.
    CQVTPVisualContainer* GetVisualContainer() override
    {
        if (m_pContainer == NULL)
            m_pContainer = new CQVTPDiagramVisualContainer(NULL);
        return m_pContainer;
    }
    // The cast is not checked at run time. It holds as long as m_pContainer is set by
    // GetVisualContainer above and not to some other kind of container beforehand.
    CQVTPDiagramVisualContainer* Diagram() { return static_cast<CQVTPDiagramVisualContainer*>(GetVisualContainer()); }
};

// The type goes into the shape as a plain number without a range check. The shape gets its box,
// brushes and text first and joins the container last.
CQVTPDiagramShape* AddShape(CQVTPDiagramVisualContainer* c, int type, const CQVTPRect& rect, LPCTSTR lpszText,
                            const CQVTPColor& clrFill)
{
    CQVTPDiagramShape* p = new CQVTPDiagramShape;
    p->m_nShapeType = type;
    p->SetRect(rect);
    p->SetFillBrush(CQVTPBrush(clrFill, 1.0));
    p->SetOutlineBrush(CQVTPBrush(Rgb(60, 60, 70), 1.0));
    p->m_brShadow = CQVTPBrush(Rgb(0, 0, 0), 0.25);
    p->AddData(new CQVTPDiagramTextDataObject(lpszText, Rgb(20, 20, 30)));
    // Must happen before the shape is handed to Connect, which reads the id the shape has in the
    // container.
    c->AddItem(p);
    return p;
}

// Anchors name their elements by id and port, not by pointer, so a and b must already be in the
// container. The result is the base class pointer; a caller that needs the setters of an elbow or
// shelf keeps its own.
CQVTPDiagramConnector* Connect(CQVTPDiagramVisualContainer* c, CQVTPDiagramConnector* p, CQVTPDiagramShape* a,
                               UINT portA, CQVTPDiagramShape* b, UINT portB)
{
    p->AddAnchor(CQVTPDiagramAnchorPoint(a->GetItemID().m_nID, FALSE, portA));
    // These two kinds route through four anchors and leave a shorter list unrouted. The two points
    // at the origin are placeholders whose positions the route replaces; they must stand between
    // the two ends.
    if (p->IsKindOf(RUNTIME_CLASS(CQVTPDiagramElbowConnector)) || p->IsKindOf(RUNTIME_CLASS(CQVTPDiagramShelfConnector)))
    {
        p->AddAnchor(CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint()));
        p->AddAnchor(CQVTPDiagramAnchorPoint::FromPoint(CQVTPPoint()));
    }
    p->AddAnchor(CQVTPDiagramAnchorPoint(b->GetItemID().m_nID, FALSE, portB));
    p->m_dblThickness = 1.5;
    c->AddConnector(p);
    // Fitted once more so that the route and the box agree.
    p->SetRect(p->CalcBoundingRect());
    return p;
}

// A small picture: a blue-to-orange gradient with a dark frame.
HBITMAP MakePicture(int cx, int cy)
{
    // Zeroing leaves biCompression at BI_RGB, so no colour masks or palette are needed for 32
    // bits.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down: row 0 is the top row, as the index y * cx + x
    // below expects.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hbmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (hbmp == NULL)
        return NULL;
    // At 32 bits a pixel is one DWORD, so rows carry no padding and are exactly cx entries apart.
    DWORD* px = static_cast<DWORD*>(pBits);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
        {
            const bool frame = x < 2 || y < 2 || x >= cx - 2 || y >= cy - 2;
            // Multiplying before dividing keeps the whole-number steps: x / cx alone would be 0
            // everywhere. For 120 by 70, the pixel (60,35) gets r = 60 + 95 = 155, g = 120 + 20 =
            // 140 and b = 230 - 95 = 135.
            const int r = frame ? 40 : 60 + 190 * x / cx, g = frame ? 40 : 120 + 40 * y / cy,
                      b = frame ? 60 : 230 - 190 * x / cx;
            // Packed as alpha, red, green, blue from the high byte down, with alpha at full.
            px[y * cx + x] = 0xFF000000u | (DWORD)(r << 16) | (DWORD)(g << 8) | (DWORD)b;
        }
    return hbmp;
}

} // namespace

int main(int argc, char** argv)
{
    // An argument that is not a number gives 0, and the window then closes almost at once.
    const int seconds = argc > 1 ? atoi(argv[1]) : 20;
    CWnd frame;
    frame.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                   L"Diagram", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 810, 530), NULL, 0);
    CDiagramCtrl ctrl;
    // GDI unless asked for the default back end ("d2d" as the second argument).
    CQVTPGraphicsManager::ForceGDI(argc <= 2 || strcmp(argv[2], "d2d") != 0);
    CQVTPDiagramVisualContainer* c = ctrl.Diagram();
    c->SetFillBrush(CQVTPBrush(Rgb(252, 252, 250)));
    c->SetOutlineBrush(CQVTPBrush(Rgb(120, 120, 120)));
    c->SetEditMode(TRUE);

    // Both this list and names are indexed by the shape type, so their order must follow the type
    // numbers.
    const CQVTPColor fills[] = {Rgb(255, 214, 150), Rgb(170, 215, 255), Rgb(255, 240, 120), Rgb(190, 235, 180),
                                Rgb(240, 190, 230), Rgb(210, 210, 210), Rgb(170, 230, 225), Rgb(255, 190, 170),
                                Rgb(225, 235, 255)};
    LPCTSTR names[] = {L"Rounded", L"Ellipse", L"Star", L"Pill", L"Diamond", L"Rectangle", L"Parallelogram",
                       L"Trapezoid", L"Cloud"};
    CQVTPDiagramShape* shapes[9];
    for (int i = 0; i < 9; i++)
    {
        // Three columns 170 apart and three rows 130 apart. Shape 5 is in column 2, row 1, at
        // (360,150)-(480,230); the 50 left between neighbours is room for the arrows.
        const double x = 20 + (i % 3) * 170, y = 20 + (i / 3) * 130;
        shapes[i] = AddShape(c, i, CQVTPRect(x, y, x + 120, y + 80), names[i], fills[i]);
    }

    CQVTPDiagramTableShape* table = new CQVTPDiagramTableShape;
    table->SetRect(CQVTPRect(560, 20, 760, 160));
    table->SetFillBrush(CQVTPBrush(Rgb(255, 255, 255), 1.0));
    table->SetOutlineBrush(CQVTPBrush(Rgb(60, 90, 140), 1.0));
    table->m_brCaption = CQVTPBrush(Rgb(90, 130, 200), 1.0);
    table->m_bShowCaption = TRUE;
    table->m_Caption.SetText(L"Stand 3", CQVTPColor(1, 1, 1, 1), FALSE);
    LPCTSTR rows[] = {L"roll gap", L"force", L"speed", L"temperature"};
    for (LPCTSTR row : rows)
        table->AddData(new CQVTPDiagramTextDataObject(row, Rgb(20, 20, 30)));
    // Added before the connectors, since the elbow below ends at the table.
    c->AddItem(table);

    CQVTPDiagramImageObject* image = new CQVTPDiagramImageObject;
    image->SetRect(CQVTPRect(580, 300, 760, 420));
    image->SetOutlineBrush(CQVTPBrush(Rgb(60, 60, 70), 1.0));
    CQVTPImage picture;
    picture.SetBitmap(MakePicture(120, 70));
    image->SetImage(picture);
    image->SetImageAlign(CQVTPDiagramImageObject::ALIGN_CENTER, CQVTPDiagramImageObject::ALIGN_CENTER);
    c->AddItem(image);

    // The eight heads along the first rows, an elbow and a shelf further down.
    const int heads[][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    CQVTPDiagramConnector* straight[4];
    // Port 11 is the right side and 10 the left, so each line crosses the gap between neighbours
    // in a row. Shapes 2 and 3 are not joined: they sit in different rows.
    straight[0] = Connect(c, new CQVTPDiagramConnector, shapes[0], 11, shapes[1], 10);
    straight[1] = Connect(c, new CQVTPDiagramConnector, shapes[1], 11, shapes[2], 10);
    straight[2] = Connect(c, new CQVTPDiagramConnector, shapes[3], 11, shapes[4], 10);
    straight[3] = Connect(c, new CQVTPDiagramConnector, shapes[4], 11, shapes[5], 10);
    for (int i = 0; i < 4; i++)
    {
        // The length is measured along the line, the width to each side of it: these heads are 11
        // long and 8 across.
        straight[i]->SetBeginArrow(heads[i][0], 11, 4);
        straight[i]->SetEndArrow(heads[i][1], 11, 4);
    }
    CQVTPDiagramElbowConnector* elbow = new CQVTPDiagramElbowConnector(1);
    Connect(c, elbow, shapes[2], 11, table, 32 + 2 * 2);
    elbow->SetCurveType(0);
    // x = 520 is halfway between the last column, ending at 480, and the table, starting at 560.
    // The new middle changes the route after Connect has fitted the box, hence the second fit.
    elbow->SetMiddlePoint(CQVTPPoint(520, 60));
    elbow->SetRect(elbow->CalcBoundingRect());
    elbow->SetEndArrow(CQVTPDiagramArrow::TRIANGLE_FILLED, 11, 4);
    CQVTPDiagramShelfConnector* shelf = new CQVTPDiagramShelfConnector(20.0);
    Connect(c, shelf, shapes[6], 17, shapes[7], 16);
    shelf->SetEndArrow(CQVTPDiagramArrow::NOTCHED, 11, 4);
    CQVTPDiagramConnector* curve = Connect(c, new CQVTPDiagramConnector, shapes[8], 11, shapes[5], 15);
    curve->SetEndArrow(CQVTPDiagramArrow::OPEN, 11, 4);
    // Index 1 puts the point between the two ends. With three points the line is no longer forced
    // straight, and the box is fitted again by hand.
    curve->InsertPoint(1, CQVTPPoint(460, 330));
    curve->SetRect(curve->CalcBoundingRect());

    ctrl.Create(CRect(8, 8, 788, 478), &frame, 1);
    c->SetRect(CQVTPRect(0, 0, 780, 470), FALSE, FALSE);
    c->Select(straight[1], FALSE);
    c->InvalidateCache();
    ctrl.RedrawWindow();
    frame.SetTimer(1, seconds * 1000, NULL);
    MSG msg;
    // GetMessage gives 0 for WM_QUIT and -1 for an error; comparing with > 0 ends the loop on
    // both.
    while (::GetMessage(&msg, NULL, 0, 0) > 0)
    {
        // The window handle is compared so that a timer of the control does not end the show.
        if (msg.message == WM_TIMER && msg.hwnd == frame.GetSafeHwnd())
            break;
        // This loop replaces the one of CWinApp, so MFC's message filtering has to be called by
        // hand.
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // Takes the child control's window along while both C++ objects still exist.
    frame.DestroyWindow();
    return 0;
}

// Frame windows. So far only the classes and run-time information that the toolkit's
// docking services test for; message handling, layout and document support come later.
#pragma once

#include <afxwin.h>

// Bar alignment bits: one per frame edge a bar may dock to.
#ifndef CBRS_ALIGN_LEFT
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#endif

class CFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd() = default;
};

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    CMDIChildWnd() = default;
};

// Frames of in-place OLE activation: the server's frame and the container's frame.
class COleIPFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(COleIPFrameWnd)
public:
    COleIPFrameWnd() = default;
};

class COleDocIPFrameWnd : public COleIPFrameWnd
{
    DECLARE_DYNAMIC(COleDocIPFrameWnd)
public:
    COleDocIPFrameWnd() = default;
};

class COleCntrFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(COleCntrFrameWnd)
public:
    COleCntrFrameWnd() = default;
};

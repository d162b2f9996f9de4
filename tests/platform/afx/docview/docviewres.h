// Resource ids of the document/view tests.
#pragma once
#define IDR_MDIMAIN 300
#define IDR_TEXTTYPE 301
#define IDR_CHARTTYPE 302
#define IDR_SDIMAIN 303
#define IDR_NONEWNAME 304
#define IDR_PREVIEWMAIN 305
#define IDD_FORM 310
#define IDC_NAME 311
#define IDC_SECOND 312
#define IDC_BLOCK 313
#define ID_DEMO_ADD 320

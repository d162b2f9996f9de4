// Resource ids of the document/view tests.
#pragma once
#define IDR_MDIMAIN 300
#define IDR_TEXTTYPE 301
#define IDR_CHARTTYPE 302
#define IDR_SDIMAIN 303
#define IDR_NONEWNAME 304

// Resource ids of the MDI editor test.
#pragma once
#define IDR_EDITORMAIN 400
#define IDR_NOTETYPE 401

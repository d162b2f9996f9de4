// The station's one application object.
#include "app/VORNAApp.h"

CVORNAApp theApp;

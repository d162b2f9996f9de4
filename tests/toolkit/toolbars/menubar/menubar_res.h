// Resource ids of the menu bar tests.
#ifndef VORNA_TESTS_TOOLKIT_TOOLBARS_MENUBAR_MENUBAR_RES_H
#define VORNA_TESTS_TOOLKIT_TOOLBARS_MENUBAR_MENUBAR_RES_H

#define IDR_TEST_MAIN 31000   // the frame's menu and accelerators
#define IDR_TEST_DOC 31001    // a document type's menu and accelerators
#define IDR_TEST_CONTEXT 31002 // a context menu
#define IDR_TEST_CONTEXT_OLD 31003 // the same context menu as an older program had it

#define ID_TEST_NEW 32001
#define ID_TEST_OPEN 32002
#define ID_TEST_EXIT 32003
#define ID_TEST_ABOUT 32004
#define ID_TEST_COPY 32005
#define ID_TEST_PASTE 32006
#define ID_TEST_ZOOM_IN 32007
#define ID_TEST_ZOOM_OUT 32008
#define ID_TEST_HELP 32009

#endif  // VORNA_TESTS_TOOLKIT_TOOLBARS_MENUBAR_MENUBAR_RES_H

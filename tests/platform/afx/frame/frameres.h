// Resource ids of the frame tests and the frame demo.
#ifndef VORNA_TESTS_PLATFORM_AFX_FRAME_FRAMERES_H
#define VORNA_TESTS_PLATFORM_AFX_FRAME_FRAMERES_H

#define IDR_MAINFRAME 200  // SDI frame: menu, accelerators, icon, title
#define IDR_MDIFRAME 201   // MDI frame: menu with a Window menu, title
#define IDR_DOCTYPE 202    // MDI child: its shared menu, accelerators, title
#define IDR_PLAIN 203      // title only

#define ID_TEST_VIEW 0x8001   // handled by the view
#define ID_TEST_FRAME 0x8002  // handled by the frame
#define ID_TEST_APP 0x8003    // handled by the application
#define ID_TEST_NOBODY 0x8004 // handled by nobody
#define ID_TEST_BOTH 0x8005   // view and frame: the view wins
#define ID_TEST_CHILD 0x8006  // handled by the MDI child frame
#define ID_TEST_OPEN 0x8010   // has a prompt string

#endif  // VORNA_TESTS_PLATFORM_AFX_FRAME_FRAMERES_H

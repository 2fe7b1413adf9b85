/* A small dialog of every control kind the program's dialogs use, for the Win32 tests
   (tests/wine/test_dialog.rc); the in-memory controls take the same ids in the controls
   contract. */
#ifndef TARYFON_TESTS_SUPPORT_TEST_DIALOG_H
#define TARYFON_TESTS_SUPPORT_TEST_DIALOG_H

#define IDD_TEST 9000
#define IDC_TEST_EDIT 9001
#define IDC_TEST_CHECK 9002
#define IDC_TEST_NUMBER 9003
#define IDC_TEST_NUMBER_SPIN 9004 /* writes its buddy */
#define IDC_TEST_DATE 9005
#define IDC_TEST_LIST 9006
#define IDC_TEST_BUTTON 9007
#define IDC_TEST_SELECTOR 9008
#define IDC_TEST_SELECTOR_SPIN 9009 /* leaves its buddy alone */
#define IDC_TEST_LABEL 9010

#endif

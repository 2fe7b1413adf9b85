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

/* Two dialogs whose texts are too long for their dialog units in any face (the fitting of
   controls to their texts, tests/wine/fit_test.cpp). */
#define IDD_FIT_ROOMY 9020 /* every short control has free room beside it */
#define IDC_FIT_ROOMY_LABEL 9021
#define IDC_FIT_WRAPPING 9022
#define IDC_FIT_CHECK 9023
#define IDC_FIT_RIGHT 9024
#define IDC_FIT_FITTING 9025
#define IDC_FIT_EDGE 9026
#define IDC_FIT_WRAPPING_EDIT 9027
#define IDC_FIT_BOX_ALONE 9028 /* a check box too narrow for any text */
#define IDC_FIT_CAPTION 9029
#define IDD_FIT_CROWDED 9030 /* short labels in a group box, each beside an edit */
#define IDC_FIT_GROUP 9031
#define IDC_FIT_NAME_LABEL 9032
#define IDC_FIT_NAME 9033
#define IDC_FIT_NOTE 9034
#define IDC_FIT_BELOW 9035
#define IDC_FIT_OK 9036
#define IDC_FIT_NOTE_EDIT 9037
#define IDD_FIT_BOXED 9040 /* check boxes alone over group boxes' captions */
#define IDC_FIT_BOXED_GROUP 9041
#define IDC_FIT_BOXED_CHECK 9042
#define IDC_FIT_SPACED_GROUP 9043
#define IDC_FIT_SPACED_CHECK 9044

#endif

/*
 * Creates the Windows application object and returns RunProgram's result as exit code.
 */
#include "app/application.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    taryfon::Application application(instance);
    return application.RunProgram();
}

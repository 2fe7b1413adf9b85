#pragma once
// The program's message texts are in program/texts.h; this name stays for its includers.

#include "program/texts.h"

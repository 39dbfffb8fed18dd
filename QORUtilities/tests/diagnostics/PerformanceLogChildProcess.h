// Running the diagnostics helper program (corvex.exe, or a copy of it under another name) in a
// process of its own, with chosen environment variables, and looking at what it left behind:
// what happens once per process (the performance log's gate, first-call initialisation, the
// first timing report) can only be seen that way. The running and the temporary folders are the
// shared test helpers (ChildProcess.h, TestFolder.h).
#pragma once

#include <string>

#include "ChildProcess.h"
#include "TestFolder.h"

namespace diagnostics_child {

// The helper program, built beside the test program.
inline std::string HelperProgram() { return TestProgramFolder() + "/corvex.exe"; }

}  // namespace diagnostics_child

#pragma once
// The program object's texts, in CP1250 as the windows show them: each made once from its
// UTF-8 spelling here and kept for the run.

#include <cstdint>
#include <string>

namespace taryfon {

// The connection table has no room for one more record.
const std::string& TableFullMessage();

// At start: another program (a taryfon-cli import) kept the data folder for the whole wait.
const std::string& FolderInUseMessage();

// The start-up's refusal of an unsupported Windows, given the version as "4.0 (Build 1381)",
// its service pack and (for an unknown platform) the platform's code.
std::string Win32sMessage(const std::string& numbers, const std::string& servicePack);
std::string OldNtMessage(const std::string& numbers, const std::string& servicePack);
std::string UnknownPlatformMessage(const std::string& numbers, const std::string& servicePack,
                                   uint32_t platform);

} // namespace taryfon

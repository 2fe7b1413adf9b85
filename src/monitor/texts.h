#pragma once
// The Polish texts of the connection monitor, each written once, in UTF-8, here; they are
// handed out as CP1250 bytes.

#include <string>

namespace taryfon {

// The alert shown when more than one dial-up connection is active or dialling.
const std::string& TwoConnectionsMessage();

} // namespace taryfon

#pragma once

namespace varpick {

// Shown in the About box and written into the first line of the CSV export.
constexpr const char* ProgramName = "Varpick";
constexpr const char* ProgramVersion = "1.0.9";

}  // namespace varpick

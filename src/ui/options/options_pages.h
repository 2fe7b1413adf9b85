#pragma once
// The nine pages of the options window, in tree order, each made by its own function.

#include "ui/options/options_page.h"

#include <memory>

namespace taryfon {

std::unique_ptr<OptionsPage> MakeGeneralPage(const OptionsPageContext& context);    // 104
std::unique_ptr<OptionsPage> MakeMonitorPage(const OptionsPageContext& context);    // 105
std::unique_ptr<OptionsPage> MakeListPage(const OptionsPageContext& context);       // 106
std::unique_ptr<OptionsPage> MakeChargesPage(const OptionsPageContext& context);    // 107
std::unique_ptr<OptionsPage> MakePackagesPage(const OptionsPageContext& context);   // 112
std::unique_ptr<OptionsPage> MakeAntyDialerPage(const OptionsPageContext& context); // 113
std::unique_ptr<OptionsPage> MakeAutoStartPage(const OptionsPageContext& context);  // 114
std::unique_ptr<OptionsPage> MakeColumnsPage(const OptionsPageContext& context);    // 115
std::unique_ptr<OptionsPage> MakeBudgetPage(const OptionsPageContext& context);     // 116

} // namespace taryfon

// Blank pages that load and store nothing, until the real ones take their place.

#include "ui/options_pages.h"

namespace taryfon {

namespace {

// Stands in for a page whose maker must exist because kMakers names it. The inherited constructor
// passes the context on to OptionsPage.
class BlankPage : public OptionsPage {
public:
    using OptionsPage::OptionsPage;
    // SaveOptions calls this for a made page like any other; leaving the image alone keeps the
    // settings already in it.
    void Store(SettingsBlock&) override {}

protected:
    void LoadControls() override {}
};

} // namespace

// A real maker with this signature must replace this one, since two definitions would clash at
// link time.
std::unique_ptr<OptionsPage> MakeListPage(const OptionsPageContext& context) {
    return std::make_unique<BlankPage>(context);
}
std::unique_ptr<OptionsPage> MakeChargesPage(const OptionsPageContext& context) {
    return std::make_unique<BlankPage>(context);
}
std::unique_ptr<OptionsPage> MakePackagesPage(const OptionsPageContext& context) {
    return std::make_unique<BlankPage>(context);
}
std::unique_ptr<OptionsPage> MakeAntyDialerPage(const OptionsPageContext& context) {
    return std::make_unique<BlankPage>(context);
}
std::unique_ptr<OptionsPage> MakeAutoStartPage(const OptionsPageContext& context) {
    return std::make_unique<BlankPage>(context);
}
std::unique_ptr<OptionsPage> MakeColumnsPage(const OptionsPageContext& context) {
    return std::make_unique<BlankPage>(context);
}

} // namespace taryfon

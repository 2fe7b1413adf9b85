// The in-memory controls, set up as the test dialog, through the controls contract.

#include "support/controls_contract.h"
#include "support/memory_controls.h"

#include <memory>

namespace taryfon {
namespace {

using testing::ControlsContract;
using testing::MemoryControls;

// Lets the shared contract tests drive the in-memory controls: the callbacks record each text
// change and count spinner scrolls, and the tests read both back through the overrides.
class MemoryControlsUnderTest : public testing::ControlsUnderTest {
public:
    MemoryControlsUnderTest() {
        controls_.declareStatic(IDC_TEST_LABEL);
        controls_.setBuddy(IDC_TEST_NUMBER_SPIN, IDC_TEST_NUMBER);
        // The text is read when the callback runs, so each entry keeps the value of that moment.
        // The callbacks capture this, so the object must stay at one address; the factory's heap
        // allocation ensures that.
        controls_.onTextChanged = [this](int id) { changes_.emplace_back(id, controls_.text(id)); };
        controls_.onSpinnerScrolled = [this](int, int) { ++scrolls_; };
    }

    Controls& controls() override { return controls_; }
    testing::Changes changes() override { return changes_; }
    // Only the text changes are forgotten; the scroll count runs on for the object's life.
    void clearChanges() override { changes_.clear(); }
    int scrolls() override { return scrolls_; }
    bool visible(int id) override { return controls_.visible(id); }
    int textLimit(int id) override { return controls_.textLimit(id); }

private:
    MemoryControls controls_;
    testing::Changes changes_;
    int scrolls_ = 0;
};

std::unique_ptr<testing::ControlsUnderTest> MakeMemoryControls() {
    return std::make_unique<MemoryControlsUnderTest>();
}

INSTANTIATE_TEST_SUITE_P(Memory, ControlsContract,
                         ::testing::Values(testing::ControlsKind{"memory", &MakeMemoryControls}));

} // namespace
} // namespace taryfon

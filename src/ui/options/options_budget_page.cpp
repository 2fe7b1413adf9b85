// The Budget page (template 116): the budgets of the billing month, the warning thresholds
// and the hang-up when a budget runs out. They live in "taryfon.ini", written at the save;
// the settings image is not touched. An empty field is a budget not set; a text that is
// not a value is told when the field is left, and the field gets its last value back.

#include "program/budget_watch.h"
#include "res/resource.h"
#include "ui/options/options_pages.h"
#include "ui/options/texts.h"

#include <map>

namespace taryfon {

namespace {

// Each field, what it lets the keyboard type, and what is said of a text it cannot read.
struct BudgetField {
    int id;
    int characters;
    const char* allowed;
    const std::string& (*problem)();
};

constexpr BudgetField kFields[] = {
    {IDC_BUD_MONEY, 10, "0123456789.,", BudgetMoneyProblem},
    {IDC_BUD_TIME, 8, "0123456789:", BudgetTimeProblem},
    {IDC_BUD_DATA, 7, "0123456789", BudgetDataProblem},
    {IDC_BUD_THRESHOLDS, 11, "0123456789,", BudgetThresholdsProblem},
};

bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

class BudgetPage : public OptionsPage {
public:
    using OptionsPage::OptionsPage;

    void OnFocusLost(int id) override {
        for (const BudgetField& field : kFields) {
            if (field.id != id)
                continue;
            const std::string text = controls().text(id);
            if (Readable(id, text)) {
                shown_[id] = text;
                return;
            }
            context().messages.Info(context().owner, field.problem());
            controls().setText(id, shown_[id]);
        }
    }

    void Store(SettingsBlock& /*image*/) override {
        BudgetWatch* watch = context().budget;
        if (!watch)
            return;
        BudgetSettings budget = watch->budget();
        Controls& page = controls();
        // A field that cannot be read keeps the budget it had.
        const auto read = [&page](int id, auto parse, auto& value) {
            const std::string text = page.text(id);
            if (Blank(text))
                value.reset();
            else if (const auto parsed = parse(text))
                value = *parsed;
        };
        read(IDC_BUD_MONEY, ParseBudgetMoney, budget.moneyGrosze);
        read(IDC_BUD_TIME, ParseBudgetTime, budget.timeSeconds);
        read(IDC_BUD_DATA, ParseBudgetMegabytes, budget.dataMegabytes);
        if (const auto thresholds = ParseBudgetThresholds(page.text(IDC_BUD_THRESHOLDS)))
            budget.thresholds = *thresholds;
        budget.hangUp = page.checked(IDC_BUD_HANG_UP);
        if (budget == watch->budget())
            return;
        if (watch->SaveBudget(budget) != 0)
            context().messages.Info(context().owner, BudgetNotSavedMessage());
    }

protected:
    void LoadControls() override {
        Controls& page = controls();
        for (const BudgetField& field : kFields) {
            page.limitText(field.id, field.characters);
            page.allowOnlyCharacters(field.id, field.allowed);
        }
        const BudgetSettings budget =
            context().budget ? context().budget->budget() : BudgetSettings{};
        Show(IDC_BUD_MONEY, budget.moneyGrosze ? BudgetMoneyText(*budget.moneyGrosze) : "");
        Show(IDC_BUD_TIME, budget.timeSeconds ? BudgetTimeText(*budget.timeSeconds) : "");
        Show(IDC_BUD_DATA, budget.dataMegabytes ? std::to_string(*budget.dataMegabytes) : "");
        Show(IDC_BUD_THRESHOLDS, BudgetThresholdsText(budget.thresholds));
        page.setChecked(IDC_BUD_HANG_UP, budget.hangUp);
    }

private:
    void Show(int id, const std::string& text) {
        shown_[id] = text;
        controls().setText(id, text);
    }

    static bool Readable(int id, const std::string& text) {
        if (id != IDC_BUD_THRESHOLDS && Blank(text))
            return true;
        switch (id) {
        case IDC_BUD_MONEY:
            return ParseBudgetMoney(text).has_value();
        case IDC_BUD_TIME:
            return ParseBudgetTime(text).has_value();
        case IDC_BUD_DATA:
            return ParseBudgetMegabytes(text).has_value();
        default:
            return ParseBudgetThresholds(text).has_value();
        }
    }

    // The last readable text of each field.
    std::map<int, std::string> shown_;
};

} // namespace

std::unique_ptr<OptionsPage> MakeBudgetPage(const OptionsPageContext& context) {
    return std::make_unique<BudgetPage>(context);
}

} // namespace taryfon

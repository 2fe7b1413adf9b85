#pragma once
// The options window's texts, in CP1250 as the windows show them: each made once from its
// UTF-8 spelling here and kept for the run.

#include <string>
#include <vector>

namespace taryfon {

// The tree's entries and the captions of the pages whose names are not plain ASCII.
const std::string& GeneralPageText();
const std::string& GeneralPageCaption();
const std::string& ChargesPageText();
const std::string& ChargesPageCaption();
const std::string& BudgetPageText();
const std::string& BudgetPageCaption();

// "OK" while a connection is monitored.
const std::string& SaveRefusedWhileMonitoringMessage();

// The monitor page: the sound file dialog's title and the refusal of a name the settings
// file cannot hold.
const std::string& ChooseWavTitle();
const std::string& UnstorableNameMessage();

// The list page's user slots.
const std::string& NameTakenMessage();
const std::string& NoNameMessage();
const std::string& LoggedOnUserMessage();

// The charges page: "Zmiany dobowe: błąd zapisu daty…" and "Błąd: Zmiany dobowe…", and the
// head of the holiday list (the fixed holidays and the title of the moving ones).
const std::string& TimeFormatMessage();
const std::string& EndNotLaterMessage();
const std::vector<std::string>& FixedHolidayLines();

// The AutoStart page: a chosen path the settings file cannot hold.
const std::string& UnstorablePathMessage();

// The budget page: what is said of a field it cannot read, and of a budget not saved.
const std::string& BudgetMoneyProblem();
const std::string& BudgetTimeProblem();
const std::string& BudgetDataProblem();
const std::string& BudgetThresholdsProblem();
const std::string& BudgetNotSavedMessage();

} // namespace taryfon

#pragma once
// The main window's texts, in CP1250 as the windows show them: each made once from its
// UTF-8 spelling here and kept for the run.

#include <string>
#include <string_view>

namespace taryfon {

// The delete question's caption, the exit question, the note of a failed save and of a
// missing file.
const std::string& DeleteQuestionCaption();
const std::string& ExitQuestion();
const std::string& DataFileNotSavedMessage();
// "Brak pliku '<name>' w katalogu programu".
std::string MissingFileMessage(std::u16string_view fileName);

// The tooltips of the toolbar's buttons, in the order of the buttons.
const std::string& RecalculateTooltip();
const std::string& EditTooltip();
const std::string& AddTooltip();
const std::string& DeleteTooltip();
const std::string& ReportTooltip();
const std::string& StatisticsTooltip();
const std::string& OptionsTooltip();
const std::string& InfoTooltip();
const std::string& HelpTooltip();

// The tariff comparison: ", użytkownik: " of its period line, the heads of its refusals
// and the file dialogs' filter and titles.
const std::string& ComparisonUserLabel();
const std::string& TariffFilesNotAddedMessage();
const std::string& TariffExtensionMessage();
const std::string& TariffNotSavedMessage();
const std::string& TariffFileFilter();
const std::string& AddTariffFilesTitle();
const std::string& SaveTariffTitle();

} // namespace taryfon

#pragma once
// The Polish texts of the console tool, each written once, in UTF-8, here. The texts of the
// summaries are handed out as CP1250 bytes, as the summaries are built from the program's
// texts and written out as UTF-8 at the end; the messages are UTF-8.

#include "cli/usage.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace taryfon {

// The names of the list's totals, in the order the list shows them.
const std::array<std::string, 7>& ListTotalNames();
// The headings of the time statistics and of the billing month in the summary; the day or
// the month follows.
const std::string& TimeStatisticsHeading();
const std::string& BillingMonthHeading();
// The labels of the budget's lines.
const std::string& NoBudgetLabel();
const std::string& BudgetLeftLabel();
const std::string& BudgetPerDayLabel();
const std::string& BudgetWarnedLabel();

// The messages of a wrong use or a failed command, UTF-8; the file, option or value
// concerned is given.
std::string NoCommandMessage();
std::string UnknownCommandMessage(std::string_view command);
std::string UnknownOptionMessage(std::string_view option);
std::string OptionNotTakenMessage(std::string_view command, std::string_view option);
std::string OptionTwiceMessage(std::string_view option);
std::string NoOptionValueMessage(std::string_view option);
std::string JsonAndFormatMessage(std::string_view format);
std::string UnexpectedArgumentMessage(std::string_view argument);
std::string NoDirOptionMessage();
std::string NoFolderMessage(std::string_view folder);
std::string NoOptionMessage(std::string_view option);
std::string BadDateMessage(std::string_view text);
std::string NoTodayMessage();
std::string MonthAndRangeMessage();
std::string BadMonthMessage(std::string_view text);
std::string BadUserMessage(std::string_view text);
std::string NoFormatMessage();
std::string UnknownFormatMessage(std::string_view format);
std::string NoChartOutputMessage();
std::string FromAfterToMessage();
std::string ChartTooLongMessage(uint32_t days);
std::string NoMemoryForTableMessage();
std::string UnreadableDataFileMessage(std::string_view file);
std::string StandardOutputName();
std::string NoSaveOptionMessage();
std::string NotTariffFileMessage(std::string_view file);
std::string NoTariffFilesMessage();
std::string NoLogFileMessage();
std::string UnreadableFileMessage(std::string_view file);
std::string FolderTakenMessage(std::string_view folder);
std::string ImportNeedsEmptyTableMessage();
std::string TableFullImportMessage();
std::string NoMemoryMessage();
// What an import did: the entries added, the oldest dropped, and the unreadable lines when
// there were any, UTF-8.
std::string ImportSummaryLine(uint32_t added, uint32_t dropped, uint32_t unreadable);
// "wynik nie może zastąpić pliku programu", the file and the option given, UTF-8.
std::string ProgramFileOutputMessage(std::string_view programFile, std::string_view output);
// "Użytkownik: ", before the user or users a comparison covers, UTF-8.
const std::string& UserLabel();

// The chart's texts, UTF-8: its title, the words after it in the heading, the titles of its
// value axes (the days' axis is titled with the reports' DayText), and its description line from
// the user, the time and the cost given, escaped.
const std::string& ChartTitle();
const std::string& ChartDayByDay();
const std::string& ChartTimeAxisTitle();
const std::string& ChartCostAxisTitle();
std::string ChartDescription(std::string_view user, std::string_view time, std::string_view cost);

// The usage texts, UTF-8: the commands, each with its synopsis, purpose and example, and
// the options with their values and purposes.
std::span<const CommandUsage> CommandUsageTexts();
std::span<const OptionUsage> OptionUsageTexts();
// The pieces of the help: its heading with the program's version, the headings of the
// common options, of a command's options and of its example, the note on dates, the exit
// statuses, a command's usage line, and the hints after a wrong use.
std::string HelpHeading(std::string_view version);
const std::string& CommonOptionsHeading();
const std::string& OptionsHeading();
const std::string& ExampleHeading();
const std::string& DatesNote();
const std::string& ExitStatuses();
std::string CommandUsageLine(std::string_view command, std::string_view synopsis);
std::string GeneralUsageHint(std::string_view commandNames);
std::string CommandUsageHint(std::string_view command, std::string_view synopsis);

} // namespace taryfon

/*
 * Converts times of day to and from text, checks a pair of hour fields as they are typed, and runs
 * the page that edits the unit rates, peak hours and VAT. Loading copies the rates and hours out
 * of the settings, sets the boxes and then shows the rate they select. Clicks mostly end in
 * Refresh, which picks the rate and enables the controls; typed values go through StoreRateField
 * or hours_ into the copies, which Store writes back. Setting a text can raise OnTextChanged, so
 * the boxes and shown_ must already match a rate when ShowRate fills the fields.
 */
#include "ui/options/options_charges_page.h"

#include "core/format.h"
#include "res/resource.h"
#include "tariff/calendar.h"
#include "ui/options/options_fields.h"
#include "ui/options/options_pages.h"
#include "ui/options/texts.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace taryfon {

namespace {

// Pads but never cuts: 7 gives "07" and 123 stays "123".
std::string TwoDigits(uint32_t value) {
    std::string text = FormatUnsigned(value);
    return value < 10 ? "0" + text : text;
}

// Characters `from`..`from + 1` of the text, or as many of them as it has.
std::string_view Piece(std::string_view text, size_t from) {
    return from < text.size() ? text.substr(from, 2) : std::string_view();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads text[0] to text[4] without a length check, so the caller must pass at least five
// characters. 23:59 passes; 24:00 fails, because after a leading 2 the next digit may be at most
// 3.
bool IsRightTime(std::string_view text) {
    const bool hoursRight = (text[0] >= '0' && text[0] <= '2') && IsDigit(text[1]) &&
                            (text[0] != '2' || text[1] <= '3');
    const bool minutesRight = text[3] >= '0' && text[3] <= '5' && IsDigit(text[4]);
    return hoursRight && text[2] == ':' && minutesRight;
}

void ShowWarning(MessageBoxes& messages, const std::string& text) {
    messages.Show(0, text, kInfoCaption, MessageButtons::Ok, MessageIcon::Warning);
}

} // namespace

// 3725 seconds give "01:02", or "01:02:05" with the seconds; the short form drops the remaining
// seconds and does not round.
std::string FormatTimeText(int kind, uint32_t seconds) {
    std::string text = TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60);
    if (kind == kTimeHoursMinutesSeconds)
        return text + ":" + TwoDigits(seconds % 60);
    return kind == kTimeHoursMinutes ? text : std::string();
}

int32_t ParseTimeText(int kind, std::string_view text) {
    if (kind != kTimeHoursMinutes && kind != kTimeHoursMinutesSeconds)
        return -1;
    // The offsets 0, 3 and 6 step over the colons: "08:30" gives 8 * 3600 + 30 * 60 = 30600.
    uint32_t seconds = ParseUnsigned(Piece(text, 0)) * 3600 + ParseUnsigned(Piece(text, 3)) * 60;
    if (kind == kTimeHoursMinutesSeconds)
        seconds += ParseUnsigned(Piece(text, 6));
    return static_cast<int32_t>(seconds);
}

// Judged by length so that half-typed text raises no warning: "12:" and "12:3" are incomplete,
// while "123" and "25:00" are wrong.
TimeTextCheck CheckTimeText(std::string_view text) {
    if (text.size() == 3)
        return text[2] == ':' ? TimeTextCheck::Incomplete : TimeTextCheck::Wrong;
    if (text.size() == 5)
        return IsRightTime(text) ? TimeTextCheck::Right : TimeTextCheck::Wrong;
    return TimeTextCheck::Incomplete;
}

void HourFields::Show(Controls& controls) {
    controls.setText(startId_, FormatTimeText(kTimeHoursMinutes, static_cast<uint32_t>(start_)));
    controls.setText(endId_, FormatTimeText(kTimeHoursMinutes, static_cast<uint32_t>(end_)));
}

bool HourFields::OnTextChanged(int id, Controls& controls, MessageBoxes& messages, bool quiet) {
    if (id != startId_ && id != endId_)
        return false;
    const std::string text = controls.text(id);
    const TimeTextCheck check = CheckTimeText(text);
    if (check == TimeTextCheck::Wrong && !quiet)
        ShowWarning(messages, TimeFormatMessage());
    // Incomplete or wrong text still counts as handled, and both copies keep the times they had.
    if (check != TimeTextCheck::Right)
        return true;
    const int32_t time = ParseTimeText(kTimeHoursMinutes, text);
    if (id == startId_) {
        start_ = time;
    } else if (quiet || time > start_) {
        // With a start of 28800 (08:00), an end of 08:01 is stored and an end of 08:00 is refused.
        end_ = time;
    } else {
        // If this raises the change rule again, the empty text is merely incomplete, so nothing is
        // stored and no second box opens.
        controls.setText(endId_, "");
        ShowWarning(messages, EndNotLaterMessage());
    }
    return true;
}

namespace {

// The lines of the holiday list: the fixed holidays, then Easter Monday and Corpus Christi
// of each year the calendar knows.
std::vector<std::string> HolidayLines() {
    std::vector<std::string> lines = FixedHolidayLines();
    // The dates are read in pairs; testing i + 1 keeps an unpaired last date from causing a read
    // past the array.
    for (size_t i = 0; i + 1 < std::size(kMovingHolidays); i += 2) {
        const PackedDate easterMonday = kMovingHolidays[i];
        const PackedDate corpusChristi = kMovingHolidays[i + 1];
        char line[32];
        // With a four-digit year the line has 19 characters, well within the buffer.
        std::snprintf(line, sizeof line, " %02d.%02d i %02d.%02d %d", PackedDay(easterMonday),
                      PackedMonth(easterMonday), PackedDay(corpusChristi),
                      PackedMonth(corpusChristi), PackedYear(corpusChristi));
        lines.emplace_back(line);
    }
    return lines;
}

struct RateCopy {
    uint32_t price = 0;
    uint32_t seconds = 0;
};

// Indexes rates_, with kRateCount as its size. kWeekdayPeak also serves as the rate of the whole
// weekday when daily changes are off.
enum Rate { kSingle, kWeekdayPeak, kWeekdayOffPeak, kWeekend, kRateCount };

// These limits bound both the spinners and the typed numbers; typed numbers are checked against
// the upper end only.
constexpr uint32_t kMostUnitPrice = 100;
constexpr uint32_t kMostUnitSeconds = 1800;
constexpr uint32_t kMostVatPercent = 30;

// One pair of price and duration fields shows one of four rates, chosen by the check boxes
// and radio buttons; every change of a field goes at once into the copy of the rate it shows.
class ChargesPage : public OptionsPage {
public:
    // hours_ holds references to peakStart_ and peakEnd_, so an accepted time is at once in the
    // members that Store reads. A copied page would have an hours_ that still writes into the
    // first page.
    explicit ChargesPage(const OptionsPageContext& context)
        : OptionsPage(context), hours_(IDC_CHG_PEAK_START, IDC_CHG_PEAK_END, peakStart_, peakEnd_) {
    }

    void OnClick(int id) override {
        switch (id) {
        case IDC_CHG_DAILY_CHANGES:
            Refresh();
            break;
        case IDC_CHG_WEEKLY_CHANGES:
            WeeklyChangesClicked();
            break;
        case IDC_CHG_WEEKDAYS:
            if (on(IDC_CHG_WEEKLY_CHANGES) && on(IDC_CHG_WEEKDAYS)) {
                // Refresh disables this box for the weekend and never enables it again, so the
                // return to weekdays has to.
                controls().enable(IDC_CHG_DAILY_CHANGES, true);
                Refresh();
            }
            break;
        case IDC_CHG_WEEKEND:
            if (on(IDC_CHG_WEEKLY_CHANGES) && on(IDC_CHG_WEEKEND)) {
                Refresh();
                ShowRate(kWeekend);
            }
            break;
        case IDC_CHG_PEAK_HOURS:
        case IDC_CHG_OTHER_HOURS:
            // The hour choice selects a rate only while daily changes are on.
            if (on(IDC_CHG_DAILY_CHANGES) && on(id))
                Refresh();
            break;
        case IDC_CHG_FLAT_RATE_ONLY:
            SingleRateClicked();
            break;
        }
    }

    void OnTextChanged(int id) override {
        switch (id) {
        case IDC_CHG_UNIT_PRICE:
            // The limited number is what gets stored: a typed 250 puts 100 into both the field and
            // the copy.
            StoreRateField(&RateCopy::price, LimitNumberField(controls(), id, kMostUnitPrice));
            break;
        case IDC_CHG_UNIT_SECONDS:
            StoreRateField(&RateCopy::seconds, LimitNumberField(controls(), id, kMostUnitSeconds));
            break;
        case IDC_CHG_VAT:
            // VAT has no copy in the page; Store reads it from the field, so limiting the text is
            // enough.
            LimitNumberField(controls(), id, kMostVatPercent);
            break;
        default:
            hours_.OnTextChanged(id, controls(), context().messages, loading());
        }
    }

    void Store(SettingsBlock& image) override {
        image.dailyChanges = on(IDC_CHG_DAILY_CHANGES);
        image.weeklyChanges = on(IDC_CHG_WEEKLY_CHANGES);
        image.flatRateOnly = on(IDC_CHG_FLAT_RATE_ONLY);
        image.peakHoursSelected = on(IDC_CHG_PEAK_HOURS);
        image.otherHoursSelected = on(IDC_CHG_OTHER_HOURS);
        image.weekdaysSelected = on(IDC_CHG_WEEKDAYS);
        image.weekendSelected = on(IDC_CHG_WEEKEND);
        image.vatPercent = ReadNumberField(controls(), IDC_CHG_VAT);
        // Rates come from the copies, because the fields show just one of the four.
        image.flatUnitPrice = rates_[kSingle].price;
        image.flatUnitSeconds = rates_[kSingle].seconds;
        image.weekdayPeakUnitPrice = rates_[kWeekdayPeak].price;
        image.weekdayPeakUnitSeconds = rates_[kWeekdayPeak].seconds;
        image.weekdayOffPeakUnitPrice = rates_[kWeekdayOffPeak].price;
        image.weekdayOffPeakUnitSeconds = rates_[kWeekdayOffPeak].seconds;
        image.weekendUnitPrice = rates_[kWeekend].price;
        image.weekendUnitSeconds = rates_[kWeekend].seconds;
        image.peakStart = peakStart_;
        image.peakEnd = peakEnd_;
    }

protected:
    void LoadControls() override {
        const SettingsBlock& settings = image();
        // The copies are filled before any control, since ShowRate and hours_ display them and
        // text changes during the load write into them.
        rates_[kSingle] = {settings.flatUnitPrice, settings.flatUnitSeconds};
        rates_[kWeekdayPeak] = {settings.weekdayPeakUnitPrice, settings.weekdayPeakUnitSeconds};
        rates_[kWeekdayOffPeak] = {settings.weekdayOffPeakUnitPrice,
                                   settings.weekdayOffPeakUnitSeconds};
        rates_[kWeekend] = {settings.weekendUnitPrice, settings.weekendUnitSeconds};
        peakStart_ = settings.peakStart;
        peakEnd_ = settings.peakEnd;

        Controls& page = controls();
        page.setSpinnerRange(IDC_CHG_UNIT_PRICE_SPIN, 1, static_cast<int>(kMostUnitPrice));
        page.setSpinnerRange(IDC_CHG_UNIT_SECONDS_SPIN, 1, static_cast<int>(kMostUnitSeconds));
        page.setSpinnerRange(IDC_CHG_VAT_SPIN, 1, static_cast<int>(kMostVatPercent));
        // The boxes are set before a rate is shown, because WeeklyChangesClicked and Refresh read
        // them to choose it.
        page.setChecked(IDC_CHG_DAILY_CHANGES, settings.dailyChanges == 1);
        page.setChecked(IDC_CHG_PEAK_HOURS, settings.peakHoursSelected == 1);
        page.setChecked(IDC_CHG_OTHER_HOURS, settings.otherHoursSelected == 1);
        page.setChecked(IDC_CHG_WEEKLY_CHANGES, settings.weeklyChanges == 1);
        page.setChecked(IDC_CHG_WEEKDAYS, settings.weekdaysSelected == 1);
        page.setChecked(IDC_CHG_WEEKEND, settings.weekendSelected == 1);
        page.setChecked(IDC_CHG_FLAT_RATE_ONLY, settings.flatRateOnly == 1);
        page.limitText(IDC_CHG_PEAK_START, 5);
        page.limitText(IDC_CHG_PEAK_END, 5);
        hours_.Show(page);
        if (settings.weeklyChanges == 1)
            WeeklyChangesClicked();
        // An image with both rate kinds on opens on the single rate, which the tariff obeys.
        if (settings.flatRateOnly == 1) {
            // WeeklyChangesClicked has just cleared this box if weekly changes were on too, and
            // SingleRateClicked would take a cleared box as an attempt to leave the single rate
            // and return early.
            page.setChecked(IDC_CHG_FLAT_RATE_ONLY, true);
            SingleRateClicked();
        }
        page.setText(IDC_CHG_VAT, FormatUnsigned(settings.vatPercent));
        // Emptied first so that a repeated load would not list the holidays twice.
        page.clearLines(IDC_CHG_HOLIDAYS);
        for (const std::string& line : HolidayLines())
            page.addLine(IDC_CHG_HOLIDAYS, line);
    }

private:
    bool on(int id) { return controls().checked(id); }

    void EnableHours(bool enabled) {
        for (int id :
             {IDC_CHG_PEAK_HOURS, IDC_CHG_OTHER_HOURS, IDC_CHG_PEAK_START, IDC_CHG_PEAK_END})
            controls().enable(id, enabled);
    }

    void ShowRate(Rate rate) {
        // Set before the texts, because during the load StoreRateField writes into rates_[shown_];
        // with the old index, the weekend price would land in another rate.
        shown_ = rate;
        controls().setText(IDC_CHG_UNIT_PRICE, FormatUnsigned(rates_[rate].price));
        controls().setText(IDC_CHG_UNIT_SECONDS, FormatUnsigned(rates_[rate].seconds));
    }

    // The controls after a change of the check boxes or radio buttons.
    void Refresh() {
        // No weekly rate applies here; WeeklyChangesClicked shows the single rate once this
        // returns.
        if (!on(IDC_CHG_WEEKLY_CHANGES)) {
            EnableHours(false);
            return;
        }
        if (on(IDC_CHG_DAILY_CHANGES)) {
            EnableHours(true);
            if (on(IDC_CHG_WEEKDAYS) && on(IDC_CHG_PEAK_HOURS))
                ShowRate(kWeekdayPeak);
            if (on(IDC_CHG_WEEKDAYS) && on(IDC_CHG_OTHER_HOURS))
                ShowRate(kWeekdayOffPeak);
        }
        // Tested after the daily changes so that the weekend overrules them: the peak hours do not
        // apply to it, and its controls are disabled even when the daily box is still checked.
        if (on(IDC_CHG_WEEKEND)) {
            controls().enable(IDC_CHG_DAILY_CHANGES, false);
            EnableHours(false);
            ShowRate(kWeekend);
            return;
        }
        // Reached when the weekend is not chosen: without daily changes one rate covers the whole
        // weekday, and it is kept in the peak rate.
        if (!on(IDC_CHG_DAILY_CHANGES)) {
            EnableHours(false);
            ShowRate(kWeekdayPeak);
        }
    }

    void WeeklyChangesClicked() {
        const bool weekly = on(IDC_CHG_WEEKLY_CHANGES);
        for (int id : {IDC_CHG_DAILY_CHANGES, IDC_CHG_WEEKDAYS, IDC_CHG_WEEKEND})
            controls().enable(id, weekly);
        if (weekly) {
            // Cleared before Refresh fills the fields; otherwise StoreRateField would also copy
            // the weekly rate shown there into the single rate.
            controls().setChecked(IDC_CHG_FLAT_RATE_ONLY, false);
            if (on(IDC_CHG_WEEKDAYS) || on(IDC_CHG_WEEKEND))
                Refresh();
            return;
        }
        // With weekly changes off, this only disables the peak hour controls.
        Refresh();
        controls().setChecked(IDC_CHG_FLAT_RATE_ONLY, true);
        ShowRate(kSingle);
    }

    // The single rate is left only by checking "Zmiany tygodniowe".
    void SingleRateClicked() {
        // A cleared box here means the click switched it off, so the check is put back and nothing
        // else changes.
        if (!on(IDC_CHG_FLAT_RATE_ONLY)) {
            controls().setChecked(IDC_CHG_FLAT_RATE_ONLY, true);
            return;
        }
        // Cleared before the single rate is shown, or its price and duration would also be stored
        // into the weekly rate that the other boxes select.
        controls().setChecked(IDC_CHG_WEEKLY_CHANGES, false);
        WeeklyChangesClicked();
        ShowRate(kSingle);
    }

    // A typed value goes into the copies the controls point at; while the page loads, only
    // into the copy of the rate being shown.
    void StoreRateField(uint32_t RateCopy::*field, uint32_t value) {
        if (loading()) {
            rates_[shown_].*field = value;
            return;
        }
        if (on(IDC_CHG_FLAT_RATE_ONLY))
            rates_[kSingle].*field = value;
        if (!on(IDC_CHG_WEEKLY_CHANGES))
            return;
        const bool weekdays = on(IDC_CHG_WEEKDAYS);
        const bool daily = on(IDC_CHG_DAILY_CHANGES);
        // Must pick the same rate as Refresh, or an edit would land in a rate that is not on
        // screen. Weekdays with daily changes and other hours give kWeekdayOffPeak; weekdays
        // without daily changes give kWeekdayPeak whichever hours are chosen.
        if (weekdays && (!daily || on(IDC_CHG_PEAK_HOURS)))
            rates_[kWeekdayPeak].*field = value;
        else if (weekdays && on(IDC_CHG_OTHER_HOURS))
            rates_[kWeekdayOffPeak].*field = value;
        else if (on(IDC_CHG_WEEKEND))
            rates_[kWeekend].*field = value;
    }

    std::array<RateCopy, kRateCount> rates_{};
    int32_t peakStart_ = 0;
    int32_t peakEnd_ = 0;
    Rate shown_ = kSingle;
    HourFields hours_;
};

} // namespace

std::unique_ptr<OptionsPage> MakeChargesPage(const OptionsPageContext& context) {
    return std::make_unique<ChargesPage>(context);
}

} // namespace taryfon

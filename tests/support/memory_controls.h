#pragma once
// The controls of one window, in memory. It behaves as Win32 does where the logic depends
// on it: setting an edit's text raises its change notification (EN_CHANGE for WM_SETTEXT),
// and an up-down with a buddy (UDS_SETBUDDYINT) writes the buddy's text when its position
// is set, with the same notification, but sends no scroll notification. Only a step by
// the user (`stepSpinner`) raises the scroll notification, with the final position.
// tests/support/controls_contract.h holds it to the Win32 controls.

#include "core/dates.h"
#include "platform/controls.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace taryfon::testing {

class MemoryControls : public Controls {
public:
    // EN_CHANGE of an edit whose text was set.
    std::function<void(int id)> onTextChanged;
    // WM_VSCROLL with SB_THUMBPOSITION after the user moved an up-down.
    std::function<void(int id, int position)> onSpinnerScrolled;
    // Ids of the edits whose change notifications arrived, in order.
    std::vector<int> changeLog;

    // A static text: setting it raises no notification.
    void declareStatic(int id) { statics_.insert(id); }
    // The up-down writes its position into the edit `buddy`.
    void setBuddy(int spinner, int buddy) { buddies_[spinner] = buddy; }

    // The user presses an arrow: the position moves by `delta` within the range (without
    // wrapping), the buddy is written, and the parent gets the scroll notification.
    void stepSpinner(int id, int delta) {
        Spinner& spinner = spinners_[id];
        const int low = std::min(spinner.low, spinner.high);
        const int high = std::max(spinner.low, spinner.high);
        setSpinnerPosition(id, std::clamp(spinner.position + delta, low, high));
        if (onSpinnerScrolled)
            onSpinnerScrolled(id, spinners_[id].position);
    }
    // The user types `keys` at the end of the edit's text, one character at a time, as the
    // edit's limit and filter let them through; '\b' is backspace. Each character that
    // changes the text raises the change notification.
    void typeText(int id, std::string_view keys) {
        for (const char key : keys) {
            std::string text = texts_[id];
            if (key == '\b') {
                if (text.empty())
                    continue;
                text.pop_back();
            } else {
                const auto allowed = allowed_.find(id);
                if (allowed != allowed_.end() && allowed->second.find(key) == std::string::npos)
                    continue;
                const auto limit = limits_.find(id);
                if (limit != limits_.end() && static_cast<int>(text.size()) >= limit->second)
                    continue;
                text += key;
            }
            setText(id, text);
        }
    }
    int textLimit(int id) {
        const auto limit = limits_.find(id);
        return limit == limits_.end() ? -1 : limit->second;
    }

    int spinnerLow(int id) { return spinners_[id].low; }
    int spinnerHigh(int id) { return spinners_[id].high; }
    bool visible(int id) { return !hidden_.contains(id); }

    std::string text(int id) override { return texts_[id]; }
    void setText(int id, std::string_view text) override {
        texts_[id] = std::string(text);
        if (statics_.contains(id))
            return;
        changeLog.push_back(id);
        if (onTextChanged)
            onTextChanged(id);
    }

    bool checked(int id) override { return checked_.contains(id); }
    void setChecked(int id, bool on) override {
        if (on)
            checked_.insert(id);
        else
            checked_.erase(id);
    }
    void enable(int id, bool on) override {
        if (on)
            disabled_.erase(id);
        else
            disabled_.insert(id);
    }
    bool enabled(int id) override { return !disabled_.contains(id); }
    void show(int id, bool on) override {
        if (on)
            hidden_.erase(id);
        else
            hidden_.insert(id);
    }

    void setProgress(int id, int percent) override { progress[id] = percent; }
    // What each progress bar was last set to.
    std::map<int, int> progress;

    void limitText(int id, int characters) override { limits_[id] = characters; }
    void allowOnlyCharacters(int id, std::string_view characters) override {
        allowed_[id] = std::string(characters);
    }

    void setSpinnerRange(int id, int low, int high) override {
        spinners_[id].low = low;
        spinners_[id].high = high;
    }
    // As UDM_GETPOS32: a buddy's text that is a number inside the range becomes the
    // position; any other text leaves the position as it was.
    int spinnerPosition(int id) override {
        Spinner& spinner = spinners_[id];
        const auto buddy = buddies_.find(id);
        if (buddy != buddies_.end()) {
            const std::optional<int> typed = BuddyNumber(texts_[buddy->second]);
            if (typed && InRange(spinner, *typed))
                spinner.position = *typed;
        }
        return spinner.position;
    }
    // As UDM_SETPOS32: the position is kept inside the range, and the buddy is written
    // only when its text would change.
    void setSpinnerPosition(int id, int position) override {
        Spinner& spinner = spinners_[id];
        const int low = std::min(spinner.low, spinner.high);
        const int high = std::max(spinner.low, spinner.high);
        spinner.position = std::clamp(position, low, high);
        const auto buddy = buddies_.find(id);
        const std::string shown = std::to_string(spinner.position);
        if (buddy != buddies_.end() && texts_[buddy->second] != shown)
            setText(buddy->second, shown);
    }

    // As DTM_SETSYSTEMTIME: an impossible date or time leaves the picker as it was, and
    // the picker works the weekday out from the date, whatever it was given.
    SystemTime dateTime(int id) override { return dates_[id]; }
    void setDateTime(int id, const SystemTime& value) override {
        const std::optional<PackedDate> date = ValidDate(value.year, value.month, value.day);
        if (!date || value.hour > 23 || value.minute > 59 || value.second > 59)
            return;
        SystemTime& shown = dates_[id];
        shown = value;
        shown.dayOfWeek = static_cast<uint16_t>(DayOfWeek(*date));
    }

    void clearLines(int id) override {
        lines_[id].clear();
        selected_[id] = -1;
    }
    void addLine(int id, std::string_view line) override { lines_[id].emplace_back(line); }
    std::vector<std::string> lines(int id) override { return lines_[id]; }
    int selectedLine(int id) override {
        const auto found = selected_.find(id);
        return found == selected_.end() ? -1 : found->second;
    }
    // As LB_SETCURSEL: -1 clears the selection, an index past either end changes nothing.
    void selectLine(int id, int index) override {
        if (index >= -1 && index < static_cast<int>(lines_[id].size()))
            selected_[id] = index;
    }

private:
    struct Spinner {
        // A fresh up-down of the common controls has the range 100..0.
        int low = 100;
        int high = 0;
        int position = 0;
    };
    std::map<int, std::string> texts_;
    std::map<int, int> limits_;
    std::map<int, std::string> allowed_;
    std::set<int> statics_;
    std::set<int> checked_;
    std::set<int> disabled_;
    std::set<int> hidden_;
    std::map<int, Spinner> spinners_;
    std::map<int, int> buddies_;
    std::map<int, SystemTime> dates_;
    std::map<int, std::vector<std::string>> lines_;
    std::map<int, int> selected_;

    static bool InRange(const Spinner& spinner, int value) {
        return value >= std::min(spinner.low, spinner.high) &&
               value <= std::max(spinner.low, spinner.high);
    }
    // The buddy's text read as the up-down reads it: an empty text is 0; otherwise leading
    // blanks, an optional sign and digits up to the end.
    static std::optional<int> BuddyNumber(std::string_view text) {
        if (text.empty())
            return 0;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
            text.remove_prefix(1);
        if (!text.empty() && text.front() == '+')
            text.remove_prefix(1);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }
};

} // namespace taryfon::testing

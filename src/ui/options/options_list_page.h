#pragma once
// The List page of the options window: the ten user names and the options of the main
// window's list. "Dodaj" and "Usuń" change the user slots of the image at once, so those
// changes stay even when the window is then closed with "Anuluj"; everything else reaches
// the image only through `Store`.

#include "ui/options/options_page.h"

#include <string>

namespace taryfon {

// The longest user name the name field takes.
constexpr int kUserNameChars = static_cast<int>(kUserNameBytes) - 1;
constexpr int kLastMonthStartDay = 28;

class ListPage : public OptionsPage {
public:
    explicit ListPage(const OptionsPageContext& context) : OptionsPage(context) {}

    void OnClick(int id) override;
    void OnTextChanged(int id) override;
    void OnSelectionChanged(int id) override;
    bool OnSpinnerStep(int id, int position, int delta) override;
    void Store(SettingsBlock& target) override;

    // User `number` (1..10) into the Id and name fields; "Dodaj" and "Usuń" then act on it.
    void SelectUser(int number);
    // The list box to one line "[B] name" for every slot that is not free, in slot order.
    void FillUserList();

    int editedUser() const { return editedUser_; }
    const std::string& typedName() const { return typedName_; }

protected:
    void LoadControls() override;

private:
    void AddUser();
    void DeleteUser();
    bool NameIsTaken() const;
    bool IsLoggedOnUser(std::string_view name) const;
    void EnableMonthStartDay();
    void LimitMonthStartDay();

    int editedUser_ = 1;
    std::string typedName_;
};

} // namespace taryfon

/*
 * Gives the About box's labels their texts and shell targets, and keeps each label's highlight as
 * two bytes of one number that the caller stores. Moving over the box arms one label a call; an
 * armed label turns hot once and is disarmed by that, so staying on it asks for no further
 * repaint.
 */
#include "ui/main/about_links.h"

#include "monitor/monitor_colours.h"
#include "res/resource.h"
#include "ui/main/addresses.h"

namespace taryfon {

const std::array<int, kAboutLinkCount>& AboutLinkIds() {
    static constexpr std::array<int, kAboutLinkCount> ids{
        IDC_ABOUT_SECOND_PAGE_LINK, IDC_ABOUT_MAIL_LINK, IDC_ABOUT_PRODUCT_PAGE_LINK};
    return ids;
}

std::string AboutLinkText(int id) {
    switch (id) {
    case IDC_ABOUT_PRODUCT_PAGE_LINK:
        return kProductPageUrl;
    case IDC_ABOUT_SECOND_PAGE_LINK:
        return kSecondPageUrl;
    case IDC_ABOUT_MAIL_LINK:
        return kContactMailAddress;
    default:
        return {};
    }
}

// A bare mail address means nothing to the shell's "open"; as a mailto: address it starts
// the mail program.
std::string AboutLinkTarget(int id) {
    std::string text = AboutLinkText(id);
    if (id != IDC_ABOUT_MAIL_LINK)
        return text;
    std::string target = "mailto:";
    target += text;
    return target;
}

bool PointerOnLink(LinkState& state) {
    if (ArmedMark(state) != 1)
        return false;
    // Clears the armed mark and sets the hot one: 0x0001 becomes 0x0100, and bits 16..31 keep
    // their value.
    state = (state & ~0xFFFFu) | (1u << 8);
    return true;
}

int PointerOnBox(std::array<LinkState, kAboutLinkCount>& states) {
    for (int i = 0; i < kAboutLinkCount; ++i) {
        // From three zero states, successive calls return 0, 1 and 2, and the fourth returns -1.
        if (ArmedMark(states[i]) == 0) {
            states[i] = (states[i] & ~0xFFFFu) | 1u;
            return i;
        }
    }
    return -1;
}

uint32_t LinkTextColour(LinkState state) {
    return HotMark(state) != 0 ? kRed : kBlue;
}

} // namespace taryfon

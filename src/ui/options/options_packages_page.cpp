/*
 * Runs the page on which at most one of an hourly package, a zone package and GPRS charging is
 * chosen by clicking, and converts between prices and their field text. Loading copies the image
 * into members before it touches the controls, because setting an edit raises a text change that
 * writes back into those members. From then on edits update the members, and Store writes them to
 * the image together with the state of the check boxes. The packages share one price edit, so each
 * keeps its own price in prices_, and the order in which boxes are cleared and prices shown
 * decides which copy a text change reaches.
 */
#include "ui/options/options_packages_page.h"

#include "core/format.h"
#include "res/resource.h"
#include "ui/options/options_charges_page.h"
#include "ui/options/options_fields.h"
#include "ui/options/options_pages.h"

#include <algorithm>
#include <initializer_list>

namespace taryfon {

namespace {

// Compares with the ASCII digits directly, so the locale plays no part and a negative char is
// simply no digit, where std::isdigit would need an unsigned value.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t LeadingDigits(std::string_view text) {
    const auto end = std::find_if_not(text.begin(), text.end(), IsDigit);
    return static_cast<size_t>(end - text.begin());
}

// A separator makes this false: "300" is a plain whole number, "300,00" and an empty text are not.
bool IsPlainWholeNumber(std::string_view text) {
    return !text.empty() && LeadingDigits(text) == text.size();
}

} // namespace

std::string PriceText(double price) {
    return CutTwoDecimals(price);
}

// Only the digits before the separator and the one or two digits right after it count, so
// that a second separator or a pasted letter ("1,.5") cannot turn into a large fraction.
double PriceFromText(std::string_view text) {
    text = text.substr(0, 6);
    const size_t whole = LeadingDigits(text);
    std::string price(text.substr(0, whole));
    if (whole < text.size() && (text[whole] == ',' || text[whole] == '.')) {
        // The separator was found at index whole, so whole + 1 is at most the length and substr
        // cannot throw; for "5," it gives an empty view.
        const std::string_view after = text.substr(whole + 1, 2);
        // Either separator becomes a comma: "12.345" gives "12,34", while "1,.5" gives "1,"
        // because no digit follows its first separator.
        price.append(",").append(after.substr(0, LeadingDigits(after)));
    }
    return ParseMoney(price);
}

namespace {

// The values index both the rows of EnableSetOf and the prices in Prices::of. kNoPackage must stay
// last, since it is also the length of that price array.
enum PackageChoice { kHourly, kZone, kGprs, kNoPackage };

constexpr uint32_t kMostHours = 200;
constexpr uint32_t kMostVatPercent = 30;
constexpr uint32_t kMostBlockKB = 999;
constexpr uint32_t kMostPlainPrice = 300;

// The lists only view arrays that live as long as the static table below; a copy of a set does not
// copy its ids.
struct EnableSet {
    std::initializer_list<int> enabled;
    std::initializer_list<int> disabled;
};

// What each choice enables and disables; the "Od" and "Poza godzinami" buttons are in none.
const EnableSet& EnableSetOf(PackageChoice choice) {
    static const EnableSet kSets[] = {
        {{IDC_PKG_HOURLY_HOURS, IDC_PKG_INCLUDE_NEGOTIATION, IDC_PKG_PRICE, IDC_PKG_VAT},
         {IDC_PKG_ZONE_START, IDC_PKG_ZONE_END, IDC_PKG_GPRS_BLOCK_KB, IDC_PKG_SENT_LABEL,
          IDC_PKG_GPRS_PRICE_RECEIVED}},
        {{IDC_PKG_ZONE_START, IDC_PKG_ZONE_END, IDC_PKG_PRICE, IDC_PKG_VAT},
         {IDC_PKG_GPRS_BLOCK_KB, IDC_PKG_HOURLY_HOURS, IDC_PKG_INCLUDE_NEGOTIATION,
          IDC_PKG_SENT_LABEL, IDC_PKG_GPRS_PRICE_RECEIVED}},
        {{IDC_PKG_GPRS_BLOCK_KB, IDC_PKG_SENT_LABEL, IDC_PKG_GPRS_PRICE_RECEIVED, IDC_PKG_PRICE,
          IDC_PKG_VAT},
         {IDC_PKG_HOURLY_HOURS, IDC_PKG_INCLUDE_NEGOTIATION, IDC_PKG_ZONE_START, IDC_PKG_ZONE_END}},
        {{},
         {IDC_PKG_HOURLY_HOURS, IDC_PKG_INCLUDE_NEGOTIATION, IDC_PKG_ZONE_START, IDC_PKG_ZONE_END,
          IDC_PKG_GPRS_BLOCK_KB, IDC_PKG_SENT_LABEL, IDC_PKG_GPRS_PRICE_RECEIVED, IDC_PKG_PRICE,
          IDC_PKG_VAT}},
    };
    // The rows follow the order of PackageChoice. Each row names all nine dependent controls,
    // either enabled or disabled, so a choice fully undoes the one before it.
    return kSets[choice];
}

// An hourly package, a zone package or GPRS charging; one price field (1266) shows the
// price of the one that is on, and every change of a field goes at once into its copy.
class PackagesPage : public OptionsPage {
public:
    // zoneStart_ and zoneEnd_ are declared before zoneHours_, so they are already initialised when
    // they are passed on here; keep that order.
    explicit PackagesPage(const OptionsPageContext& context)
        : OptionsPage(context),
          zoneHours_(IDC_PKG_ZONE_START, IDC_PKG_ZONE_END, zoneStart_, zoneEnd_) {}

    void OnClick(int id) override {
        switch (id) {
        case IDC_PKG_HOURLY:
            if (!on(id))
                return Choose(kNoPackage);
            // The other boxes must be cleared before the price is shown. Setting the price raises
            // a text change, and StorePackagePrice stores into the first checked box, so a zone
            // price shown while the hourly box was still checked would overwrite the hourly price.
            ClearOthers(id);
            ShowHourly();
            break;
        case IDC_PKG_ZONE:
            if (!on(id))
                return Choose(kNoPackage);
            ClearOthers(id);
            Choose(kZone);
            zoneHours_.Show(controls());
            ShowPrice(kZone);
            break;
        case IDC_PKG_GPRS:
            if (!on(id))
                return Choose(kNoPackage);
            ClearOthers(id);
            ShowGprs();
            break;
        }
    }

    void OnTextChanged(int id) override {
        switch (id) {
        case IDC_PKG_HOURLY_HOURS:
            // The copy takes the value left after limiting, so it agrees with the edit: a typed
            // 250 becomes 200 in both.
            packageHours_ = LimitNumberField(controls(), id, kMostHours);
            break;
        case IDC_PKG_VAT:
            vatPercent_ = LimitNumberField(controls(), id, kMostVatPercent);
            break;
        case IDC_PKG_GPRS_BLOCK_KB:
            blockKB_ = LimitNumberField(controls(), id, kMostBlockKB);
            break;
        case IDC_PKG_PRICE:
            if (!ReplacedLargeWholeNumber(id, "300,00"))
                StorePackagePrice(PriceFromText(controls().text(id)));
            break;
        case IDC_PKG_GPRS_PRICE_RECEIVED:
            if (!ReplacedLargeWholeNumber(id, "20,00"))
                prices_.receivedPrice = PriceFromText(controls().text(id));
            break;
        default:
            zoneHours_.OnTextChanged(id, controls(), context().messages, loading());
        }
    }

    void OnFocusLost(int id) override {
        if (id != IDC_PKG_PRICE && id != IDC_PKG_GPRS_PRICE_RECEIVED)
            return;
        std::string text = controls().text(id).substr(0, 6);
        FixTwoDecimals(text);
        // Setting the tidied text raises a text change, so the price copy is read again from what
        // the field now shows.
        controls().setText(id, text);
    }

    void Store(SettingsBlock& image) override {
        // The packages' values come from the copies, not the edits, because the shared price edit
        // can show only one of the three prices.
        image.hourlyPackage = on(IDC_PKG_HOURLY);
        image.includeNegotiationTime = on(IDC_PKG_INCLUDE_NEGOTIATION);
        image.zonePackage = on(IDC_PKG_ZONE);
        image.gprs = on(IDC_PKG_GPRS);
        image.packageVatPercent = vatPercent_;
        image.hourlyPackageHours = packageHours_;
        image.zonePackageStart = zoneStart_;
        image.zonePackageEnd = zoneEnd_;
        image.gprsBlockKB = blockKB_;
        image.gprsPriceReceived = prices_.receivedPrice;
        image.gprsPriceSent = prices_.of[kGprs];
        image.hourlyPackagePrice = prices_.of[kHourly];
        image.zonePackagePrice = prices_.of[kZone];
    }

protected:
    void LoadControls() override {
        const SettingsBlock& settings = image();
        // All copies are filled before any edit is set: the Show methods read them, and the text
        // changes they raise write them.
        vatPercent_ = settings.packageVatPercent;
        packageHours_ = settings.hourlyPackageHours;
        prices_.of[kHourly] = settings.hourlyPackagePrice;
        prices_.of[kZone] = settings.zonePackagePrice;
        prices_.of[kGprs] = settings.gprsPriceSent;
        prices_.receivedPrice = settings.gprsPriceReceived;
        zoneStart_ = settings.zonePackageStart;
        zoneEnd_ = settings.zonePackageEnd;
        blockKB_ = settings.gprsBlockKB;

        Controls& page = controls();
        page.setChecked(IDC_PKG_HOURLY, settings.hourlyPackage == 1);
        page.setChecked(IDC_PKG_INCLUDE_NEGOTIATION, settings.includeNegotiationTime == 1);
        page.setChecked(IDC_PKG_ZONE, settings.zonePackage == 1);
        page.setChecked(IDC_PKG_GPRS, settings.gprs == 1);
        // The text change raised here applies the limit too, so a stored percentage above 30 is
        // lowered to 30 in the field and in vatPercent_.
        page.setText(IDC_PKG_VAT, FormatUnsigned(vatPercent_));
        page.limitText(IDC_PKG_PRICE, 6);
        page.limitText(IDC_PKG_GPRS_PRICE_RECEIVED, 6);
        // Three characters are enough for the highest block size, 999.
        page.limitText(IDC_PKG_GPRS_BLOCK_KB, 3);
        page.allowOnlyCharacters(IDC_PKG_PRICE, kPriceCharacters);
        page.allowOnlyCharacters(IDC_PKG_GPRS_PRICE_RECEIVED, kPriceCharacters);
        // The three flags are tested separately. Should more than one be 1, the last one shown
        // sets the enabled fields and the visible price.
        if (settings.hourlyPackage == 1)
            ShowHourly();
        page.limitText(IDC_PKG_ZONE_START, 5);
        page.limitText(IDC_PKG_ZONE_END, 5);
        if (settings.zonePackage == 1) {
            Choose(kZone);
            ShowPrice(kZone);
            zoneHours_.Show(page);
        }
        page.setChecked(IDC_PKG_ZONE_INSIDE, settings.zoneInsideSelected == 1);
        page.setChecked(IDC_PKG_ZONE_OUTSIDE, settings.zoneOutsideSelected == 1);
        // None of the sets in EnableSetOf names this button, so no later choice enables it again.
        page.enable(IDC_PKG_ZONE_OUTSIDE, false);
        if (settings.gprs == 1)
            ShowGprs();
    }

private:
    bool on(int id) { return controls().checked(id); }

    void ClearOthers(int id) {
        for (int box : {IDC_PKG_HOURLY, IDC_PKG_ZONE, IDC_PKG_GPRS})
            if (box != id)
                controls().setChecked(box, false);
    }

    void Choose(PackageChoice choice) {
        const EnableSet& set = EnableSetOf(choice);
        for (int id : set.enabled)
            controls().enable(id, true);
        for (int id : set.disabled)
            controls().enable(id, false);
    }

    // Needs a real package: kNoPackage would index past the end of the prices.
    void ShowPrice(PackageChoice choice) {
        // Must come before setText: during loading the change it raises stores into the copy that
        // shown_ names.
        shown_ = choice;
        controls().setText(IDC_PKG_PRICE, PriceText(prices_.of[choice]));
    }

    void ShowHourly() {
        Choose(kHourly);
        ShowPrice(kHourly);
        controls().setText(IDC_PKG_HOURLY_HOURS, FormatUnsigned(packageHours_));
    }

    void ShowGprs() {
        Choose(kGprs);
        controls().setText(IDC_PKG_GPRS_BLOCK_KB, FormatUnsigned(blockKB_));
        ShowPrice(kGprs);
        controls().setText(IDC_PKG_GPRS_PRICE_RECEIVED, PriceText(prices_.receivedPrice));
    }

    // A price typed as a whole number above 300 is replaced; the replacement's own change
    // stores it.
    bool ReplacedLargeWholeNumber(int id, std::string_view replacement) {
        const std::string text = controls().text(id);
        if (!IsPlainWholeNumber(text) || ParseFieldNumber(text) <= kMostPlainPrice)
            return false;
        // The comma in the replacement ends the recursion: for "301" the nested change sees
        // "300,00", which is no plain whole number, and stores 300.
        controls().setText(id, replacement);
        return true;
    }

    // Into the package whose box is checked first; while the page loads, into the package
    // whose price is being shown.
    void StorePackagePrice(double price) {
        // More than one box may be checked while loading, so the boxes cannot tell whose price is
        // in the edit; shown_ can.
        if (loading()) {
            prices_.of[shown_] = price;
            return;
        }
        // With no box checked the price is dropped and all copies keep their values.
        for (PackageChoice choice : {kHourly, kZone, kGprs}) {
            if (on(BoxOf(choice))) {
                prices_.of[choice] = price;
                return;
            }
        }
    }

    static int BoxOf(PackageChoice choice) {
        // Whatever is neither hourly nor zone maps to the GPRS box, so kNoPackage must not be
        // passed.
        return choice == kHourly ? IDC_PKG_HOURLY : choice == kZone ? IDC_PKG_ZONE : IDC_PKG_GPRS;
    }

    struct Prices {
        // The hourly and zone package prices and the sent-data price, by choice.
        StoredDouble of[kNoPackage];
        StoredDouble receivedPrice;
    };

    uint32_t vatPercent_ = 0;
    uint32_t packageHours_ = 0;
    uint32_t blockKB_ = 0;
    int32_t zoneStart_ = 0;
    int32_t zoneEnd_ = 0;
    Prices prices_;
    PackageChoice shown_ = kHourly;
    HourFields zoneHours_;
};

} // namespace

std::unique_ptr<OptionsPage> MakePackagesPage(const OptionsPageContext& context) {
    return std::make_unique<PackagesPage>(context);
}

} // namespace taryfon

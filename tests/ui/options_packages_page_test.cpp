// The "Pakiety" page by control id: the three package boxes and what each enables, the one
// price field, the limits, the zone hours and what the save takes from the page.

#include "options_page_world.h"
#include "res/resource.h"
#include "ui/options/options_packages_page.h"
#include "ui/options/options_pages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace taryfon {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::OptionsPageWorld;

// The order matters: enabledAmong() walks this list and returns the enabled ids in the same order,
// and the click table compares its result as a plain vector. An id missing here is neither
// disabled by the fixture nor checked by the tests that use the list.
constexpr auto kSwitched = {IDC_PKG_HOURLY_HOURS,
                            IDC_PKG_INCLUDE_NEGOTIATION,
                            IDC_PKG_ZONE_START,
                            IDC_PKG_ZONE_END,
                            IDC_PKG_GPRS_BLOCK_KB,
                            IDC_PKG_SENT_LABEL,
                            IDC_PKG_GPRS_PRICE_RECEIVED,
                            IDC_PKG_PRICE,
                            IDC_PKG_VAT};

class PackagesPageTest : public ::testing::Test {
protected:
    PackagesPageTest() {
        // Set before Open(), because the load reads the image. A conversion that simply cut the
        // binary value after two decimals would show 1.14, so this price catches a careless
        // PriceText.
        world.image.gprsPriceReceived = 1.15; // 1.1499999999999999 as a double
        // Zone hours are seconds from midnight, so 3600 is shown as "01:00".
        world.image.zonePackageStart = 1 * 3600;
        // The template's controls that start disabled.
        for (int id : kSwitched)
            world.controls.enable(id, false);
    }

    void Open() { world.Open(MakePackagesPage); }
    std::string text(int id) { return world.controls.text(id); }

    OptionsPageWorld world;
};

// A load with the three boxes off must leave the switched controls as the template has them. VAT
// is filled all the same, while the price stays empty because no package is there to own it. The
// limits match the longest normal entries: "300,00" has six characters, "22:00" five and "999"
// three.
TEST_F(PackagesPageTest, WithNoPackageTheFieldsStayDisabled) {
    Open();
    EXPECT_THAT(world.enabledAmong(kSwitched), IsEmpty());
    EXPECT_EQ(text(IDC_PKG_VAT), "7");
    EXPECT_EQ(text(IDC_PKG_PRICE), "");
    EXPECT_TRUE(world.controls.checked(IDC_PKG_ZONE_INSIDE));
    EXPECT_TRUE(world.controls.enabled(IDC_PKG_ZONE_INSIDE));
    EXPECT_FALSE(world.controls.checked(IDC_PKG_ZONE_OUTSIDE));
    EXPECT_FALSE(world.controls.enabled(IDC_PKG_ZONE_OUTSIDE));
    EXPECT_EQ(world.controls.textLimit(IDC_PKG_PRICE), 6);
    EXPECT_EQ(world.controls.textLimit(IDC_PKG_GPRS_PRICE_RECEIVED), 6);
    EXPECT_EQ(world.controls.textLimit(IDC_PKG_GPRS_BLOCK_KB), 3);
    EXPECT_EQ(world.controls.textLimit(IDC_PKG_ZONE_START), 5);
    EXPECT_EQ(world.controls.textLimit(IDC_PKG_ZONE_END), 5);
    // stored() works on a copy of the image, so this compares a load followed at once by a store
    // with the untouched settings.
    EXPECT_EQ(world.stored(), world.image);
}

// One row of the click table: the box already on when the page loads, the box the user clicks, and
// the state expected after that single click.
struct PackageClick {
    const char* name;
    int savedOn; // the box on in the image, 0 for none
    int clicked;
    int checkedAfter; // 0 for none
    // Listed in the order of kSwitched, since the comparison is by position.
    std::vector<int> enabled;
    const char* price; // 1266 afterwards
};

class PackagesClicks : public PackagesPageTest,
                       public ::testing::WithParamInterface<PackageClick> {};

// Toggle() flips the clicked box before the page hears of it, so the page has to clear the other
// two itself. With Hourly saved and GPRS clicked, both boxes are on for a moment and only GPRS may
// remain. When the box that was on is clicked, none remains.
TEST_P(PackagesClicks, CheckOneBoxAndEnableItsSet) {
    const PackageClick& c = GetParam();
    // Each comparison gives 1 for the saved box and 0 for the rest; savedOn 0 leaves all three
    // packages off.
    world.image.hourlyPackage = c.savedOn == IDC_PKG_HOURLY;
    world.image.zonePackage = c.savedOn == IDC_PKG_ZONE;
    world.image.gprs = c.savedOn == IDC_PKG_GPRS;
    Open();
    world.Toggle(c.clicked);
    for (int box : {IDC_PKG_HOURLY, IDC_PKG_ZONE, IDC_PKG_GPRS})
        EXPECT_EQ(world.controls.checked(box), box == c.checkedAfter) << box;
    EXPECT_EQ(world.enabledAmong(kSwitched), c.enabled);
    EXPECT_EQ(text(IDC_PKG_PRICE), c.price);
    // The zone radio buttons do not follow the package boxes: inside stays enabled and outside
    // disabled whichever box was clicked.
    EXPECT_TRUE(world.controls.enabled(IDC_PKG_ZONE_INSIDE));
    EXPECT_FALSE(world.controls.enabled(IDC_PKG_ZONE_OUTSIDE));
    EXPECT_THAT(world.messages.shown, IsEmpty());
}

// These sets must keep the relative order of kSwitched, or the vector comparison fails even when
// the right controls are enabled.
const std::vector<int> kHourlySet{IDC_PKG_HOURLY_HOURS, IDC_PKG_INCLUDE_NEGOTIATION, IDC_PKG_PRICE,
                                  IDC_PKG_VAT};
const std::vector<int> kZoneSet{IDC_PKG_ZONE_START, IDC_PKG_ZONE_END, IDC_PKG_PRICE, IDC_PKG_VAT};
const std::vector<int> kGprsSet{IDC_PKG_GPRS_BLOCK_KB, IDC_PKG_SENT_LABEL,
                                IDC_PKG_GPRS_PRICE_RECEIVED, IDC_PKG_PRICE, IDC_PKG_VAT};

// Three rows start from no package, three replace one package with another and three switch the
// saved one off. In the last group the enabled set is empty, yet the price text stays: "HourlyOff"
// still shows 13.08 in a disabled field. The row names become test names, so they have to be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Table, PackagesClicks,
    ::testing::Values(
        PackageClick{"Hourly", 0, IDC_PKG_HOURLY, IDC_PKG_HOURLY, kHourlySet, "13.08"},
        PackageClick{"Zone", 0, IDC_PKG_ZONE, IDC_PKG_ZONE, kZoneSet, "55.14"},
        PackageClick{"Gprs", 0, IDC_PKG_GPRS, IDC_PKG_GPRS, kGprsSet, "0.49"},
        PackageClick{"GprsOverHourly", IDC_PKG_HOURLY, IDC_PKG_GPRS, IDC_PKG_GPRS, kGprsSet,
                     "0.49"},
        PackageClick{"ZoneOverGprs", IDC_PKG_GPRS, IDC_PKG_ZONE, IDC_PKG_ZONE, kZoneSet, "55.14"},
        PackageClick{"HourlyOverZone", IDC_PKG_ZONE, IDC_PKG_HOURLY, IDC_PKG_HOURLY, kHourlySet,
                     "13.08"},
        PackageClick{"HourlyOff", IDC_PKG_HOURLY, IDC_PKG_HOURLY, 0, {}, "13.08"},
        PackageClick{"ZoneOff", IDC_PKG_ZONE, IDC_PKG_ZONE, 0, {}, "55.14"},
        PackageClick{"GprsOff", IDC_PKG_GPRS, IDC_PKG_GPRS, 0, {}, "0.49"}),
    [](const auto& info) { return std::string(info.param.name); });

// The page stays open across the three clicks, so each one replaces the package chosen before it.
// That is why the expected image has just the GPRS flag set at the end.
TEST_F(PackagesPageTest, EachChoiceShowsItsOwnFields) {
    Open();
    world.Toggle(IDC_PKG_HOURLY);
    EXPECT_EQ(text(IDC_PKG_HOURLY_HOURS), "5");
    world.Toggle(IDC_PKG_ZONE);
    EXPECT_EQ(text(IDC_PKG_ZONE_START), "01:00");
    EXPECT_EQ(text(IDC_PKG_ZONE_END), "06:00");
    world.Toggle(IDC_PKG_GPRS);
    EXPECT_EQ(text(IDC_PKG_GPRS_BLOCK_KB), "100");
    EXPECT_EQ(text(IDC_PKG_GPRS_PRICE_RECEIVED), "1.15");
    // Filling a field raises the same change notification as typing, so the shown text is read
    // back. The comparison is exact: "1.15" must return the very double it came from.
    SettingsBlock expected = world.image;
    expected.gprs = 1;
    EXPECT_EQ(world.stored(), expected) << "showing a value stores it back unchanged";
}

// The price field is shared, so its text belongs to whichever box is on at the time. "49,9" is
// typed under Zone, gives way to 13.08 under Hourly and comes back as "49.90", which shows that
// the page kept the number and formatted it anew.
TEST_F(PackagesPageTest, APriceGoesIntoThePackageWhoseBoxIsChecked) {
    Open();
    world.Toggle(IDC_PKG_ZONE);
    world.Retype(IDC_PKG_PRICE, "49,9");
    world.Toggle(IDC_PKG_HOURLY);
    EXPECT_EQ(text(IDC_PKG_PRICE), "13.08");
    world.Toggle(IDC_PKG_ZONE);
    EXPECT_EQ(text(IDC_PKG_PRICE), "49.90");
    world.Toggle(IDC_PKG_ZONE); // none is on: typing stores nothing
    world.Retype(IDC_PKG_PRICE, "1");
    SettingsBlock expected = world.image;
    expected.zonePackagePrice = 49.90;
    EXPECT_EQ(world.stored(), expected);
}

// `shown` is the text left after typing and `price` the number stored from it. They can differ:
// "12,345" stays in the field while 12.34 is stored.
struct PriceCase {
    int field;
    const char* typed;
    const char* shown;
    double price;
};

class PackagesPrices : public PackagesPageTest, public ::testing::WithParamInterface<PriceCase> {};

// GPRS is on: 1266 holds the sent-data price and 1284 the received-data price.
TEST_P(PackagesPrices, AreFilteredLimitedAndReadToTwoDecimals) {
    world.image.gprs = 1;
    Open();
    // Retype() sends one key at a time, so the rules run on each partial text. "350" passes
    // through "3" and "35" before the third digit takes it over the limit.
    world.Retype(GetParam().field, GetParam().typed);
    EXPECT_EQ(text(GetParam().field), GetParam().shown);
    const SettingsBlock stored = world.stored();
    SettingsBlock expected = world.image;
    (GetParam().field == IDC_PKG_PRICE ? expected.gprsPriceSent : expected.gprsPriceReceived) =
        GetParam().price;
    EXPECT_EQ(stored, expected);
}

// The price field changes to "300,00" above 300, while 300 itself stays as typed. Further decimals
// are cut, not rounded: "4.99999" loses its seventh character to the length limit, shows "4.9999"
// and is stored as 4.99. Letters are dropped, so "1a2.b5" becomes "12.5". Reading ends at a second
// separator, so "1,.5" gives 1, and an empty field gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PackagesPrices,
    ::testing::Values(PriceCase{IDC_PKG_PRICE, "350", "300,00", 300.0},
                      PriceCase{IDC_PKG_GPRS_PRICE_RECEIVED, "350", "20,00", 20.0},
                      PriceCase{IDC_PKG_PRICE, "301", "300,00", 300.0},
                      PriceCase{IDC_PKG_PRICE, "300", "300", 300.0},
                      PriceCase{IDC_PKG_GPRS_PRICE_RECEIVED, "300", "300", 300.0},
                      PriceCase{IDC_PKG_PRICE, "299,99", "299,99", 299.99},
                      PriceCase{IDC_PKG_PRICE, "12,345", "12,345", 12.34},
                      PriceCase{IDC_PKG_PRICE, "1a2.b5", "12.5", 12.5},
                      PriceCase{IDC_PKG_PRICE, "4.99999", "4.9999", 4.99},
                      PriceCase{IDC_PKG_PRICE, "1,.5", "1,.5", 1.0},
                      PriceCase{IDC_PKG_GPRS_PRICE_RECEIVED, "0.5.", "0.5.", 0.5},
                      PriceCase{IDC_PKG_PRICE, "", "", 0.0}));

TEST_F(PackagesPageTest, APastedPriceWithASeparatorIsNotLimited) {
    world.image.gprs = 1;
    Open();
    // setText() delivers the whole text in one change, as a paste does. Typed key by key, "350"
    // would already have turned into "300,00" before the comma arrived.
    world.controls.setText(IDC_PKG_PRICE, "350,5");
    EXPECT_EQ(text(IDC_PKG_PRICE), "350,5");
    EXPECT_EQ(world.stored().gprsPriceSent, 350.5);
}

// Leaving a field completes its text and keeps the separator the user chose: "5" becomes "5,00"
// but "2.5" becomes "2.50". "12,345" is cut to "12,34", and an empty field turns into ",00", which
// still reads as 0.
TEST_F(PackagesPageTest, LeavingAPriceFieldGivesItTwoDecimals) {
    world.image.gprs = 1;
    Open();
    struct Case {
        int field;
        const char* typed;
        const char* after;
        double price;
    };
    for (const Case& c :
         {Case{IDC_PKG_PRICE, "5", "5,00", 5.0}, Case{IDC_PKG_PRICE, "", ",00", 0.0},
          Case{IDC_PKG_GPRS_PRICE_RECEIVED, "12,345", "12,34", 12.34},
          Case{IDC_PKG_GPRS_PRICE_RECEIVED, "2.5", "2.50", 2.5}}) {
        world.Retype(c.field, c.typed);
        // Called directly, because Open() wires up text changes and nothing else; without this
        // call the text would stay as typed.
        world.page->OnFocusLost(c.field);
        EXPECT_EQ(text(c.field), c.after) << c.typed;
        const SettingsBlock stored = world.stored();
        EXPECT_EQ(c.field == IDC_PKG_PRICE ? stored.gprsPriceSent : stored.gprsPriceReceived,
                  c.price)
            << c.typed;
    }
}

TEST_F(PackagesPageTest, NumberFieldsKeepToTheirLimits) {
    world.image.hourlyPackage = 1;
    Open();
    // "25" passes and the third key makes 250, which is replaced by 200. The replacement has to
    // reach the stored value too, not just the field.
    world.Retype(IDC_PKG_HOURLY_HOURS, "250");
    world.Retype(IDC_PKG_VAT, "40");
    EXPECT_EQ(text(IDC_PKG_HOURLY_HOURS), "200");
    EXPECT_EQ(text(IDC_PKG_VAT), "30");
    SettingsBlock expected = world.image;
    expected.hourlyPackageHours = 200;
    expected.packageVatPercent = 30;
    EXPECT_EQ(world.stored(), expected);

    // Both ends are allowed values: 200 hours stay as they are and a VAT of 0 is stored as 0, not
    // taken for a missing entry.
    world.Retype(IDC_PKG_HOURLY_HOURS, "200");
    world.Retype(IDC_PKG_VAT, "0");
    expected.packageVatPercent = 0;
    EXPECT_EQ(world.stored(), expected);
}

// The length limit acts first here: the last key of "1500" is refused and 150 remains. A letter
// does get into this field, but then the text is no number as a whole, so "1x" is stored as 0 and
// not as 1.
TEST_F(PackagesPageTest, TheBlockSizeTakesThreeCharactersAndNothingButANumber) {
    world.image.gprs = 1;
    Open();
    world.Retype(IDC_PKG_GPRS_BLOCK_KB, "1500");
    EXPECT_EQ(text(IDC_PKG_GPRS_BLOCK_KB), "150");
    EXPECT_EQ(world.stored().gprsBlockKB, 150u);
    world.Retype(IDC_PKG_GPRS_BLOCK_KB, "1x");
    EXPECT_EQ(world.stored().gprsBlockKB, 0u);
    world.Retype(IDC_PKG_GPRS_BLOCK_KB, "999");
    EXPECT_EQ(world.stored().gprsBlockKB, 999u);
}

TEST_F(PackagesPageTest, ALetterTypedIntoAPriceFieldIsDropped) {
    world.image.gprs = 1;
    Open();
    // Cleared after the load, which fills fields itself. What is in the log afterwards can come
    // only from the two key presses, and a dropped key must not count as a change.
    world.controls.changeLog.clear();
    world.controls.typeText(IDC_PKG_PRICE, "a");
    world.controls.typeText(IDC_PKG_GPRS_PRICE_RECEIVED, "x");
    EXPECT_THAT(world.controls.changeLog, IsEmpty());
    EXPECT_EQ(text(IDC_PKG_PRICE), "0.49");
}

// An end of 05:00 is refused against a start of 06:00: the field is emptied, but the store keeps
// the last good end, 08:00. The start must then be moved first, or 05:00 would be refused again.
TEST_F(PackagesPageTest, AZoneEndNotLaterThanTheStartIsRefused) {
    world.image.zonePackage = 1;
    world.image.zonePackageStart = 6 * 3600;
    world.image.zonePackageEnd = 8 * 3600;
    Open();
    world.Retype(IDC_PKG_ZONE_END, "05:00");
    EXPECT_EQ(text(IDC_PKG_ZONE_END), "");
    EXPECT_THAT(world.messageTexts(),
                ElementsAre("Błąd: Zmiany dobowe\r\ngodzina \"do\" musi być wieksza"));
    EXPECT_EQ(world.messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(world.stored(), world.image);

    // Four digits without a colon bring the second message, the one about the format. The
    // corrected pair raises none: 04:30 is 16200 seconds and 05:00 is 18000, so the end is later.
    world.Retype(IDC_PKG_ZONE_START, "0400");
    world.Retype(IDC_PKG_ZONE_START, "04:30");
    world.Retype(IDC_PKG_ZONE_END, "05:00");
    EXPECT_EQ(world.messageTexts().back(),
              "Zmiany dobowe: błąd zapisu daty\r\nprawidłowy zapis to np. 08:00, 12:45");
    EXPECT_EQ(world.messages.shown.size(), 2u);
    SettingsBlock expected = world.image;
    expected.zonePackageStart = 4 * 3600 + 30 * 60;
    expected.zonePackageEnd = 5 * 3600;
    EXPECT_EQ(world.stored(), expected);
}

// A damaged image with two packages on: the load shows both prices in turn, and each goes
// back only into its own package.
TEST_F(PackagesPageTest, ALoadStoresEachShownPriceOnlyIntoItsOwnPackage) {
    world.image.hourlyPackage = 1;
    world.image.zonePackage = 1;
    world.image.gprs = 1;
    Open();
    // The GPRS price is the one left standing in the shared field. Comparing the whole image shows
    // that neither of the other prices was overwritten by it on the way.
    EXPECT_EQ(text(IDC_PKG_PRICE), "0.49");
    EXPECT_EQ(world.stored(), world.image);
}

// 22:00 to 06:00 would be refused if typed, since 21600 is less than 79200. A load must show saved
// hours as they are, without a message and without emptying a field.
TEST_F(PackagesPageTest, ALoadOfANightZoneOpensNoMessageBox) {
    world.image.zonePackage = 1;
    world.image.zonePackageStart = 22 * 3600;
    world.image.zonePackageEnd = 6 * 3600;
    Open();
    EXPECT_EQ(text(IDC_PKG_ZONE_START), "22:00");
    EXPECT_EQ(text(IDC_PKG_ZONE_END), "06:00");
    EXPECT_THAT(world.messages.shown, IsEmpty());
    EXPECT_EQ(world.stored(), world.image);
}

// Here a load and a store do not give back the same image. The block size is limited as a number,
// 5000 to 999; cutting it to three characters would have left 500.
TEST_F(PackagesPageTest, ALoadStillLimitsTheShownNumbers) {
    world.image.gprs = 1;
    world.image.gprsBlockKB = 5000;
    world.image.packageVatPercent = 77;
    Open();
    EXPECT_EQ(text(IDC_PKG_GPRS_BLOCK_KB), "999");
    SettingsBlock expected = world.image;
    expected.gprsBlockKB = 999;
    expected.packageVatPercent = 30;
    EXPECT_EQ(world.stored(), expected);
}

// Walks through all three packages in one session. Values typed under Hourly and Zone must survive
// the change to GPRS, although their own boxes are off by the time of the store. The zone end of
// 07:15 is accepted because the start is 01:00.
TEST_F(PackagesPageTest, StoreTakesTheBoxesAndEveryCopy) {
    world.image.hourlyPackage = 1;
    Open();
    world.Toggle(IDC_PKG_INCLUDE_NEGOTIATION);
    world.Retype(IDC_PKG_HOURLY_HOURS, "40");
    world.Retype(IDC_PKG_PRICE, "99,5");
    world.Toggle(IDC_PKG_ZONE);
    world.Retype(IDC_PKG_ZONE_END, "07:15");
    world.Toggle(IDC_PKG_GPRS);
    world.Retype(IDC_PKG_GPRS_BLOCK_KB, "64");
    world.Retype(IDC_PKG_GPRS_PRICE_RECEIVED, "0,3");
    world.Retype(IDC_PKG_VAT, "22");

    SettingsBlock expected = world.image;
    expected.hourlyPackage = 0;
    expected.includeNegotiationTime = 1;
    expected.gprs = 1;
    expected.hourlyPackageHours = 40;
    expected.hourlyPackagePrice = 99.5;
    expected.zonePackageEnd = 7 * 3600 + 15 * 60;
    expected.gprsBlockKB = 64;
    expected.gprsPriceReceived = 0.3;
    expected.packageVatPercent = 22;
    expected.zoneInsideSelected = 0; // never written: the store keeps the image's value
    // Changed after the load, while the inside button is still checked. stored() copies this image
    // before it calls Store(), so a page that wrote its radio button back would be noticed.
    world.image.zoneInsideSelected = 0;
    EXPECT_EQ(world.stored(), expected);
}

// Whole prices are written with a comma and others with a dot, so PriceFromText must accept both.
// The range ends at 30000, which is the price field's limit of 300,00.
TEST(PriceText, ShowsTwoDecimalsThatReadBackAsTheSamePrice) {
    EXPECT_EQ(PriceText(13.08), "13.08");
    EXPECT_EQ(PriceText(7.0), "7,00");
    EXPECT_EQ(PriceText(0.49), "0.49");
    EXPECT_EQ(PriceText(0.0), "0,00");
    // Every price that can be typed shows as it was typed.
    for (int grosze = 0; grosze <= 30000; ++grosze) {
        // The two decimal digits are built separately to keep a leading zero: 1305 gives "13",
        // then 0 and 5, so "13,05" and not "13,5".
        const double price =
            PriceFromText(std::to_string(grosze / 100) + "," + std::to_string(grosze % 100 / 10) +
                          std::to_string(grosze % 10));
        // ASSERT stops at the first price that fails, where EXPECT could report thousands.
        ASSERT_EQ(PriceFromText(PriceText(price)), price) << grosze;
    }
}

} // namespace
} // namespace taryfon

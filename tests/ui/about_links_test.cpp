// The About box's links: their texts and targets, and the marks that colour them as the
// pointer moves over the box and onto a link.

#include "res/resource.h"
#include "ui/main/about_links.h"

#include <gtest/gtest.h>

namespace taryfon {
namespace {

constexpr uint32_t kRedText = 0x0000FF;  // RGB(255, 0, 0)
constexpr uint32_t kBlueText = 0xC80000; // RGB(0, 0, 200)

TEST(AboutLinks, EachLabelShowsItsTargetAndTheMailOpensAsMailto) {
    EXPECT_EQ(AboutLinkIds(), (std::array<int, 3>{1402, 1404, 1405}));
    for (int id : AboutLinkIds()) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(AboutLinkText(id).empty());
    }
    EXPECT_EQ(AboutLinkTarget(1405), AboutLinkText(1405));
    EXPECT_EQ(AboutLinkTarget(1402), AboutLinkText(1402));
    EXPECT_EQ(AboutLinkTarget(1404), "mailto:" + AboutLinkText(1404));
    EXPECT_NE(AboutLinkText(1405), AboutLinkText(1402));
    EXPECT_EQ(AboutLinkTarget(1401), "");
    EXPECT_EQ(AboutLinkText(1), "");
}

TEST(AboutLinks, TheAddressesArePlaceholders) {
    for (int id : AboutLinkIds())
        EXPECT_NE(AboutLinkText(id).find("example."), std::string::npos) << id;
}

TEST(LinkStates, FirstMovementsOverTheBoxArmTheLinksOneAfterAnotherStayingBlue) {
    std::array<LinkState, 3> states{};
    EXPECT_EQ(LinkTextColour(states[0]), kBlueText);
    EXPECT_EQ(PointerOnBox(states), 0);
    EXPECT_EQ(states, (std::array<LinkState, 3>{0x001, 0, 0}));
    EXPECT_EQ(PointerOnBox(states), 1);
    EXPECT_EQ(PointerOnBox(states), 2);
    EXPECT_EQ(states, (std::array<LinkState, 3>{0x001, 0x001, 0x001}));
    EXPECT_EQ(PointerOnBox(states), -1);
    for (LinkState state : states)
        EXPECT_EQ(LinkTextColour(state), kBlueText);
}

TEST(LinkStates, AnArmedLinkTurnsRedOnceAndBlueAgainOverTheBox) {
    std::array<LinkState, 3> states{0x001, 0x001, 0x001};
    EXPECT_TRUE(PointerOnLink(states[1]));
    EXPECT_EQ(states[1], 0x100u);
    EXPECT_EQ(LinkTextColour(states[1]), kRedText);
    // Staying on it changes nothing more.
    EXPECT_FALSE(PointerOnLink(states[1]));
    EXPECT_EQ(states[1], 0x100u);
    // Back over the box: the one link not armed is the hot one.
    EXPECT_EQ(PointerOnBox(states), 1);
    EXPECT_EQ(states[1], 0x001u);
    EXPECT_EQ(LinkTextColour(states[1]), kBlueText);
}

TEST(LinkStates, ALinkNotYetArmedDoesNotTurnRed) {
    LinkState state = 0;
    EXPECT_FALSE(PointerOnLink(state));
    EXPECT_EQ(state, 0u);
    EXPECT_EQ(LinkTextColour(state), kBlueText);
}

TEST(LinkStates, OnlyTheLowSixteenBitsAreMarks) {
    LinkState state = 0xAB000001;
    EXPECT_TRUE(PointerOnLink(state));
    EXPECT_EQ(state, 0xAB000100u);
}

} // namespace
} // namespace taryfon

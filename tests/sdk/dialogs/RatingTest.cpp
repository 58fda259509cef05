/*
 * Follows a star rating through the dialog: Rate marks a score, and SubmitRating saves it and
 * opens either the store dialog or the support dialog. A score that was just tapped lives in
 * memory, while a submitted one is in the preferences, and the tests use Restart to tell the two
 * apart. The last test covers the modal state that the manager reports while a dialog is up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "sdk/support/SdkFixture.h"

namespace {

using Quillon::Sdk::RatePopup;

class RatingTest : public sdktest::SdkFixture {
  protected:
    RatePopup& Rate() { return *sdk.canvas->ratePopup; }
    std::vector<bool> FilledStars() {
        std::vector<bool> filled;
        // The first child of a star is its filled picture, so that child's active flag tells
        // whether the star is lit.
        for (const auto& star : Rate().stars) {
            filled.push_back(star->transform().GetChild(0)->gameObject().activeSelf());
        }
        return filled;
    }
    bool YesEnabled() { return Rate().yesButton->interactable(); }
};

struct SubmitCase {
    int stars;
    bool rateInStore;

    friend void PrintTo(const SubmitCase& c, std::ostream* os) { *os << c.stars << " stars"; }
};

class SubmitTest : public RatingTest, public ::testing::WithParamInterface<SubmitCase> {};

// The dividing line lies between 4 and 5: a score of 4 already leads to support, with both of its
// text fields empty.
TEST_P(SubmitTest, FiveStarsLeadToTheStoreAndFewerToSupport) {
    Launch();
    sdk.manager->ShowRatePopup();
    Rate().Rate(GetParam().stars);
    Rate().SubmitRating();
    EXPECT_EQ(Prefs().GetInt(RatePopup::kRateScoreKey), GetParam().stars);
    EXPECT_EQ(sdk.canvas->rateInStorePopup->IsShowing(), GetParam().rateInStore);
    EXPECT_EQ(sdk.canvas->supportPopup->IsShowing(), !GetParam().rateInStore);
    EXPECT_TRUE(sdk.canvas->ratePopup->IsShowing());  // closing is the buttons' binding
    if (!GetParam().rateInStore) {
        EXPECT_EQ(sdk.canvas->supportPopup->subject->text(), "");
        EXPECT_EQ(sdk.canvas->supportPopup->content->text(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Stars, SubmitTest,
                         ::testing::Values(SubmitCase{5, true}, SubmitCase{4, false},
                                           SubmitCase{3, false}, SubmitCase{1, false}),
                         [](const auto& info) {
                             return "Stars" + std::to_string(info.param.stars);
                         });

TEST_F(RatingTest, StarsFillUpToTheRatingAndValuesOutsideOneToFiveChangeNothing) {
    Launch();
    sdk.manager->ShowRatePopup();
    EXPECT_EQ(FilledStars(), std::vector<bool>(5, false));
    EXPECT_FALSE(YesEnabled());
    for (int ignored : {0, 6, -1}) Rate().Rate(ignored);
    EXPECT_FALSE(YesEnabled());
    EXPECT_FALSE(Rate().HasRated());
    // With no score chosen, submitting must leave the preferences untouched, or the player would
    // count as rated in the next run.
    Rate().SubmitRating();
    EXPECT_FALSE(Prefs().HasKey(RatePopup::kRateScoreKey));

    Rate().Rate(3);
    EXPECT_EQ(FilledStars(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(YesEnabled());
    // A value out of range is dropped, not clamped: after 3, a 6 leaves the score at 3 instead of
    // raising it to 5.
    Rate().Rate(6);
    EXPECT_EQ(Rate().rateScore(), 3);
    EXPECT_EQ(FilledStars(), (std::vector<bool>{true, true, true, false, false}));
}

TEST_F(RatingTest, ATappedStarCountsForTheRunAndOnlyASubmittedOneForTheNext) {
    Launch();
    EXPECT_TRUE(sdk.manager->ShowRatePopupIfNotRated());
    // The score is tapped but not submitted, so HasRated holds until the restart and is false
    // after it.
    Rate().Rate(2);
    Rate().Hide(true);
    Seconds(0.5);
    EXPECT_TRUE(sdk.manager->HasRated());
    EXPECT_FALSE(sdk.manager->ShowRatePopupIfNotRated());

    Restart();
    EXPECT_FALSE(sdk.manager->HasRated());
    EXPECT_TRUE(sdk.manager->ShowRatePopupIfNotRated());
    EXPECT_EQ(FilledStars(), std::vector<bool>(5, false));  // reopened clean
    Rate().Rate(4);
    Rate().SubmitRating();

    Restart();
    // The 4 was submitted, so it is loaded from the preferences and the dialog is not offered
    // again.
    EXPECT_EQ(Rate().rateScore(), 4);
    EXPECT_FALSE(sdk.manager->ShowRatePopupIfNotRated());
    EXPECT_FALSE(sdk.canvas->ratePopup->IsShowing());
}

TEST_F(RatingTest, ModalPanelCoversTheScreenWhileADialogIsUp) {
    Launch();
    EXPECT_FALSE(sdk.manager->HasModalPopup());
    sdk.manager->ShowRateInStorePopup();
    // The modal state is checked after a frame has run, and after hiding it gets half a second to
    // clear.
    driver->Frame();
    EXPECT_TRUE(sdk.manager->HasModalPopup());
    sdk.canvas->rateInStorePopup->Hide(false);
    Seconds(0.5);
    EXPECT_FALSE(sdk.manager->HasModalPopup());
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkEventLog.h"
#include "engine/sdk/SimStore.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

class StoreTest : public skytest::EngineTest {
protected:
    struct Answer {
        PurchaseResult result;
        std::string error;
    };
    std::vector<Answer> answers;
    void Buy(const std::string& product) {
        Sdk::StoreSdk().Purchase(product, [this](PurchaseResult r, const std::string& e) { answers.push_back({r, e}); });
    }
};

TEST_F(StoreTest, EachOutcomeAnswersOnceAfterTheLatency) {
    const struct {
        PurchaseResult outcome;
        bool hasError;
        int paid;
    } cases[] = {
        {PurchaseResult::Success, false, 1},
        {PurchaseResult::Cancelled, false, 0},
        {PurchaseResult::Failed, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PurchaseResultName(c.outcome));
        answers.clear();
        SimStore& store = SimStore::Get();
        const int before = store.purchases();
        store.outcome = c.outcome;
        Buy("zkv_coinpack_1");
        EXPECT_TRUE(answers.empty()) << "never answered inside the call";
        EXPECT_TRUE(store.IsPurchasing());
        Step(30);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].result, c.outcome);
        EXPECT_EQ(!answers[0].error.empty(), c.hasError);
        EXPECT_FALSE(store.IsPurchasing());
        EXPECT_EQ(store.purchases() - before, c.paid);
        EXPECT_EQ(store.lastProduct(), "zkv_coinpack_1");
    }
    EXPECT_EQ(SdkEventLog::Get().Count("store", "callback", "purchase_done"), 3);
}

TEST_F(StoreTest, QueuedOutcomesComeFirstAndASecondOpenPurchaseIsRefused) {
    SimStore& store = SimStore::Get();
    store.QueueOutcome(PurchaseResult::Cancelled);
    Buy("a");
    Buy("b");  // refused: the first is still open
    Step(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, PurchaseResult::Failed);
    Step(30);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].result, PurchaseResult::Cancelled);
    Buy("");
    Step(2);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].result, PurchaseResult::Failed);
    Buy("c");  // the queue is used up: the default outcome
    Step(30);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[3].result, PurchaseResult::Success);
    EXPECT_EQ(store.purchases(), 1);
}

}  // namespace

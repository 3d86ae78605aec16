// The Y/N question of every program: only a single Y or N, in either case, answers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/keys.h"
#include "shared/text_boxes.h"

namespace shared {
namespace {

TEST(WaitYesNo, OnlyYOrNAnswersAndEveryOtherKeyIsPassedOver) {
    struct Case {
        std::vector<std::string> keys;
        bool answer;
        size_t keys_taken;
    };
    const Case cases[] = {
        {{"y"}, true, 1},
        {{"N"}, false, 1},
        {{"x", " ", "\r", "Y"}, true, 4},
        {{keys::kF10, "n"}, false, 2},  // a key of two bytes is no letter
        {{"yes", "n"}, false, 2},       // nor is pasted text
        {{"Y", "N"}, true, 1},          // the first answer counts, the rest stays unread
    };
    for (const Case& c : cases) {
        size_t taken = 0;
        const bool answer = WaitYesNo([&] { return c.keys.at(taken++); });
        SCOPED_TRACE(testing::Message() << c.keys.size() << " keys, the last " << c.keys.back());
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(taken, c.keys_taken);
    }
}

}  // namespace
}  // namespace shared

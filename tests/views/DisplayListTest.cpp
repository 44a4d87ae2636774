/*
 * Fills a display list and reads it back, to check the order and values of its items and what
 * clearing removes.
 */
#include <gtest/gtest.h>

#include "views/DisplayList.h"

namespace zob {

TEST(DisplayList, KeepsItemsInDrawingOrderAndClearKeepsTheBackground) {
    DisplayList list;
    list.SetBackground(colors::Gray);
    list.FillRect(0, 0, 300, 195, colors::DarkBlue);
    list.Text(15, 0, "K1ABC", FontSpec{"DejaVu Sans", 8.25, true}, colors::White);
    list.Line(0, 200, 3000, 200, colors::DarkGreen, 2);
    // Four calls but three items: the background is kept apart from the list, which is why it
    // outlives Clear below.
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_TRUE(std::holds_alternative<RectItem>(list.Items()[0]));
    const auto texts = list.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "K1ABC");
    EXPECT_TRUE(texts[0]->font.bold);
    EXPECT_EQ(std::get<LineItem>(list.Items()[2]).widthPx, 2);

    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Background(), colors::Gray);
}

}  // namespace zob

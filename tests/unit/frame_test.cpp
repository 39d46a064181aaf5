// What every class shares: New and Delete, the null handle, 8-bit arguments.
#include "graphics_fixture.h"

namespace {

using ::testing::IsEmpty;

// Checks the handle rules of the graphics device functions: two New calls give independent
// objects, a device that was never opened makes no platform call on Delete, and a null handle gets
// a fixed result without any platform call.
TEST_F(GraphicsTest, NewGivesDistinctHandlesAndDeleteOfAFreshObjectCallsNothing) {
    JorvelGraphicsDevice a = Jorvel_GraphicsDevice_New();
    JorvelGraphicsDevice b = Jorvel_GraphicsDevice_New();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);

    // Opening one leaves the other empty.
    const JorvelDeviceSettings settings = Settings();
    // Success is 1 here and refusal 0, while TestCooperativeLevel and Reset return HRESULT values.
    ASSERT_EQ(Jorvel_GraphicsDevice_Initialize(a, fakes::FakeModule(), &settings), 1);
    EXPECT_EQ(Jorvel_GraphicsDevice_TestCooperativeLevel(b), E_FAIL);

    d3d.journal.Clear();
    // Goes first, while a is still open, so the empty journal also shows that a's device was left
    // alone.
    Jorvel_GraphicsDevice_Delete(b);
    EXPECT_THAT(Journal(), IsEmpty());
    Jorvel_GraphicsDevice_Delete(a);
}

TEST_F(GraphicsTest, NullHandleGetsTheFixedResultAndNothingIsCalled) {
    const JorvelDeviceSettings settings = Settings();
    Jorvel_GraphicsDevice_Delete(nullptr);
    EXPECT_EQ(Jorvel_GraphicsDevice_Initialize(nullptr, fakes::FakeModule(), &settings), 0);
    EXPECT_EQ(Jorvel_GraphicsDevice_Reset(nullptr, &settings), static_cast<JorvelHResult>(0x80004005u));
    EXPECT_EQ(Jorvel_GraphicsDevice_TestCooperativeLevel(nullptr), static_cast<JorvelHResult>(0x80004005u));
    EXPECT_THAT(Journal(), IsEmpty());
}

}  // namespace

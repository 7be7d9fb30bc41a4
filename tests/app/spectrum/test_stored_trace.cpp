#include "app/spectrum/stored_trace.h"

#include <gtest/gtest.h>

using zv::app::StoredTrace;

TEST(StoredTrace, DefaultIsEmptyAndVisible)
{
    const StoredTrace t;
    EXPECT_TRUE(t.id.isEmpty());
    EXPECT_TRUE(t.visible);
    EXPECT_TRUE(t.h.empty());
}

#include "app/spectrum/transfer_readout.h"
#include <gtest/gtest.h>
TEST(TransferReadout, Placeholder) { zv::app::TransferReadout r; EXPECT_EQ(r.sizeHint().width(), 942); }
